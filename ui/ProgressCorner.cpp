#include "ui/ProgressCorner.h"

#include "jobs/ProgressText.h"
#include "ui/MainWindowLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

constexpr int kBarSteps = 1000;
constexpr int kBarHeight = 6; // seen at a glance, yet leaves the text a line
// Beside the last tab, and the narrowest that still shows a short result.
constexpr int kGapBefore = 8;
constexpr int kGapAfter = 2;
constexpr int kLeastWidth = 60;

// A busy bar that stands still: the style's moving one repaints many times a
// second for as long as a silent job runs, and a silent job must cost no CPU.
// It still reports itself as busy (no range) to screen readers.
class SlimBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    // Drawn here rather than by the style: some styles draw a thin bar grey
    // on a dark palette's near-black. The highlight colour reads on both.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor highlight = palette().color(QPalette::Highlight);
        QColor groove = highlight;
        groove.setAlpha(60);
        painter.fillRect(rect(), groove);
        if (minimum() == maximum()) {
            painter.fillRect(rect(), QBrush(highlight, Qt::Dense4Pattern));
            return;
        }
        const double fraction = double(value() - minimum()) / double(maximum() - minimum());
        painter.fillRect(QRect(0, 0, static_cast<int>(width() * fraction + 0.5), height()), highlight);
    }
};

// Red that reads on light and dark palettes alike, as desktops use for errors.
const QColor kErrorColour(0xda, 0x44, 0x53);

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
QString Fitted(const std::vector<ProgressPart>& parts, const QFontMetrics& fm, int width, size_t lineCount)
{
    const QString gap = QStringLiteral("  ");
    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return parts[a].keep > parts[b].keep; });
    std::vector<std::vector<size_t>> lines(std::max<size_t>(1, std::min<size_t>(lineCount, 2)));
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
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 0, 0, 0);
    outer->setSpacing(3);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    icon_ = new QLabel(this);
    icon_->setObjectName("ProgressIcon");
    icon_->hide();
    text_ = new QLabel(this);
    text_->setObjectName("ProgressText");
    text_->setAccessibleName("Job progress");
    text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(icon_);
    row->addWidget(text_, 1);
    bar_ = new SlimBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setAccessibleName("Job progress");
    bar_->setTextVisible(false);
    bar_->setFixedHeight(kBarHeight);
    layout->addLayout(row, 1);
    layout->addWidget(bar_);
    outer->addLayout(layout, 1);
    // No access key: the pages' own Stop has one, and Escape does the same.
    stop_ = new QToolButton(this);
    stop_->setObjectName("StopJob");
    stop_->setText(QStringLiteral("Stop"));
    stop_->setAccessibleName(QStringLiteral("Stop"));
    stop_->setToolTip(QStringLiteral("Stop the job (Esc)"));
    stop_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    stop_->setFocusPolicy(Qt::StrongFocus);
    stop_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    stop_->hide();
    connect(stop_, &QToolButton::clicked, this, [this] {
        if (Stop)
            Stop();
    });
    outer->addWidget(stop_);
    hide();
}

void ProgressCorner::SetStoppable(bool stoppable)
{
    if (stoppable == !stop_->isHidden())
        return;
    stop_->setVisible(stoppable);
    if (shown_)
        Fit();
    setVisible(shown_ || stoppable);
}

// A sibling of the tab widget rather than its corner widget: the tabs are
// locked while a job runs, and a child of theirs would be greyed out and lose
// its tooltip exactly when it matters.
void ProgressCorner::PlaceBeside(QTabWidget* tabs)
{
    const QSize row = tabs->tabBar()->sizeHint();
    const int left = tabs->x() + row.width() + kGapBefore;
    const int right = tabs->x() + tabs->width() - kGapAfter;
    setGeometry(left, tabs->y(), std::max(right - left, 0), row.height());
    raise();
}

int ProgressCorner::RowWidthNeeded(const QTabWidget* tabs)
{
    return tabs->tabBar()->sizeHint().width() + kGapBefore + kLeastWidth + kGapAfter;
}

void ProgressCorner::Show(const std::string& jobName, const JobProgress& progress)
{
    jobName_ = jobName;
    progress_ = progress;
    shown_ = true;
    Fit();
    show();
}

void ProgressCorner::Fit()
{
    const JobProgress& progress = progress_;
    const bool running = progress.state == JobProgress::State::Running;
    if (running && progress.HasFigures()) {
        bar_->setRange(0, kBarSteps);
        bar_->setValue(static_cast<int>(progress.Fraction() * kBarSteps));
    } else if (running) {
        bar_->setRange(0, 0); // busy
    }
    bar_->setVisible(running);

    // A result that is not "Done" shows in the error colour with the
    // standard icon, so that a failure is seen at a glance.
    const bool failed = progress.state == JobProgress::State::Failed;
    QPalette textPalette = palette();
    if (failed)
        textPalette.setColor(QPalette::WindowText, kErrorColour);
    text_->setPalette(textPalette);
    // The icon goes before the words where both fit; the words come first.
    const int iconSize = text_->fontMetrics().height();
    const int stopWidth = stop_->isHidden() ? 0 : stop_->sizeHint().width() + 3;
    const int room = contentsRect().width() - 4 - stopWidth;
    const bool withIcon = failed && text_->fontMetrics().horizontalAdvance(Utf8(progress.result)) + iconSize + 3 <= room;
    if (withIcon)
        icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSize, iconSize));
    icon_->setVisible(withIcon);

    const int width = room - (withIcon ? iconSize + 3 : 0);
    const int textHeight = height() - (running ? kBarHeight : 0);
    const size_t lineCount = static_cast<size_t>(std::max(1, textHeight / std::max(1, text_->fontMetrics().lineSpacing())));
    text_->setText(Fitted(ShortProgress(progress), text_->fontMetrics(), std::max(width, 10), lineCount));
    const QString detail = Utf8(ProgressDetail(jobName_, progress));
    setToolTip(detail);
    setAccessibleDescription(detail);
    bar_->setAccessibleDescription(detail);
    // The text's name is what a screen reader announces of it: it changes,
    // and is told, with the phase and at the end, never with the figures.
    const QString said = Utf8(Announcement(jobName_, progress));
    if (text_->accessibleName() != said)
        text_->setAccessibleName(said);
}

} // namespace qm
