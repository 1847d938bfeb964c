// The tool's questions: a line is a prompt only by its words, the question
// is the line trimmed, the numbered answers stay within three digits; the
// closing note speaks exactly when the tool was stopped or failed.
#include "Check.h"
#include "jobs/ToolPrompt.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int status = in.ConsumeIntegral<int>();
    const bool stopped = in.ConsumeBool();
    const std::string line = in.ConsumeRemainingBytesAsString();
    if (const auto prompt = PromptIn(line)) {
        FUZZ_CHECK(line.find(prompt->question) != std::string::npos);
        FUZZ_CHECK(prompt->lastChoice >= -1 && prompt->lastChoice <= 999);
        if (prompt->lastChoice == -1)
            FUZZ_CHECK(prompt->question.find("hit enter") != std::string::npos ||
                       prompt->question.find("hit return") != std::string::npos);
        else
            FUZZ_CHECK(prompt->question.rfind("Select match, 0 for none [0-", 0) == 0);
    }
    const std::string note = EndNote("cdrdao", status, stopped);
    FUZZ_CHECK(note.empty() == (!stopped && status == 0));
    return 0;
}
