#pragma once
// Records what would have been shown in message boxes and answers dialogs
// from a script, so no test waits on anything modal.
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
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
        AddQuestion(text, buttons);
        if (questionAnswers_.empty())
            return safeAnswer;
        const int answer = questionAnswers_.front();
        questionAnswers_.pop_front();
        return answer;
    }
    // A question left up: answered at once with the next scripted answer,
    // else it stays up until AnswerOpenQuestion, or until its handle ends.
    std::unique_ptr<OpenQuestion> AskOpen(const std::string& text, const std::vector<std::string>& buttons,
                                          int safeAnswer, std::function<void(int)> answered) override
    {
        (void)safeAnswer;
        AddQuestion(text, buttons);
        if (!questionAnswers_.empty()) {
            const int answer = questionAnswers_.front();
            questionAnswers_.pop_front();
            answered(answer);
            return nullptr;
        }
        auto up = std::make_shared<std::function<void(int)>>(std::move(answered));
        open_.push_back(up);
        return std::make_unique<Handle>(up);
    }
    // How many questions are up.
    size_t OpenQuestions()
    {
        Prune();
        return open_.size();
    }
    // Presses this button on the oldest question that is up; false when none is.
    bool AnswerOpenQuestion(int button)
    {
        Prune();
        if (open_.empty())
            return false;
        const std::shared_ptr<std::function<void(int)>> up = open_.front();
        open_.erase(open_.begin());
        const std::function<void(int)> answered = std::exchange(*up, nullptr);
        answered(button);
        return true;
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
    // An open question's answer call; emptied when the question goes.
    class Handle : public OpenQuestion {
    public:
        explicit Handle(std::shared_ptr<std::function<void(int)>> up) : up_(std::move(up)) {}
        ~Handle() override { *up_ = nullptr; }

    private:
        std::shared_ptr<std::function<void(int)>> up_;
    };
    void Prune()
    {
        open_.erase(std::remove_if(open_.begin(), open_.end(), [](const auto& up) { return !*up; }), open_.end());
    }
    void AddQuestion(const std::string& text, const std::vector<std::string>& buttons)
    {
        std::string line = "question: " + text + " [";
        for (size_t i = 0; i < buttons.size(); ++i)
            line += (i ? "/" : "") + buttons[i];
        Add(line + "]");
    }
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
    std::vector<std::shared_ptr<std::function<void(int)>>> open_;
};

} // namespace qm::test
