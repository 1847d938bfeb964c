#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"

#include <atomic>
#include <cstdio>

namespace qm {
namespace {

class ConsoleDesktop : public IDesktop {
public:
    void ShowMessage(const std::string& text) override
    {
        std::fprintf(stderr, "Quillmoor: %s\n", text.c_str());
    }
    void ShowError(const std::string& text) override
    {
        std::fprintf(stderr, "Quillmoor error: %s\n", text.c_str());
    }
    bool RunSaveDialog(TSaveDialog&) override { return false; }
    bool RunFolderDialog(TJvBrowseFolder&) override { return false; }
    void Open(const std::string&) override {}
};

ConsoleDesktop consoleDesktop;
std::atomic<IDesktop*> current{&consoleDesktop};

} // namespace

IDesktop& Desktop() { return *current.load(); }

void SetDesktop(IDesktop* desktop) { current.store(desktop ? desktop : &consoleDesktop); }

bool TSaveDialog::Execute() { return Desktop().RunSaveDialog(*this); }

bool TOpenDialog::Execute() { return Desktop().RunOpenDialog(*this); }

bool TJvBrowseFolder::Execute() { return Desktop().RunFolderDialog(*this); }

void ShowMessage(const std::string& text) { Desktop().ShowMessage(text); }

int Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer)
{
    return Desktop().Ask(text, buttons, safeAnswer);
}

std::unique_ptr<OpenQuestion> AskOpen(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer,
                                      std::function<void(int)> answered)
{
    return Desktop().AskOpen(text, buttons, safeAnswer, std::move(answered));
}

bool Ask(const std::string& question) { return Ask(question, {"Yes", "No"}, 1) == 0; }

void ShowTopLevelError(const std::string& message) { Desktop().ShowError(ErrorDisplayText(message)); }

} // namespace qm
