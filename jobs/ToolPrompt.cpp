#include "jobs/ToolPrompt.h"

#include "platform/Text.h"

#include <algorithm>
#include <cctype>

namespace qm {

std::optional<ToolPrompt> PromptIn(const std::string& line)
{
    const std::string text = TrimmedText(line);
    // "Select match, 0 for none [0-3]?"
    static const std::string kMatch = "Select match, 0 for none [0-";
    if (text.compare(0, kMatch.size(), kMatch) == 0) {
        size_t i = kMatch.size();
        int last = 0;
        size_t digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 3) {
            last = last * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits == 0 || text.compare(i, 2, "]?") != 0)
            return std::nullopt;
        return ToolPrompt{text, last};
    }
    for (const char* ask : {"hit enter", "hit return"})
        if (text.find(ask) != std::string::npos)
            return ToolPrompt{text, -1};
    return std::nullopt;
}

std::string AnswerKeys(const ToolPrompt& prompt, int choice)
{
    if (prompt.lastChoice < 0)
        return "\n";
    return std::to_string(std::clamp(choice, 0, prompt.lastChoice)) + "\n";
}

std::optional<ToolPrompt> PromptWatch::Output(const char* bytes, size_t size)
{
    // No question is this long; a flood without line ends is not held.
    constexpr size_t kLongestQuestion = 512;
    std::optional<ToolPrompt> told;
    auto consider = [&](const std::string& text, bool& toldAlready) {
        if (toldAlready)
            return;
        if (auto p = PromptIn(text)) {
            toldAlready = true;
            asking_ = p;
            told = p;
        }
    };
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r' || c == '\0') {
            consider(pending_, pendingTold_);
            pending_.clear();
            pendingTold_ = false;
        } else if (pending_.size() < kLongestQuestion) {
            pending_ += c;
        }
    }
    // cdrdao waits at the end of an unfinished line.
    consider(pending_, pendingTold_);
    return told;
}

std::optional<std::string> PromptWatch::Answer(int choice)
{
    if (!asking_)
        return std::nullopt;
    const std::string keys = AnswerKeys(*asking_, choice);
    asking_.reset();
    return keys;
}

std::string EndNote(const std::string& tool, int exitStatus, bool stopped)
{
    if (stopped)
        return "Stopped.";
    if (exitStatus == 0)
        return {};
    if (exitStatus < 0)
        return "Failed: " + tool + " ended without telling how.";
    return "Failed: " + tool + " ended with exit status " + std::to_string(exitStatus) + ".";
}

} // namespace qm
