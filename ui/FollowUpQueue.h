#pragma once
// The window's side of what follows a write (jobs/AfterWrite.h): it runs
// the chain's steps, launching each job once the last has wholly ended and
// asking its questions in the question strip, and tells the chain's end.
// The tabs stay locked from the write's start to the chain's end.
#include "jobs/AfterWrite.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace qm {

class MainWindow;

class FollowUpQueue : public QObject {
public:
    explicit FollowUpQueue(MainWindow& form);

    // A write, a copy or an audio CD has started: what its plan says
    // follows waits for its end.
    void Begin(const JobLaunch& write);
    // A followed job ended (its result as the corner says it): the chain's
    // next step. Nothing when no chain runs.
    void JobEnded(int exitStatus, bool stopped, const std::string& result);
    // The answer to the chain's question: Continue (the strip, Enter) or
    // Stop (the strip, Escape, closing).
    void Answer(bool goOn);
    // Escape or closing while no job of the chain runs: the chain ends.
    void Stop();
    // Another job was asked for: the chain is over.
    void Abandon();

    bool Running() const { return chain_.has_value(); }
    bool Asking() const { return chain_ && chain_->Asking(); }

    // Once a chain is over: its write's launch, and how it went.
    std::function<void(const JobLaunch& write, const AfterWrite::Outcome& outcome)> Ended;

    // How long a job of the chain waits for the last one's runner to be
    // gone (an unlock, a rescan) before it looks again.
    static constexpr int kIdleRetryMs = 100;

private:
    void Run(AfterWrite::Step step);
    void LaunchWhenIdle(JobLaunch launch, int generation);
    void Finish();

    MainWindow& form_;
    std::optional<AfterWrite> chain_;
    int generation_ = 0; // a launch still on its way from an ended chain is dropped
    bool locked_ = false; // the tabs were locked by the chain
};

} // namespace qm
