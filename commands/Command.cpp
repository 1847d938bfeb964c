#include "commands/Command.h"

namespace qm {

std::string NameAsWord(const std::string& name)
{
    if (!name.empty() && name.front() == '-')
        return "./" + name;
    return name;
}

void Command::Add(std::string word)
{
    words_.push_back(std::move(word));
    names_.push_back(false);
}

void Command::AddName(const std::string& name)
{
    words_.push_back(NameAsWord(name));
    names_.push_back(true);
}

void Command::Append(const Command& more)
{
    words_.insert(words_.end(), more.words_.begin(), more.words_.end());
    names_.insert(names_.end(), more.names_.begin(), more.names_.end());
}

std::string Command::Text() const
{
    std::string text;
    for (size_t i = 0; i < words_.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += names_[i] ? "\"" + words_[i] + "\"" : words_[i];
    }
    return text;
}

} // namespace qm
