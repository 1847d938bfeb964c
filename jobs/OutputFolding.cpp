#include "jobs/OutputFolding.h"

#include <cstring>

namespace qm {
namespace {

const char kBufferMarker[] = " (Buffer ";
constexpr size_t kShortLine = 8;
constexpr size_t kLastIndexBeforeClear = 80;

bool HasMarker(const std::string& line) { return line.find(kBufferMarker) != std::string::npos; }

} // namespace

std::vector<std::string> SplitDelivery(const char* buffer, uint32_t size)
{
    const char* end = static_cast<const char*>(std::memchr(buffer, 0, size));
    const size_t length = end ? static_cast<size_t>(end - buffer) : size;

    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = buffer[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(buffer + start, i - start);
        if (c == '\r' && i + 1 < length && buffer[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.emplace_back(buffer + start, length - start);
    return lines;
}

bool IsBlankLine(const std::string& line)
{
    for (char c : line) {
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}

void PlaceLine(ConsoleLines& pane, const std::string& line, OutputFold fold)
{
    if (fold == OutputFold::Plain) {
        pane.Add(line);
        return;
    }
    if (pane.Count() > kLastIndexBeforeClear + 1) {
        pane.Clear();
        pane.Add(line);
        return;
    }
    // An empty pane has no last line to fold into.
    if (pane.Count() == 0) {
        pane.Add(line);
        return;
    }
    const size_t last = pane.Count() - 1;
    if (line.size() <= kShortLine) {
        if (pane.Line(last).size() <= kShortLine)
            pane.Replace(last, line);
        else
            pane.Add(line);
    } else if (!HasMarker(line)) {
        pane.Add(line);
    } else if (fold == OutputFold::Read || HasMarker(pane.Line(last))) {
        pane.Replace(last, line);
    } else {
        pane.Add(line);
    }
}

void ShowOutput(ConsoleLines& pane, const char* buffer, uint32_t size, OutputFold fold,
                const std::function<void(const std::string&)>& placed)
{
    for (const std::string& line : SplitDelivery(buffer, size)) {
        if (IsBlankLine(line))
            continue;
        PlaceLine(pane, line, fold);
        if (placed)
            placed(line);
    }
}

} // namespace qm
