#pragma once
// Tests and benchmarks write a tool's argv as one line: blanks and tabs
// separate words outside double quotes; a double quote opens or closes
// quoting and is dropped; nothing is escaped; "" is an empty word.
#include <string>
#include <vector>

namespace qm {

inline std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false; // a quote alone makes a word, even an empty one
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace qm
