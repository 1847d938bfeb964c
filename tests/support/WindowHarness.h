#pragma once
// Helpers for tests that drive the real window offscreen.
#include "commands/NoDriveNotice.h"
#include "support/CommandLine.h"
#include "ui/ConsolePane.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

using Lines = std::vector<std::string>;

inline Lines Pane(const MainWindow& form) { return form.consolePane->Lines().Lines(); }

// "Task completed" is the last line, or the one before a start-up scan's
// notice that it found no drive.
// The current job has completed ("Task completed" and the lines of our own
// after it are in the pane), nothing of it runs any more, and a followed
// job's run has told its result (the jobs after it have run).
inline bool Completed(MainWindow& form)
{
    const Job* job = form.Jobs.Current();
    return job && job->Completed() && form.Jobs.Idle() && !form.RunUnderWay();
}

inline bool PaneHas(const MainWindow& form, const std::string& text)
{
    for (const auto& l : Pane(form))
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// Waits (on the event loop, bounded) for the running job to complete.
// A test's command line, split once into the job's words.
inline Command Words(const std::string& line)
{
    Command c;
    for (const std::string& w : SplitCommandLine(line))
        c.Add(w);
    return c;
}

// A tool run as the window runs a planned job, with a name of a job's.
inline JobLaunch ToolRun(const Command& command, const std::string& name = "Checking TOC structure",
                         OutputFold fold = OutputFold::Plain)
{
    JobLaunch launch;
    launch.name = name;
    launch.banner = BannerOf(name);
    launch.command = command;
    launch.fold = fold;
    return launch;
}
inline JobLaunch ToolRun(OutputFold fold, const std::string& name, const Command& command)
{
    return ToolRun(command, name, fold);
}

inline bool WaitCompleted(MainWindow& form, int limitMs = 60000)
{
    return QTest::qWaitFor([&] { return Completed(form); }, limitMs);
}

// Keys go where a user's would: to the focused control of the window.
inline void Key(MainWindow& form, Qt::Key key, char text = 0)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    if (text)
        QTest::keyClick(target, text);
    else
        QTest::keyClick(target, key);
}

inline std::unique_ptr<MainWindow> ShownForm()
{
    auto form = std::make_unique<MainWindow>();
    form->show();
    form->activateWindow();
    form->consolePane->setFocus();
    return form;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);)
        lines.push_back(l);
    return lines;
}

} // namespace qm::test
