#pragma once
// The result codes of the seven DirectX 7 components, with their published symbolic names
// and a one-sentence description each, for the error log.

#include <cstdint>
#include <span>

namespace Game::Core {

struct ErrorRow {
    std::int32_t code;
    const char* name;
    const char* description;
};

// Result codes as the SDK builds them: severity bit, facility, code.
constexpr std::int32_t MakeHResult(std::uint32_t severity, std::uint32_t facility,
                                   std::uint32_t code) {
    return static_cast<std::int32_t>((severity << 31) | (facility << 16) | code);
}
constexpr std::int32_t MakeDDHResult(std::uint32_t code) { return MakeHResult(1, 0x876, code); }
constexpr std::int32_t MakeDSHResult(std::uint32_t code) { return MakeHResult(1, 0x878, code); }
constexpr std::int32_t MakeDMHResult(std::uint32_t code) {
    return MakeHResult(1, 0x878, 0x1000 + code);
}
constexpr std::int32_t MakeDPHResult(std::uint32_t code) { return MakeHResult(1, 0x877, code); }
constexpr std::int32_t HResultFromWin32(std::uint32_t code) { return MakeHResult(1, 7, code); }

// The generic COM failures, keyed by the numbers the runtime reports for them rather than
// by their 32-bit result codes.
inline constexpr std::int32_t kRuntimeInvalidArgument = 5;
inline constexpr std::int32_t kRuntimeOutOfMemory = 7;
inline constexpr std::int32_t kRuntimeNoInterface = 430;
inline constexpr std::int32_t kRuntimeNotImplemented = 445;

// Generic result codes that keep their 32-bit values.
inline constexpr std::int32_t kEFail = MakeHResult(1, 0, 0x4005);
inline constexpr std::int32_t kEPending = MakeHResult(1, 0, 0x000A);
inline constexpr std::int32_t kEAccessDenied = HResultFromWin32(5);
inline constexpr std::int32_t kEOutOfMemoryCode = HResultFromWin32(14);
inline constexpr std::int32_t kENoInterfaceCode = MakeHResult(1, 0, 0x4002);
inline constexpr std::int32_t kClassENoAggregation = MakeHResult(1, 4, 0x0110);
inline constexpr std::int32_t kRegdbEClassNotReg = MakeHResult(1, 4, 0x0154);
inline constexpr std::int32_t kCoENotInitialized = MakeHResult(1, 4, 0x01F0);

std::span<const ErrorRow> DirectDrawErrors();
std::span<const ErrorRow> Direct3DImErrors();
std::span<const ErrorRow> Direct3DRmErrors();
std::span<const ErrorRow> DirectSoundErrors();
std::span<const ErrorRow> DirectMusicErrors();
std::span<const ErrorRow> DirectPlayErrors();
std::span<const ErrorRow> DirectInputErrors();

}  // namespace Game::Core
