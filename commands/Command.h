#pragma once
// A tool's command line as the words of its argv, from the moment it is
// built: a value the user typed is always exactly one word, whatever blanks,
// quotes or dashes it holds. The text form exists only to be shown.
#include <string>
#include <vector>

namespace qm {

class Command {
public:
    Command() = default;
    explicit Command(std::string tool) { Add(std::move(tool)); }

    void Add(std::string word);
    // A file or folder name: shown in double quotes, and never read as an
    // option (a relative name that starts with '-' becomes "./-name").
    void AddName(const std::string& name);
    void Append(const Command& more);

    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& Words() const { return words_; }
    // The words joined by blanks, names in double quotes, for the eye only.
    std::string Text() const;

    bool operator==(const Command& o) const { return words_ == o.words_ && names_ == o.names_; }

private:
    std::vector<std::string> words_;
    std::vector<bool> names_;
};

// "./-x" for "-x"; any other name unchanged.
std::string NameAsWord(const std::string& name);

} // namespace qm
