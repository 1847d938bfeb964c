#pragma once
// Records what would have been shown in message boxes and answers dialogs
// from a script, so no test waits on anything modal.
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qm::test {

class RecordingDesktop : public IDesktop {
public:
    RecordingDesktop() { SetDesktop(this); }
    ~RecordingDesktop() override { SetDesktop(nullptr); }

    void ShowMessage(const std::string& text) override { Add("message: " + text); }
    void ShowError(const std::string& text) override { Add("error: " + text); }

    // The next dialog is confirmed with this name (nullopt: cancelled).
    void AnswerNextDialog(std::optional<std::string> choice, int filterIndex = 0)
    {
        answers_.push_back({std::move(choice), filterIndex});
    }
    bool RunSaveDialog(TSaveDialog& dialog) override
    {
        Add("save dialog: " + dialog.Title + " [" + dialog.FileName + "] filter " + std::to_string(dialog.FilterIndex));
        const Answer a = NextAnswer();
        if (!a.choice)
            return false;
        dialog.FileName = *a.choice;
        if (a.filterIndex > 0)
            dialog.FilterIndex = a.filterIndex;
        return true;
    }
    bool RunFolderDialog(TJvBrowseFolder& dialog) override
    {
        Add("folder dialog: [" + dialog.Directory + "]");
        const Answer a = NextAnswer();
        if (!a.choice)
            return false;
        dialog.Directory = *a.choice;
        return true;
    }
    void Open(const std::string& fileOrAddress) override { Add("open: " + fileOrAddress); }
    // The next question is answered with this button (none left: the safe one).
    void AnswerNextQuestion(int button) { questionAnswers_.push_back(button); }
    int Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer) override
    {
        std::string line = "question: " + text + " [";
        for (size_t i = 0; i < buttons.size(); ++i)
            line += (i ? "/" : "") + buttons[i];
        Add(line + "]");
        if (questionAnswers_.empty())
            return safeAnswer;
        const int answer = questionAnswers_.front();
        questionAnswers_.pop_front();
        return answer;
    }

    // The next open dialog is confirmed with these files (empty: cancelled).
    void AnswerNextOpenDialog(std::vector<std::string> files) { openAnswers_.push_back(std::move(files)); }
    bool RunOpenDialog(TOpenDialog& dialog) override
    {
        Add("open dialog: " + dialog.Title + " [" + dialog.Directory + "]");
        std::vector<std::string> files;
        if (!openAnswers_.empty()) {
            files = std::move(openAnswers_.front());
            openAnswers_.pop_front();
        }
        if (files.empty())
            return false;
        dialog.Files = files;
        return true;
    }
    std::vector<std::string> Shown()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.clear();
    }

private:
    struct Answer {
        std::optional<std::string> choice;
        int filterIndex;
    };
    Answer NextAnswer()
    {
        if (answers_.empty())
            return {std::nullopt, 0};
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    void Add(const std::string& s)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back(s);
    }
    std::mutex mutex_;
    std::vector<std::string> shown_;
    std::deque<Answer> answers_;
    std::deque<std::vector<std::string>> openAnswers_;
    std::deque<int> questionAnswers_;
};

} // namespace qm::test
