#include "ui/PromptStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>

namespace qm {
namespace {

// A numbered answer is a button only while there are few; more are typed.
constexpr int kMostChoiceButtons = 10;

} // namespace

PromptStrip::PromptStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName("PromptStrip");
    setAccessibleName("The tool asks");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    // One row: the pane keeps as much of its height as it can.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(6);
    question_ = new QLabel(this);
    question_->setObjectName("PromptQuestion");
    question_->setWordWrap(true);
    question_->setForegroundRole(QPalette::ToolTipText);
    layout->addWidget(question_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(4);
    layout->addLayout(buttons_);
    hide();
}

void PromptStrip::Ask(const ToolPrompt& prompt, QWidget* pane) { Show(prompt, pane, false); }

void PromptStrip::AskOurs(const std::string& question, QWidget* pane) { Show(ToolPrompt{question, -1}, pane, true); }

void PromptStrip::Show(const ToolPrompt& prompt, QWidget* pane, bool ours)
{
    setAccessibleName(ours ? QStringLiteral("Quillmoor asks") : QStringLiteral("The tool asks"));
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    question_->setText(QString::fromUtf8(prompt.question.data(), static_cast<qsizetype>(prompt.question.size())));
    auto add = [this](const QString& caption, const QString& description, std::function<void()> act) {
        auto* b = new QPushButton(caption, this);
        b->setAccessibleDescription(description);
        b->setFocusPolicy(Qt::NoFocus); // Enter and the digits keep reaching the tool
        connect(b, &QPushButton::clicked, this, [act = std::move(act)] { act(); });
        buttons_->addWidget(b);
        return b;
    };
    if (prompt.lastChoice < 0) {
        add("Continue", ours ? "Go on, as Enter does" : "Send Enter to the tool", [this] {
            Dismiss();
            if (Answer)
                Answer(0);
        })->setObjectName("PromptContinue");
    } else if (prompt.lastChoice < kMostChoiceButtons) {
        for (int i = 0; i <= prompt.lastChoice; ++i) {
            add(QString::number(i), i == 0 ? "Choose none" : QStringLiteral("Choose %1").arg(i), [this, i] {
                Dismiss();
                if (Answer)
                    Answer(i);
            })->setObjectName(QStringLiteral("PromptChoice%1").arg(i));
        }
    }
    add("Stop", ours ? "Stop here, as Escape does" : "Stop the tool, as Escape does", [this] {
        if (Stop)
            Stop();
    })->setObjectName("PromptStop");

    Place(pane);
    raise();
    show();
    // Read out, as a dialog's text would be.
    setAccessibleDescription(question_->text());
}

void PromptStrip::Place(QWidget* pane)
{
    const int height = heightForWidth(pane->width()) > 0 ? heightForWidth(pane->width()) : sizeHint().height();
    setGeometry(pane->x(), pane->y(), pane->width(), height);
}

void PromptStrip::Dismiss() { hide(); }

} // namespace qm
