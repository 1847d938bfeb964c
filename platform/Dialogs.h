#pragma once
// The file and folder dialogs of the window. Each remembers the last
// confirmed choice and opens with it next time.
#include <string>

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

class TJvBrowseFolder {
public:
    std::string Title = "Browse for Folder";
    std::string Directory;
    bool Execute();
};

} // namespace qm
