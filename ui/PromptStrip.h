#pragma once
// A strip over the top of the console pane while the tool waits for the
// user: the tool's question, Continue (Enter), a button for each numbered
// answer, and Stop (as Escape). It goes when the tool writes on or ends.
// Between the jobs of a write the program asks its own questions in it
// (the disc to put back, the next blank disc): Continue and Stop then.
#include "jobs/ToolPrompt.h"

#include <QFrame>

#include <functional>
#include <string>

class QLabel;
class QHBoxLayout;

namespace qm {

class PromptStrip : public QFrame {
public:
    explicit PromptStrip(QWidget* parent);

    // The answer clicked: a numbered choice, or 0 for Continue (Enter).
    // The strip goes at once; only the tool's next question brings it back.
    std::function<void(int choice)> Answer;
    std::function<void()> Stop;

    // Over the top of pane, in pane's parent.
    void Ask(const ToolPrompt& prompt, QWidget* pane);
    // The program's own question, no tool running: so it is read out.
    void AskOurs(const std::string& question, QWidget* pane);
    // Over the top of pane again, after pane has moved or grown.
    void Place(QWidget* pane);
    void Dismiss();
    QLabel* Question() const { return question_; }

private:
    void Show(const ToolPrompt& prompt, QWidget* pane, bool ours);

    QLabel* question_;
    QHBoxLayout* buttons_;
};

} // namespace qm
