#pragma once
// Key preview: the window sees every key before the focused control, then
// lets it go on. An application-wide event filter, acting once per key
// press: at its first receiver (the focus widget, or the window when nothing
// has focus), not again while the event travels up to the parents.
#include <QObject>

namespace qm {

class TForm1;

// Virtual-key codes, as the key handlers take them.
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;

class KeyPreview : public QObject {
public:
    explicit KeyPreview(TForm1* form);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1* form_;
};

} // namespace qm
