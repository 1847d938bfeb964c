#include "ui/ProgressCorner.h"

#include "jobs/ProgressText.h"

#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

constexpr int kBarSteps = 1000;

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The parts that fit, dropping the least wanted first; a last part too long
// on its own is elided.
QString Fitted(std::vector<ProgressPart> parts, const QFontMetrics& fm, int width)
{
    const QString gap = QStringLiteral("  ");
    for (;;) {
        QStringList texts;
        for (const ProgressPart& p : parts)
            texts << Utf8(p.text);
        const QString text = texts.join(gap);
        if (parts.size() <= 1 || fm.horizontalAdvance(text) <= width)
            return fm.elidedText(text, Qt::ElideRight, width);
        parts.erase(std::min_element(parts.begin(), parts.end(),
                                     [](const ProgressPart& a, const ProgressPart& b) { return a.keep < b.keep; }));
    }
}

} // namespace

ProgressCorner::ProgressCorner(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProgressCorner");
    setAccessibleName("Job progress");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 2);
    layout->setSpacing(1);
    text_ = new QLabel(this);
    text_->setObjectName("ProgressText");
    text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setAccessibleName("Job progress");
    bar_->setTextVisible(false);
    bar_->setFixedHeight(4);
    layout->addWidget(text_, 1);
    layout->addWidget(bar_);
    hide();
}

// A sibling of the tab widget rather than its corner widget: the tabs are
// locked while a job runs, and a child of theirs would be greyed out and lose
// its tooltip exactly when it matters.
void ProgressCorner::PlaceBeside(QTabWidget* tabs)
{
    const QSize row = tabs->tabBar()->sizeHint();
    const int left = tabs->x() + row.width() + 8;
    const int right = tabs->x() + tabs->width() - 2;
    setGeometry(left, tabs->y(), std::max(right - left, 0), row.height());
    raise();
}

void ProgressCorner::Show(const std::string& jobName, const JobProgress& progress)
{
    const bool running = progress.state == JobProgress::State::Running;
    if (running && progress.HasFigures()) {
        bar_->setRange(0, kBarSteps);
        bar_->setValue(static_cast<int>(progress.Fraction() * kBarSteps));
    } else if (running) {
        bar_->setRange(0, 0); // busy
    }
    bar_->setVisible(running);

    const int width = contentsRect().width() - 4;
    text_->setText(Fitted(ShortProgress(progress), text_->fontMetrics(), std::max(width, 10)));
    const QString detail = Utf8(ProgressDetail(jobName, progress));
    setToolTip(detail);
    setAccessibleDescription(detail);
    bar_->setAccessibleDescription(detail);
    text_->setAccessibleDescription(detail);
    show();
}

} // namespace qm
