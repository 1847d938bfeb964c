#pragma once
// The application object: the one place where an error that escapes a
// handler ends up, shown in the top-level error display.
#include <QApplication>
#include <functional>

namespace qm {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs a handler; an error escaping it goes to the top-level error display.
void Guarded(const std::function<void()>& handler);

} // namespace qm
