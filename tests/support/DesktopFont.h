#pragma once
// A desktop font of a given size while it lives, as a theme would set it;
// the one before comes back after.
#include <QApplication>
#include <QFont>

namespace qm::test {

class DesktopFont {
public:
    explicit DesktopFont(double points) : saved_(QApplication::font())
    {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

} // namespace qm::test
