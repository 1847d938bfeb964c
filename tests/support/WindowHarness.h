#pragma once
// Helpers for tests that drive the real window offscreen.
#include "commands/NoDriveNotice.h"
#include "support/CommandLine.h"
#include "ui/ConsolePane.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

using Lines = std::vector<std::string>;

inline Lines Pane(const TForm1& form) { return form.Memo1->Lines().Lines(); }

// "Task completed" is the last line, or the one before a start-up scan's
// notice that it found no drive.
// The current job has completed ("Task completed" and the lines of our own
// after it are in the pane) and nothing of it runs any more.
inline bool Completed(TForm1& form)
{
    const Job* job = form.Jobs.Current();
    return job && job->Completed() && form.Jobs.Idle();
}

inline bool PaneHas(const TForm1& form, const std::string& text)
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

inline bool WaitCompleted(TForm1& form, int limitMs = 60000)
{
    return QTest::qWaitFor([&] { return Completed(form); }, limitMs);
}

// Keys go where a user's would: to the focused control of the window.
inline void Key(TForm1& form, Qt::Key key, char text = 0)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    if (text)
        QTest::keyClick(target, text);
    else
        QTest::keyClick(target, key);
}

inline std::unique_ptr<TForm1> ShownForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    form->Memo1->setFocus();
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
