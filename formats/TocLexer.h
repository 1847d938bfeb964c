#pragma once
// The words of a TOC file as cdrdao reads them: keywords, numbers, strings
// and the marks : # { } , with their line numbers. Comments run from // to
// the line's end. What cdrdao would refuse comes as a Bad token, and the
// lexer goes on after it, so that a reader that only looks for some words
// can read past it.
#include <cstdint>
#include <string>

namespace qm {

struct TocToken {
    enum Kind { End, Word, Integer, String, Mark, Bad };
    Kind kind = End;
    std::string text;   // a string's text with its escapes resolved; for Bad, what is wrong
    uint64_t value = 0; // Integer
    int line = 1;
};

class TocLexer {
public:
    // text must outlive the lexer.
    explicit TocLexer(const std::string& text);
    TocToken Next();

private:
    TocToken Bad(std::string what) const;
    TocToken ReadString();

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// cdrdao's escapes: \" is a quote, \ and three digits an octal byte (a zero
// byte adds nothing), any other backslash stands for itself.
std::string UnescapeTocString(const std::string& raw);

} // namespace qm
