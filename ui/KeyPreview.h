#pragma once
// Key preview: the window sees every key before the focused control, then
// lets it go on. An application-wide event filter, acting once per key
// press: at its first receiver (the focus widget, or the window when nothing
// has focus), not again while the event travels up to the parents.
//
// A key acts once per physical press. Qt's repeat flag alone does not tell:
// with the accessibility bridge on, about half of a held key's repeats come
// as fresh presses. So a key counts as down from its press to a release that
// is not a repeat's, and a press stamped with the time of the key's last
// release is the second half of a repeat.
#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>

namespace qm {

// Virtual-key codes, as the key handlers take them.
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;

class KeyPreview : public QObject {
public:
    // What the window does with a key: a virtual-key code first, then the
    // key's character when it has one.
    struct Keys {
        std::function<void(int virtualKey)> down;
        std::function<void(char key)> press;
    };
    KeyPreview(QWidget* window, Keys keys);
    // Any window with HandleKeyDown(int) and HandleKeyPress(char).
    template <class Window>
    explicit KeyPreview(Window* window)
        : KeyPreview(window, Keys{[window](int k) { window->HandleKeyDown(k); },
                                  [window](char k) { window->HandleKeyPress(k); }})
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // True when the press is a physical one; keeps the key's state.
    bool FreshPress(int key, bool autoRepeat, quint64 timestamp);
    void Released(int key, bool autoRepeat, quint64 timestamp);
    // A release that happened while another window had the keyboard.
    void ForgetKeys() { down_.clear(); }

private:
    QWidget* window_;
    Keys keys_;
    QHash<int, bool> down_;
    QHash<int, quint64> lastRelease_;
};

} // namespace qm
