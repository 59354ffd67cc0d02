/*
 * Walks the bytes of a .x file and finds where each token and number ends, in text or in binary as
 * binary_ says. The reading calls all move one shared position, p_, through a private copy of the
 * data, so they must come in the order in which an object lays out its members. Text numbers take
 * their separator with them; binary ones have none and instead count down numbersLeft_, the unread
 * rest of the current number list. XFileAssimpStops is thrown where expected punctuation or digits
 * are missing, XFileRefusal where a binary length overruns the data.
 */
#include "Game/Graphics/XFile/XFileScanner.h"

namespace Game::Graphics::XFile {
namespace {

// Plain ASCII ranges, so neither the locale nor a byte above 127 changes the answer.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

XFileScanner::XFileScanner(std::string_view data, std::size_t start, bool binary,
                           unsigned floatSize, bool unpacked)
    : data_(data),
      end_(data.size()),
      p_(start),
      binary_(binary),
      floatSize_(floatSize),
      unpacked_(unpacked) {
    // The importer's copy of the file ends in a zero byte its text reading leans on; a few
    // more keep every look-ahead here inside the string.
    data_.append(16, '\0');
}

void XFileScanner::Head() {
    // The second Token call runs only when the first gave no brace, so both "{" and "Name {" pass,
    // while two words before the brace stop the reading.
    if (Token() != "{" && Token() != "{") throw XFileAssimpStops{};
}

void XFileScanner::SkipColourSeparator() {
    if (binary_) return;
    SkipSpace();
    // At gives a zero byte at the end of the data, so p_ stays put there without a check of its
    // own.
    if (At(p_) == ';' || At(p_) == ',') ++p_;
}

void XFileScanner::SkipListSemicolon() {
    // Only a semicolon standing right at p_ counts; unlike TestForSeparator, no white space is
    // passed first.
    if (!binary_ && p_ < end_ && At(p_) == ';') ++p_;
}

char XFileScanner::At(std::size_t at) const { return at < data_.size() ? data_[at] : '\0'; }

bool XFileScanner::Follows(const char* text, bool ignoreCase) const {
    for (std::size_t i = 0; text[i] != 0; ++i) {
        const char c = At(p_ + i);
        // Only the file's character is lowered, so `text` must be given in lower case when
        // ignoreCase is set.
        if (ignoreCase ? Lower(c) != text[i] : c != text[i]) return false;
    }
    return true;
}

// Reads low byte first and checks no bounds: callers make sure with Left that the bytes are there.
// The same goes for DoubleWord.
std::uint32_t XFileScanner::Word() {
    const auto b = [this](std::size_t i) { return static_cast<unsigned char>(data_[p_ + i]); };
    const std::uint32_t w = b(0) | b(1) << 8;
    p_ += 2;
    return w;
}

std::uint32_t XFileScanner::DoubleWord() {
    const auto b = [this](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data_[p_ + i]));
    };
    const std::uint32_t d = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    p_ += 4;
    return d;
}

// Gives 0 instead of a huge wrapped size should p_ stand beyond end_. The padding zeros are not
// counted.
std::size_t XFileScanner::Left() const { return p_ < end_ ? end_ - p_ : 0; }

void XFileScanner::UntilEndOfLine() {
    while (p_ < end_) {
        const char c = data_[p_++];
        // The line end itself is consumed. Of a "\r\n" pair only the "\r" goes here, and the "\n"
        // is left for SkipSpace.
        if (c == '\n' || c == '\r') return;
    }
}

void XFileScanner::SkipSpace() {
    for (;;) {
        while (p_ < end_ && IsSpace(data_[p_])) ++p_;
        if (p_ >= end_) return;
        // A comment may be followed by more space or another comment, hence the outer loop.
        if ((data_[p_] == '/' && At(p_ + 1) == '/') || data_[p_] == '#') {
            UntilEndOfLine();
        } else {
            return;
        }
    }
}

std::string XFileScanner::Token() { return binary_ ? BinaryToken() : TextToken(); }

std::string XFileScanner::TextToken() {
    std::string token;
    SkipSpace();
    while (p_ < end_ && !IsSpace(data_[p_])) {
        const char c = data_[p_];
        // Punctuation is a token by itself only when it comes first; after a word it ends the word
        // and stays for the next call. "Mesh{" thus gives "Mesh", then "{".
        if (c == ';' || c == '}' || c == '{' || c == ',') {
            if (token.empty()) {
                token = c;
                ++p_;
            }
            break;
        }
        token += c;
        ++p_;
    }
    return token;
}

