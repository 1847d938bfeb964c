#include "platform/qt/QtText.h"

#include "text/Utf8.h"

#include <algorithm>

namespace qm {
namespace {

constexpr char16_t kEscape = 0xDC00;

} // namespace

QString FromLocal8Bit(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Runs of well-formed UTF-8, each byte between them escaped.
    size_t at = 0;
    for (;;) {
        const size_t bad = Utf8WellFormedUpTo(bytes.data(), bytes.size(), at, bytes.size());
        text += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(std::min(bad, bytes.size()) - at));
        if (bad >= bytes.size())
            return text;
        text += QChar(static_cast<char16_t>(kEscape + static_cast<unsigned char>(bytes[bad])));
        at = bad + 1;
    }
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
