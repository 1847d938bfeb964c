// The pane's lines: deliveries folded into ConsoleLines in any of the
// four ways. No line holds a line end or a zero byte; a folding pane stays
// short; the log sees every line placed; and what the pane says changed
// since the view last caught up matches what did change, as does what it
// remembers of the lines the view shows.
#include "Check.h"
#include "jobs/ConsoleLines.h"
#include "jobs/OutputFolding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

using namespace qm;

namespace {

void CheckAgainstShown(const ConsoleLines& pane, const std::vector<std::string>& shown)
{
    const std::vector<std::string> now = pane.Lines();
    if (!pane.HasChanges()) {
        FUZZ_CHECK(now == shown);
        return;
    }
    const size_t first = pane.FirstChanged();
    for (size_t i = 0; i < first && i < now.size(); ++i)
        FUZZ_CHECK(i < shown.size() && now[i] == shown[i]);
    for (size_t i = 0; i < shown.size(); ++i)
        FUZZ_CHECK(pane.Shown(i) == shown[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto fold = static_cast<OutputFold>(in.ConsumeIntegralInRange<int>(0, 3));
    ConsoleLines pane;
    std::vector<std::string> shown; // the lines as the view last took them
    size_t placedCount = 0;
    while (in.remaining_bytes() > 0) {
        const std::string delivery = in.ConsumeRandomLengthString(200);
        std::vector<std::string> placed;
        ShowOutput(pane, delivery.data(), static_cast<uint32_t>(delivery.size()), fold,
                   [&](const std::string& line) { placed.push_back(line); });
        placedCount += placed.size();
        for (const std::string& line : placed) {
            FUZZ_CHECK(!IsBlankLine(line));
            FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        }
        if (fold != OutputFold::Plain)
            FUZZ_CHECK(pane.Count() <= 82);
        else
            FUZZ_CHECK(pane.Count() == placedCount);
        CheckAgainstShown(pane, shown);
        if (in.ConsumeBool()) { // the view catches up
            pane.MarkShown();
            shown = pane.Lines();
            FUZZ_CHECK(!pane.HasChanges());
        }
    }
    return 0;
}