[[noreturn]] void XFileScanner::PastTheEnd(std::size_t tokenAt) const {
    throw XFileRefusal{"the binary token at byte " + std::to_string(tokenAt) +
                       " runs past the end of the " + (unpacked_ ? "unpacked " : "") + "file"};
}

std::string XFileScanner::BinaryToken() {
    // Here p_ does not move, so asking again at the end gives an empty token again.
    if (Left() < 2) return {};
    const std::size_t tokenAt = p_;
    const std::uint32_t token = Word();
    switch (token) {
        case 1: {  // name
            if (Left() < 4) return {};
            const std::uint32_t length = DoubleWord();
            if (static_cast<std::int32_t>(length) < 0 || Left() < length) return {};
            std::string name = data_.substr(p_, length);
            p_ += length;
            return name;
        }
        case 2: {  // string, and the separator token after it
            if (Left() < 4) return {};
            const std::uint32_t length = DoubleWord();
            // Text that overruns the data gives an empty token, but a negative length, or text
            // that fits without its two separator bytes, is refused. With 10 bytes left, length 12
            // gives the empty token, 9 is refused because it needs 11, and 8 passes.
            if (static_cast<std::int32_t>(length) >= 0 && Left() < length) return {};
            if (static_cast<std::int32_t>(length) < 0 || Left() < std::uint64_t{length} + 2) {
                PastTheEnd(tokenAt);
            }
            std::string text = data_.substr(p_, length);
            p_ += length + 2;
            return text;
        }
        case 3:  // integer
            if (Left() < 4) PastTheEnd(tokenAt);
            p_ += 4;
            return "<integer>";
        case 5:  // UUID
            if (Left() < 16) PastTheEnd(tokenAt);
            p_ += 16;
            return "<guid>";
        case 6:
        case 7: {  // integer list, float list
            const bool floats = token == 7;
            if (Left() < 4) return {};
            // Worked out in 64 bits: a count of 0x40000000 four-byte integers makes 2^32 bytes,
            // which would wrap to 0 in 32 bits and slip past the check below.
            const std::uint64_t bytes = std::uint64_t{DoubleWord()} * (floats ? floatSize_ : 4);
            if (Left() < bytes) PastTheEnd(tokenAt);
            p_ += bytes;
            return floats ? "<flt_list>" : "<int_list>";
        }
        case 0x0a:
            return "{";
        case 0x0b:
            return "}";
        case 0x0c:
            return "(";
        case 0x0d:
            return ")";
        case 0x0e:
            return "[";
        case 0x0f:
            return "]";
        case 0x10:
            return "<";
        case 0x11:
            return ">";
        case 0x12:
            return ".";
        case 0x13:
            return ",";
        case 0x14:
            return ";";
        case 0x1f:
            return "template";
        case 0x28:
            return "WORD";
        case 0x29:
            return "DWORD";
        case 0x2a:
            return "FLOAT";
        case 0x2b:
            return "DOUBLE";
        case 0x2c:
            return "CHAR";
        case 0x2d:
            return "UCHAR";
        case 0x2e:
            return "SWORD";
        case 0x2f:
            return "SDWORD";
        case 0x30:
            return "void";
        case 0x31:
            return "string";
        case 0x32:
            return "unicode";
        case 0x33:
            return "cstring";
        case 0x34:
            return "array";
        default:
            return {};
    }
}

void XFileScanner::TokenAsString() {
    if (binary_) {
        Token();
        return;
    }
    SkipSpace();
    if (p_ >= end_ || data_[p_] != '"') throw XFileAssimpStops{};
    ++p_;
    while (p_ < end_ && data_[p_] != '"') ++p_;
    // Also catches a string that never closes, since p_ then equals end_. The semicolon must
    // follow the closing quote at once.
    if (p_ + 1 >= end_ || At(p_ + 1) != ';') throw XFileAssimpStops{};
    p_ += 2;
}

void XFileScanner::Separator() {
    if (binary_) return;
    const std::string t = Token();
    if (t != "," && t != ";") throw XFileAssimpStops{};
}

void XFileScanner::TestForSeparator() {
    if (binary_) return;
    SkipSpace();
    if (p_ < end_ && (data_[p_] == ';' || data_[p_] == ',')) ++p_;
}

