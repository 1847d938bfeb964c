#pragma once
// The window's drop-down lists to assistive technology: named by their
// caption, their items pickable by an action.
#include <QAccessible>

class QComboBox;
class QRect;

namespace qm {

void InstallComboListAccessibility();

// Where an item of a drop-down list is on the screen: its own row while the
// list is open (as Qt's own list view tells it), the closed box otherwise.
QRect ComboItemRect(const QComboBox* combo, int index);
// Marks an item out of sight as a screen reader needs it: invisible while its
// box is not shown (on a page behind another), offscreen while the open list
// has it scrolled away.
void AddComboItemSight(const QComboBox* combo, int index, QAccessible::State& state);

} // namespace qm
