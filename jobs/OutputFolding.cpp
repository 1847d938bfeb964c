#include "jobs/OutputFolding.h"

#include "platform/Text.h"

namespace qm {
namespace {

const char kBufferMarker[] = " (Buffer ";
constexpr size_t kShortLine = 8;
constexpr size_t kLastIndexBeforeClear = 80;

bool HasMarker(const std::string& line) { return line.find(kBufferMarker) != std::string::npos; }

} // namespace

std::vector<std::string> SplitDelivery(const char* buffer, uint32_t size) { return SplitTextLines(buffer, size); }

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
