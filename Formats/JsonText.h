#pragma once
// The reading step that LIGHTS.json and RULES.json share: the whole file as text, held to
// what a settings file written by hand or by a tool can be. The JSON parser only ever sees
// text that passed, so neither a huge file nor one nested thousands deep can exhaust memory
// or the stack; and error texts quote what the user wrote only in part.

#include "Base/Status.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Formats {

inline constexpr std::uintmax_t kMaxJsonFileBytes = 1024 * 1024;
inline constexpr int kMaxJsonNesting = 64;
inline constexpr std::size_t kMaxQuotedChars = 40;

// Reads the whole file into text. Fails, with a text naming the file and the reason, when
// the file cannot be opened (CannotOpen), is not a regular file or cannot be read
// (CannotRead), is larger than kMaxJsonFileBytes, or opens lists and objects more than
// kMaxJsonNesting deep (BadValue, with the line). text is left empty on failure.
Base::Status ReadJsonText(const std::filesystem::path& path, std::string& text);

// At most kMaxQuotedChars characters of text (never half a UTF-8 character), with "..." after
// a cut: how an error text quotes a value, key or name from the file.
std::string QuotedPiece(std::string_view text);

// A JSON parser's exception text for the user: without the "[json.exception...] " tag, and
// with the token it quotes in single quotes cut as QuotedPiece cuts.
std::string JsonErrorText(std::string_view what);

}  // namespace Formats
