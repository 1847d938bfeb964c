/*
 * Builds a tab's controls once from its layout rows, and binds those that the settings fields
 * name.
 */
#include "ui/pages/Page.h"

#include "commands/SettingsFields.h"

#include <QtGlobal>

namespace qm {

Page::Page(QWidget* parent) : QWidget(parent) {}

void Page::Build(double scale)
{
    if (built_)
        return;
    built_ = true;
    controls_.scale = scale;
    // Registered before BuildControls, so that rows can name the page itself as their parent.
    controls_.byName.insert(objectName(), this);
    controls_.pageOf.insert(objectName(), this);
    BuildControls(Rows(), 0, Rows().size(), controls_, this);
    LinkBuddies(Rows(), controls_.byName);
    Bind();
}

void Page::AddBindings(std::vector<FieldBinding>& bindings) const
{
    if (!built_)
        return;
    for (const SettingsField& field : AllFields()) {
        if (!*field.control)
            continue;
        QWidget* control = controls_.byName.value(QString::fromLatin1(field.control));
        if (!control)
            continue;
        // Called outside the assertion, so the binding is still made when assertions are compiled
        // out.
        const bool bound = BindControl(field, control, bindings);
        Q_ASSERT_X(bound, field.control, "the control cannot show its field");
        (void)bound;
    }
}

} // namespace qm
