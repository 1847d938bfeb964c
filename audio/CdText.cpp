#include "audio/CdText.h"

#include "audio/AudioPlan.h"
#include "text/Utf8.h"

#include <cstdio>

namespace qm {

CdTextField ToCdText(const std::string& utf8)
{
    std::u32string cps;
    if (!DecodeUtf8(utf8, cps)) {
        for (const char ch : utf8)
            cps += static_cast<unsigned char>(ch); // Latin-1 already
    }
    CdTextField f;
    for (const char32_t cp : cps) {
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
