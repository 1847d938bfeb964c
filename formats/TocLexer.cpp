#include "formats/TocLexer.h"

#include <cstdlib>

namespace qm {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Length of the escape at raw[i] (a backslash) and the bytes it stands for.
size_t Escape(const std::string& raw, size_t i, std::string& out)
{
    if (i + 1 < raw.size() && raw[i + 1] == '"') {
        out += '"';
        return 2;
    }
    if (i + 3 < raw.size() && IsDigit(raw[i + 1]) && IsDigit(raw[i + 2]) && IsDigit(raw[i + 3])) {
        // strtol stops at an 8 or 9, as cdrdao's does.
        const long v = std::strtol(raw.substr(i + 1, 3).c_str(), nullptr, 8);
        if ((v & 0xff) != 0)
            out += static_cast<char>(v & 0xff);
        return 4;
    }
    out += '\\';
    return 1;
}

} // namespace

std::string UnescapeTocString(const std::string& raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] == '\\')
            i += Escape(raw, i, out);
        else
            out += raw[i++];
    }
    return out;
}

TocLexer::TocLexer(const std::string& text) : text_(text) {}

TocToken TocLexer::Bad(std::string what) const
{
    TocToken t;
    t.kind = TocToken::Bad;
    t.text = std::move(what);
    t.line = line_;
    return t;
}

TocToken TocLexer::ReadString()
{
    // pos_ is just past the opening quote; an escaped quote does not end it.
    const size_t begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
        if (text_[pos_] == '\n')
            return Bad("string not closed at the end of the line");
        if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"')
            ++pos_;
        ++pos_;
    }
    if (pos_ >= text_.size())
        return Bad("string not closed at the end of the file");
    TocToken t;
    t.kind = TocToken::String;
    t.text = UnescapeTocString(text_.substr(begin, pos_ - begin));
    t.line = line_;
    ++pos_;
    return t;
}

TocToken TocLexer::Next()
{
    for (;;) {
        if (pos_ >= text_.size())
            return TocToken{TocToken::End, "", 0, line_};
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
            while (pos_ < text_.size() && text_[pos_] != '\n')
                ++pos_;
        } else {
            break;
        }
    }
    TocToken t;
    t.line = line_;
    const char c = text_[pos_];
    if (c == '"') {
        ++pos_;
        return ReadString();
    }
    if (IsDigit(c)) {
        const size_t begin = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
        t.kind = TocToken::Integer;
        t.text = text_.substr(begin, pos_ - begin);
        if (t.text.size() > 18)
            return Bad("number too large: " + t.text);
        t.value = std::strtoull(t.text.c_str(), nullptr, 10);
    } else if (IsWordChar(c)) {
        const size_t begin = pos_;
        while (pos_ < text_.size() && IsWordChar(text_[pos_]))
            ++pos_;
        t.kind = TocToken::Word;
        t.text = text_.substr(begin, pos_ - begin);
    } else if (c == ':' || c == '#' || c == '{' || c == '}' || c == ',') {
        ++pos_;
        t.kind = TocToken::Mark;
        t.text = std::string(1, c);
    } else {
        ++pos_;
        return Bad(std::string("illegal character '") + c + "'");
    }
    return t;
}

} // namespace qm
