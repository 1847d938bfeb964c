#pragma once
// The window's drop-down lists to assistive technology: named by their
// caption, their items pickable by an action.
class QComboBox;
class QRect;

namespace qm {

void InstallComboListAccessibility();

// Where an item of a drop-down list is on the screen: its own row while the
// list is open (as Qt's own list view tells it), the closed box otherwise.
QRect ComboItemRect(const QComboBox* combo, int index);

} // namespace qm
