#include "audio/CdText.h"

#include "audio/AudioPlan.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace qm {
namespace {

// Code points of UTF-8 text; false when it is not UTF-8.
bool DecodeUtf8(const std::string& s, std::vector<uint32_t>& out)
{
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = c;
        if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC2 && c < 0xE0) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0x80) {
            return false;
        }
        if (extra && i + static_cast<size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

bool IsValidUtf8(const std::string& bytes)
{
    std::vector<uint32_t> cps;
    return DecodeUtf8(bytes, cps);
}

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string out;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

CdTextField ToCdText(const std::string& utf8)
{
    std::vector<uint32_t> cps;
    if (!DecodeUtf8(utf8, cps)) {
        cps.clear();
        for (const char ch : utf8)
            cps.push_back(static_cast<unsigned char>(ch));
    }
    CdTextField f;
    for (const uint32_t cp : cps) {
        if (f.latin1.size() == kCdTextFieldLimit) {
            f.cut = true;
            break;
        }
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))
            f.latin1 += ' ';
        else if (cp > 0xFF) {
            f.latin1 += '?';
            f.replaced = true;
        } else {
            f.latin1 += static_cast<char>(cp);
        }
    }
    return f;
}

std::string TocQuoted(const std::string& latin1)
{
    std::string out = "\"";
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"') {
            out += "\\\"";
        } else if (ch == '\\' || c < 0x20 || c == 0x7F) {
            if (c == 0)
                continue; // would end cdrdao's string
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace qm
