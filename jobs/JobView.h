#pragma once
// What a job asks of whoever shows it: the window, or a recorder in tests.
#include "jobs/ConsoleLines.h"

#include <string>

namespace qm {

class IJobView {
public:
    virtual ~IJobView() = default;
    // The tabs are locked while a job runs, so that no second job starts.
    virtual void SetTabsEnabled(bool enabled) = 0;
    // The console pane's lines; PaneChanged shows what changed in them.
    virtual ConsoleLines& Pane() = 0;
    virtual void PaneChanged() = 0;
    // A line of our own (not the tool's): shown whole, wrapped where the
    // pane is narrower.
    virtual void AddNote(const std::string& text)
    {
        Pane().Add(text);
        PaneChanged();
    }
    // A failure that no caller is left to receive: a log write or a handler
    // that failed while the tool runs. Shown with the top-level error rule.
    virtual void ShowError(const std::string& message) = 0;
    // "Keep log file" as it is now, and now as the log writes it.
    virtual bool KeepLog() const = 0;
    virtual std::string StampNow() const = 0;
};

} // namespace qm
