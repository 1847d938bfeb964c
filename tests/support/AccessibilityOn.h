#pragma once
// Accessibility switched on for the life of a scope, as when a screen reader
// is running: QAccessible::setActive only tells observers, and the offscreen
// platform has no bridge that would switch it on, so the platform's own
// switch is used, as Qt's tests do.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace qm {

class AccessibilityOn {
public:
    AccessibilityOn() { Set(true); }
    ~AccessibilityOn() { Set(false); }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;

private:
    static void Set(bool on)
    {
        if (QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility())
            a->setActive(on);
    }
};

} // namespace qm
