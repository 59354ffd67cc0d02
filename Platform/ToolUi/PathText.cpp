/*
 * Converts file names between raw bytes and QString without losing bytes that are not UTF-8.
 * Decoding tries a well-formed sequence at each position and falls back to one escape unit for a
 * single byte; encoding turns those units back into the same bytes. On Windows the path
 * conversions bypass this and use wide strings, while elsewhere ToPath and ToQString go through
 * the two codecs.
 */
#include "Platform/ToolUi/PathText.h"

#include <cstdint>

namespace Platform::ToolUi {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b travels as U+DC00 + b (b >= 0x80)

// Only 0x80 to 0xFF need escaping, since a byte below 0x80 always decodes as itself.
bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// The length of the well-formed UTF-8 sequence at bytes[at] (its code point in *code), or 0.
int Utf8Sequence(const QByteArray& bytes, qsizetype at, char32_t* code) {
    const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    int length = 0;
    char32_t value = 0;
    // The smallest code point that needs this length. For example, C0 AF gives 0x2F, below 0x80,
    // so it is refused as overlong; accepting it would encode back as the single byte 2F.
    char32_t least = 0;
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the name is not read past
    // it.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8: their bytes are kept.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

void AppendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

QString DecodeNativeName(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = Utf8Sequence(bytes, at, &code);
        if (length == 0) {
            // Byte 0xE9 becomes U+DCE9, for example. Only this byte is consumed, so the next one
            // gets its own chance to start a valid sequence.
            text.append(
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[at]))));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code point into a UTF-16 pair: U+1F600 leaves 0xF600, giving 0xD800 +
            // 0x3D = D83D and 0xDC00 + 0x200 = DE00.
            const char32_t rest = code - 0x10000;
            text.append(QChar(static_cast<char16_t>(0xD800 + (rest >> 10))));
            text.append(QChar(static_cast<char16_t>(0xDC00 + (rest & 0x3FF))));
        } else {
            text.append(QChar(static_cast<char16_t>(code)));
        }
        at += length;
    }
    return text;
}

QByteArray EncodeNativeName(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Pairs must be taken before the escape test, because a low half can fall in the escape
        // range: U+10080 is D800 DC80, and its DC80 must not come out as a bare byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (IsEscape(unit)) {
            out.append(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(out, 0xFFFD);  // a lone surrogate no name can have decoded to
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

bool NameNeedsBytes(const QString& text) {
    for (const QChar c : text) {
        // U+FFFD counts even when the name really contains that character, as the two cases look
        // alike here.
        if (IsEscape(c.unicode()) || c.unicode() == 0xFFFD) return true;
    }
    return false;
}

std::filesystem::path ToPath(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(EncodeNativeName(text).toStdString());
#endif
}

QString ToQString(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return DecodeNativeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace Platform::ToolUi
