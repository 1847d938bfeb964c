// The main window is a frame to assistive technology: a plain top-level
// widget would be read as a filler.
#include "ui/ComboListAccessible.h"
#include "ui/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qm {
namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qm::MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void MainWindow::InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        InstallComboListAccessibility();
        return true;
    }();
    (void)installed;
}

} // namespace qm
