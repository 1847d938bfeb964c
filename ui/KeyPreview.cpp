#include "ui/KeyPreview.h"

#include "ui/Application.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace qm {

KeyPreview::KeyPreview(QWidget* window, Keys keys) : QObject(window), window_(window), keys_(std::move(keys)) {}

namespace {

int VirtualKey(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    default: return e.key() & 0xFFFF;
    }
}

} // namespace

bool KeyPreview::FreshPress(int key, bool autoRepeat, quint64 timestamp)
{
    const auto released = lastRelease_.constFind(key);
    const bool repeat = autoRepeat || down_.value(key) ||
                        (released != lastRelease_.cend() && timestamp != 0 && *released == timestamp);
    down_[key] = true;
    return !repeat;
}

void KeyPreview::Released(int key, bool autoRepeat, quint64 timestamp)
{
    if (autoRepeat)
        return;
    down_.remove(key);
    lastRelease_[key] = timestamp;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate && watched == window_) {
        ForgetKeys();
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    QWidget* focus = QApplication::focusWidget();
    const bool firstReceiver = focus && focus->window() == window_ ? widget == focus : widget == window_;
    if (!firstReceiver)
        return false;

    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        Released(key->key(), key->isAutoRepeat(), key->timestamp());
        return false;
    }
    // Only a fresh press counts: a held Escape would kill the tool in the
    // middle of its clean stop, a held digit would answer a prompt twice.
    if (!FreshPress(key->key(), key->isAutoRepeat(), key->timestamp()))
        return false;
    Guarded([&] {
        keys_.down(VirtualKey(*key));
        const QByteArray text = key->text().toLatin1();
        if (text.size() == 1)
            keys_.press(text[0]);
    });
    return false;
}

} // namespace qm
