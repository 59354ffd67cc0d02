#include "Platform/Display/BufferWrite.h"

#include <epoxy/gl.h>

#include <cstring>

namespace Platform::Display {

void WriteFreeRange(unsigned target, std::size_t offset, std::size_t size, const void* data) {
    if (size == 0) return;
    const auto glTarget = static_cast<GLenum>(target);
    void* mapped = glMapBufferRange(
        glTarget, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (mapped != nullptr) {
        std::memcpy(mapped, data, size);
        if (glUnmapBuffer(glTarget) == GL_TRUE) return;
    }
    // A refused map (or storage lost while mapped) leaves the range undefined: write it again.
    glGetError();
    glBufferSubData(glTarget, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}

}  // namespace Platform::Display
