// The window's room: the tabs and the pane follow its size, the tab row
// shows every caption whole, and the window stays on its screen.
#include "ui/ConsolePane.h"
#include "ui/MainWindow.h"
#include "ui/ProgressCorner.h"
#include "ui/PromptStrip.h"
#include "ui/WindowRoom.h"

#include <QEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace qm {
namespace {

// Nine tabs and the progress corner share the designed width: each tab
// keeps a little less room around its caption.
class CompactTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::max(value - 6, 8) : value;
    }
};

// A new font, style or caption changes what the tabs need: the tab widget
// is asked to lay them out again, and the window then measures them.
class TabRowWatch : public QObject {
public:
    TabRowWatch(QTabWidget* tabs, std::function<void()> measure) : QObject(tabs), measure_(std::move(measure))
    {
        tabs->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                measure_();
            });
        }
        return false;
    }

private:
    std::function<void()> measure_;
    bool queued_ = false;
};

QRect AvailableRoom(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void MainWindow::KeepTabsWhole()
{
    QTabBar* bar = pageTabs->tabBar();
    auto* compact = new CompactTabs;
    compact->setParent(bar);
    bar->setStyle(compact);
    // Whatever the style prefers: a caption is never cut or shortened; where
    // the screen is too narrow for the whole row, the row scrolls.
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
    new TabRowWatch(pageTabs, [this] { FitToTabs(); });
    FitToTabs();
}

void MainWindow::FitToTabs()
{
    const QSize designed = DesignedWindowSize(built_.scale);
    const int besideTabs = designed.width() - AreasFor(designed, built_.scale).tabs.width();
    int least = std::max(designed.width(), ProgressCorner::RowWidthNeeded(pageTabs) + besideTabs);
    if (const QRect room = AvailableRoom(this); !room.isEmpty())
        least = std::min(least, std::max(designed.width(), room.width() - kFrameAllowanceWidth));
    setMinimumWidth(least);
    if (width() < least)
        resize(least, height());
    LayOutWindow();
}

void MainWindow::LayOutWindow()
{
    if (!pageTabs || !consolePane)
        return;
    const WindowAreas areas = AreasFor(size(), built_.scale);
    pageTabs->setGeometry(areas.tabs);
    consolePane->setGeometry(areas.pane);
    if (ProgressBox)
        ProgressBox->PlaceBeside(pageTabs);
    if (Prompt && Prompt->isVisible()) {
        Prompt->Place(consolePane);
        consolePane->ReserveTop(Prompt->height());
    }
}

void MainWindow::KeepInsideScreen()
{
    const QRect room = AvailableRoom(this);
    const QRect frame = frameGeometry();
    if (room.isEmpty() || room.contains(frame))
        return;
    move(PlacedInside(frame, room) + (pos() - frame.topLeft()));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutWindow();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once placed by the window manager, which may leave a window larger
    // than the room it found partly off the screen.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] { KeepInsideScreen(); });
    }
}

} // namespace qm
