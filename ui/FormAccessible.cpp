// The main window is a frame to assistive technology: a plain top-level
// widget would be read as a filler.
#include "ui/ComboListAccessible.h"
#include "ui/TForm1.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qm {
namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qm::TForm1") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void TForm1::InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        InstallComboListAccessibility();
        return true;
    }();
    (void)installed;
}

} // namespace qm
