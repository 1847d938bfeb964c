#pragma once
// Message boxes, dialogs and the shell's "open": everything modal
// goes through this interface so that tests can install a recorder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class TOpenDialog;
class TSaveDialog;
class TJvBrowseFolder;

// A question left up while the program goes on (IDesktop::AskOpen). Its end
// takes the question away unanswered, if it is still up.
class OpenQuestion {
public:
    virtual ~OpenQuestion() = default;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // A modal box with an OK button, titled "Quillmoor".
    virtual void ShowMessage(const std::string& text) = 0;
    // The top-level error display: a critical box titled "Quillmoor".
    // text is shown as given; use ShowTopLevelError for the period rule.
    virtual void ShowError(const std::string& text) = 0;
    // Runs a save dialog; true when confirmed (FileName, FilterIndex set).
    virtual bool RunSaveDialog(TSaveDialog& dialog) = 0;
    // Runs a folder dialog; true when confirmed (Directory set).
    virtual bool RunFolderDialog(TJvBrowseFolder& dialog) = 0;
    // The desktop's "open" for a file or a web address; does not wait.
    virtual void Open(const std::string& fileOrAddress) = 0;
    // A question with a button for each answer, titled "Quillmoor": the
    // index of the one pressed. Escape, closing the box, or no user to ask
    // gives safeAnswer, which is also the default button.
    virtual int Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer)
    {
        (void)text;
        (void)buttons;
        return safeAnswer;
    }
    // The same question without holding the caller up: answered gets the
    // index of the button pressed (the safe one for Escape or closing the
    // box), once, from the event loop. Ending the handle takes the question
    // away, and answered is then never called. Where nobody can be asked
    // later, answered comes before AskOpen returns, and the handle is null.
    virtual std::unique_ptr<OpenQuestion> AskOpen(const std::string& text, const std::vector<std::string>& buttons,
                                                  int safeAnswer, std::function<void(int)> answered)
    {
        answered(Ask(text, buttons, safeAnswer));
        return nullptr;
    }
    // Runs an open dialog for several files; true when confirmed (Files set).
    // Where no dialog can be shown, nothing is picked.
    virtual bool RunOpenDialog(TOpenDialog&) { return false; }
};

IDesktop& Desktop();
// nullptr restores the default, which writes to stderr.
void SetDesktop(IDesktop* desktop);

void ShowMessage(const std::string& text);
int Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer);
std::unique_ptr<OpenQuestion> AskOpen(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer,
                                      std::function<void(int)> answered);
// Yes or No, No being the safe answer; true for Yes.
bool Ask(const std::string& question);
void ShowTopLevelError(const std::string& message);

} // namespace qm
