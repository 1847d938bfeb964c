#pragma once
// The words of a TOC file: keywords, numbers, strings and the marks
// : # { } , with their line numbers. Comments run from // to the line's end.
#include <cstdint>
#include <string>

namespace toc2mp3 {

struct Token {
    enum Kind { End, Word, Integer, String, Mark };
    Kind kind = End;
    std::string text; // a string's text with its escapes resolved
    uint64_t value = 0; // Integer
    int line = 1;
};

class TocLexer {
public:
    TocLexer(const std::string& text, const std::string& name);
    // Raises Failure on a character that starts no word.
    Token Next();

private:
    [[noreturn]] void Fail(const std::string& what) const;
    std::string ReadString();

    const std::string& text_;
    const std::string& name_;
    size_t pos_ = 0;
    int line_ = 1;
};

// cdrdao's escapes: \" is a quote, \ and three digits an octal byte (a zero
// byte adds nothing), any other backslash stands for itself.
std::string UnescapeTocString(const std::string& raw);

} // namespace toc2mp3