void XFileScanner::Semicolon() {
    if (!binary_ && Token() != ";") throw XFileAssimpStops{};
}

void XFileScanner::ClosingBrace() {
    if (Token() != "}") throw XFileAssimpStops{};
}

void XFileScanner::StartBinaryNumber(std::uint32_t listToken) {
    // A new header is read only when the last list is used up. For a list of three, the first read
    // takes the token and the count, leaving 2; the next two reads go straight to their numbers. A
    // token other than the wanted list stands for one number.
    if (numbersLeft_ == 0 && Left() >= 2) {
        const bool list = Word() == listToken;
        numbersLeft_ = list && Left() >= 4 ? DoubleWord() : 1;
    }
    --numbersLeft_;
}

std::uint32_t XFileScanner::ReadInt() {
    if (binary_) {
        StartBinaryNumber(6);
        if (Left() >= 4) return DoubleWord();
        p_ = end_;
        return 0;
    }
    SkipSpace();
    const bool negative = At(p_) == '-';
    if (negative) ++p_;
    if (!IsDigit(At(p_))) throw XFileAssimpStops{};
    std::uint32_t number = 0;
    while (p_ < end_ && IsDigit(data_[p_])) {
        // Unsigned arithmetic wraps modulo 2^32, so 4294967296 reads as 0 without an error.
        number = number * 10 + static_cast<std::uint32_t>(data_[p_] - '0');
        ++p_;
    }
    Separator();
    // A minus sign gives the two's complement: "-1" comes back as 4294967295.
    return negative ? 0u - number : number;
}

void XFileScanner::ReadFloat() {
    if (binary_) {
        StartBinaryNumber(7);
        if (Left() >= floatSize_) {
            p_ += floatSize_;
        } else {
            p_ = end_;
        }
        return;
    }
    SkipSpace();
    // Blender writes these for numbers it could not print.
    if (Follows("-1.#IND00") || Follows("1.#IND00")) {
        p_ += 9;
    } else if (Follows("1.#QNAN0")) {
        p_ += 8;
    } else {
        SkipReal();
    }
    Separator();
}

void XFileScanner::ReadFloats(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) ReadFloat();
}

void XFileScanner::Vector(int components) {
    for (int i = 0; i < components; ++i) ReadFloat();
    // Each component has already taken its own separator, so in "1.0;2.0;3.0;;" this passes the
    // last semicolon.
    TestForSeparator();
}

void XFileScanner::SkipDigits64(std::size_t* at) const {
    std::uint64_t value = 0;
    std::size_t c = *at;
    while (IsDigit(At(c))) {
        const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(At(c) - '0');
        // A sum smaller than the one before has wrapped. 18446744073709551616 comes to 0 at its
        // last digit, so *at stays at the first digit and ReadFloat's Separator then meets digits
        // and stops the reading.
        if (next < value) return;
        value = next;
        ++c;
    }
    *at = c;
}

void XFileScanner::SkipReal() {
    std::size_t c = p_;
    if (At(c) == '-' || At(c) == '+') ++c;
    // Follows looks from p_, so the sign has to be passed before the words are tried.
    p_ = c;
    if (Follows("nan", true)) {
        p_ += 3;
        return;
    }
    if (Follows("inf", true)) {
        p_ += 3;
        if (Follows("inity", true)) p_ += 5;
        return;
    }
    const auto pointThenDigit = [this](std::size_t at) {
        return (At(at) == '.' || At(at) == ',') && IsDigit(At(at + 1));
    };
    if (!IsDigit(At(c)) && !pointThenDigit(c)) throw XFileAssimpStops{};
    // A number may start with its point, as in ".5"; then there is no whole part to pass.
    if (At(c) != '.' && At(c) != ',') SkipDigits64(&c);
    // A comma before a digit counts as the decimal point, so "1,2;" is one number. With a space
    // after the comma, "1, 2;" is two.
    if (pointThenDigit(c)) {
        ++c;
        while (IsDigit(At(c))) ++c;
    } else if (At(c) == '.') {
        // A bare point, as in "5.", belongs to the number; a bare comma is left for Separator.
        ++c;
    }
    if (At(c) == 'e' || At(c) == 'E') {
        ++c;
        if (At(c) == '-' || At(c) == '+') ++c;
        if (!IsDigit(At(c))) throw XFileAssimpStops{};
        SkipDigits64(&c);
    }
    p_ = c;
}

}  // namespace Game::Graphics::XFile
