#pragma once
// Writes into a stream buffer's free range. Mesa's software rasteriser makes glBufferSubData
// on a buffer that an unfinished frame still reads wait for every pending draw, so the
// terrain's runs and the sprite between them were drawn one after another instead of
// together at the swap. The callers only ever write behind what pending draws read (and
// orphan the storage when they wrap), so the write needs no synchronisation.

#include <cstddef>

namespace Platform::Display {

// Copies `size` bytes to `offset` of the buffer bound to `target`, a range no pending draw
// reads. Falls back to glBufferSubData where the driver will not map the range.
void WriteFreeRange(unsigned target, std::size_t offset, std::size_t size, const void* data);

}  // namespace Platform::Display
