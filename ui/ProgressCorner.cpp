#include "ui/ProgressCorner.h"

#include "jobs/ProgressText.h"
#include "ui/TForm1Layout.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

constexpr int kBarSteps = 1000;

// A busy bar that stands still: the style's moving one repaints many times a
// second for as long as a silent job runs, and a silent job must cost no CPU.
// It still reports itself as busy (no range) to screen readers.
class SlimBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (minimum() != maximum())
            return QProgressBar::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().color(QPalette::Highlight), Qt::Dense4Pattern));
    }
};

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// "Writing a cd from an image: Writing track 3 of 12", "...: Done".
std::string Announcement(const std::string& jobName, const JobProgress& progress)
{
    const bool ended =
        progress.state == JobProgress::State::Succeeded || progress.state == JobProgress::State::Failed;
    const std::string& headline = ended ? progress.result : progress.phase;
    if (headline.empty())
        return jobName.empty() ? "Job progress" : jobName;
    return jobName.empty() ? headline : jobName + ": " + headline;
}

// Two short lines: the most wanted parts first, each on the first line that
// still has room, in reading order within a line; what fits nowhere stays in
// the tooltip. A part too long for a line of its own is elided.
QString Fitted(const std::vector<ProgressPart>& parts, const QFontMetrics& fm, int width)
{
    const QString gap = QStringLiteral("  ");
    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return parts[a].keep > parts[b].keep; });
    std::vector<size_t> lines[2];
    auto text = [&](std::vector<size_t> line) {
        std::sort(line.begin(), line.end());
        QStringList texts;
        for (size_t i : line)
            texts << Utf8(parts[i].text);
        return texts.join(gap);
    };
    for (size_t i : order) {
        for (auto& line : lines) {
            line.push_back(i);
            if (line.size() == 1 || fm.horizontalAdvance(text(line)) <= width)
                break;
            line.pop_back();
        }
    }
    QStringList shown;
    for (const auto& line : lines)
        if (!line.empty())
            shown << fm.elidedText(text(line), Qt::ElideRight, width);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

ProgressCorner::ProgressCorner(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProgressCorner");
    setAccessibleName("Job progress");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    text_ = new QLabel(this);
    text_->setObjectName("ProgressText");
    text_->setAccessibleName("Job progress");
    text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = text_->font();
    small.setPixelSize(qRound(9 * LayoutScale(QApplication::font())));
    text_->setFont(small);
    bar_ = new SlimBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setAccessibleName("Job progress");
    bar_->setTextVisible(false);
    bar_->setFixedHeight(2);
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
    // The text's name is what a screen reader announces of it: it changes,
    // and is told, with the phase and at the end, never with the figures.
    const QString said = Utf8(Announcement(jobName, progress));
    if (text_->accessibleName() != said)
        text_->setAccessibleName(said);
    show();
}

} // namespace qm
