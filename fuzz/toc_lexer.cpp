// The TOC lexer ends on any input, its lines only grow, and the tokens it
// reads, written out again (strings as octal escapes, but for a zero byte,
// which an escape cannot give), read back the same.
#include "Check.h"
#include "formats/TocLexer.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace qm;

namespace {

std::vector<TocToken> Read(const std::string& text, bool& bad)
{
    std::vector<TocToken> tokens;
    TocLexer lexer(text);
    bad = false;
    int line = 1;
    for (TocToken t = lexer.Next(); t.kind != TocToken::End; t = lexer.Next()) {
        FUZZ_CHECK(t.line >= line);
        FUZZ_CHECK(t.kind == TocToken::Bad || t.kind == TocToken::String || !t.text.empty());
        FUZZ_CHECK(tokens.size() <= text.size());
        line = t.line;
        if (t.kind == TocToken::Bad)
            bad = true;
        else
            tokens.push_back(t);
    }
    return tokens;
}

std::string Written(const std::vector<TocToken>& tokens)
{
    std::string out;
    for (const TocToken& t : tokens) {
        if (t.kind == TocToken::String) {
            out += '"';
            for (const char c : t.text) {
                if (c == '\0') {
                    out += c;
                    continue;
                }
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(c));
                out += escape;
            }
            out += '"';
        } else {
            out += t.text;
        }
        out += '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool bad = false;
    const std::vector<TocToken> tokens = Read(text, bad);
    bool badAgain = false;
    const std::vector<TocToken> again = Read(Written(tokens), badAgain);
    FUZZ_CHECK(!badAgain);
    FUZZ_CHECK(again.size() == tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        FUZZ_CHECK(again[i].kind == tokens[i].kind);
        FUZZ_CHECK(again[i].text == tokens[i].text);
        FUZZ_CHECK(again[i].value == tokens[i].value);
        FUZZ_CHECK(again[i].line == static_cast<int>(i) + 1);
    }
    return 0;
}
