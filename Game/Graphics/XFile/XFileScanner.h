#pragma once
// Reads a .x file's tokens and numbers the way Assimp 5.2's X parser reads them, text and
// binary alike, so that a walk over the file's objects with it meets every count at the very
// byte where Assimp meets it. What it reads is thrown away: only where the reading stands,
// and the counts, matter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Graphics::XFile {

// Assimp's parser stops here with an error of its own; nothing past this point is read.
struct XFileAssimpStops {};

// Assimp would go on from here into an allocation or a memory access it cannot afford.
struct XFileRefusal {
    std::string reason;
};

class XFileScanner {
public:
    // `data` is what Assimp's parser reads: the whole file, or a compressed file's unpacked
    // body (`unpacked`). Reading starts at `start`; `floatSize` is 4 or 8 bytes.
    XFileScanner(std::string_view data, std::size_t start, bool binary, unsigned floatSize,
                 bool unpacked);

    bool Binary() const { return binary_; }
    bool Unpacked() const { return unpacked_; }
    std::size_t Size() const { return end_; }
    // The bytes from here to the end.
    std::size_t Left() const;
    // The least a number takes: a digit and its separator in text, its own size in binary.
    std::uint64_t IntSize() const { return binary_ ? 4 : 2; }
    std::uint64_t FloatSize() const { return binary_ ? floatSize_ : 2; }

    // The next token: a word or one of ; , { } in text; in binary a name, a string, a
    // punctuation or keyword token, or a stand-in for a number list or UUID passed over;
    // empty at the end or at a token Assimp does not know. Throws XFileRefusal for a binary
    // token whose length runs past the end of the file.
    std::string Token();
    // A quoted string followed by a semicolon, in text; the next token in binary.
    void TokenAsString();
    // The rest of the header line, in text.
    void UntilEndOfLine();

    std::uint32_t ReadInt();
    void ReadFloat();
    void ReadFloats(std::uint32_t count);
    // A vector or colour: its components, then a separator if one is there.
    void Vector(int components);

    // An object's optional name and its opening brace.
    void Head();
    void ClosingBrace();
    void Semicolon();
    void Separator();
    void TestForSeparator();
    // The separator some exporters add after each vertex colour, in text.
    void SkipColourSeparator();
    // The second semicolon after a material list's indices, in text.
    void SkipListSemicolon();

private:
    char At(std::size_t at) const;
    bool Follows(const char* text, bool ignoreCase = false) const;
    std::uint32_t Word();
    std::uint32_t DoubleWord();
    void SkipSpace();
    std::string TextToken();
    // Assimp hands back names and strings and passes over the other binary tokens; those
    // whose length would carry it past the end of the file are refused.
    std::string BinaryToken();
    [[noreturn]] void PastTheEnd(std::size_t tokenAt) const;
    // In binary, numbers come in lists whose length carries from one read to the next,
    // whatever kind of number the next read wants; a read at the end of the file gives 0.
    void StartBinaryNumber(std::uint32_t listToken);
    // Assimp's decimal reader: a comma serves as well as a point before the fraction, and a
    // run of digits too long for 64 bits is left where it is.
    void SkipReal();
    void SkipDigits64(std::size_t* at) const;

    std::string data_;
    std::size_t end_;  // where the file's own bytes end
    std::size_t p_;
    bool binary_;
    std::uint64_t floatSize_;
    bool unpacked_;
    std::uint32_t numbersLeft_ = 0;
};

}  // namespace Game::Graphics::XFile
