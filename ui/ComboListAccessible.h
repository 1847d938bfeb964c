#pragma once
// The window's drop-down lists to assistive technology: named by their
// caption, their items pickable by an action.
namespace qm {

void InstallComboListAccessibility();

} // namespace qm
