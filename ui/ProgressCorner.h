#pragma once
// The job's progress at the right end of the tab row: a slim bar and a short
// text, with the full detail as tooltip and accessible description. It hides
// its bar when the job has ended and keeps the result until the next job.
// The text is named by the job and its phase or result, so that a screen
// reader tells each new phase (a name change) and not each new figure.
// While a job runs, a Stop button at its right end stops it, whichever tab
// is in sight.
#include "jobs/ProgressParser.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace qm {

class ProgressCorner : public QWidget {
public:
    explicit ProgressCorner(QWidget* parent);

    void Show(const std::string& jobName, const JobProgress& progress);
    // Takes the free right end of the tab row, covering no tab.
    void PlaceBeside(QTabWidget* tabs);
    // The width the tab widget needs for all its tabs whole with the corner
    // beside them at its narrowest.
    static int RowWidthNeeded(const QTabWidget* tabs);
    // Shows the Stop button (and the corner) while a job runs.
    void SetStoppable(bool stoppable);
    // A click on Stop.
    std::function<void()> Stop;

    QProgressBar* Bar() const { return bar_; }
    QLabel* Text() const { return text_; }
    QToolButton* StopButton() const { return stop_; }

private:
    void Fit();

    QProgressBar* bar_;
    QLabel* text_;
    QLabel* icon_;
    QToolButton* stop_;
    bool shown_ = false; // a job's progress or result is shown
    std::string jobName_;
    JobProgress progress_;
};

} // namespace qm
