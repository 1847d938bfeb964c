#include "ui/pages/Page.h"

namespace qm {

Page::Page(QWidget* parent) : QWidget(parent) {}

void Page::Build(double scale)
{
    if (built_)
        return;
    built_ = true;
    controls_.scale = scale;
    controls_.byName.insert(objectName(), this);
    controls_.pageOf.insert(objectName(), this);
    BuildControls(Rows(), 0, Rows().size(), controls_, this);
    LinkBuddies(Rows(), controls_.byName);
    Bind();
}

} // namespace qm
