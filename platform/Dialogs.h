#pragma once
// The file and folder dialogs of the window. Each remembers the last
// confirmed choice and opens with it next time.
#include <string>
#include <vector>

namespace qm {

class TSaveDialog {
public:
    TSaveDialog(std::string title, std::string filter) : Title(std::move(title)), Filter(std::move(filter)) {}

    std::string Title;
    // "Description|*.A;*.B|Other|*.C": pairs of a description and patterns.
    std::string Filter;
    int FilterIndex = 1; // 1-based, as the filter lists its entries
    std::string FileName;

    // True when the user confirmed; FileName and FilterIndex then hold the
    // choice. No question before overwriting; the file need not exist.
    bool Execute();
};

// Picks one or more existing files at once.
class TOpenDialog {
public:
    TOpenDialog(std::string title, std::string filter) : Title(std::move(title)), Filter(std::move(filter)) {}

    std::string Title;
    std::string Filter; // as TSaveDialog's
    // Where the dialog opens; after a confirmed choice, the chosen files' folder.
    std::string Directory;
    std::vector<std::string> Files;

    // True when the user confirmed at least one file; Files holds them.
    bool Execute();
};

class TJvBrowseFolder {
public:
    std::string Title = "Browse for Folder";
    std::string Directory;
    bool Execute();
};

} // namespace qm
