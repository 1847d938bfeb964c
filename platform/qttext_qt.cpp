#include "platform/QtText.h"

namespace qm {
namespace {

constexpr char16_t kEscape = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[at], or 0.
size_t ValidSequence(const std::string& bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

QString FromLocal8Bit(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    size_t runStart = 0, at = 0;
    const auto flushRun = [&] {
        text += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(at - runStart));
    };
    while (at < bytes.size()) {
        if (const size_t length = ValidSequence(bytes, at)) {
            at += length;
            continue;
        }
        flushRun();
        text += QChar(static_cast<char16_t>(kEscape + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    flushRun();
    return text;
}

std::string ToLocal8Bit(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        bytes += text.mid(runStart, end - runStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a pair: a character of its own
            continue;
        }
        if (c >= kEscape + 0x80 && c <= kEscape + 0xFF) {
            flushRun(i);
            bytes += static_cast<char>(c - kEscape);
            runStart = i + 1;
        }
    }
    flushRun(text.size());
    return bytes;
}

} // namespace qm
