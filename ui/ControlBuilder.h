#pragma once
// Makes controls from rows of the layout table: each named by its row,
// placed at the window's scale within its parent, dressed as its kind and
// row say, described for assistive technology, and chained in focus order
// within its page.
#include "ui/MainWindowLayout.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace qm {

struct BuiltControls {
    double scale = 1; // of the layout, for a large desktop font
    QHash<QString, QWidget*> byName;
    QHash<QString, QWidget*> pageOf;
    QHash<QWidget*, QWidget*> lastFocusIn; // per page, and the window's own
};

// Makes the rows [from, to); every row's parent must be in built.byName by
// then. A page row is made by makePage (else as a plain widget) and added
// as a tab of its parent; focusRoot chains what lies on no page.
void BuildControls(const std::vector<ControlRow>& rows, size_t from, size_t to, BuiltControls& built,
                   QWidget* focusRoot, const std::function<QWidget*(const ControlRow&, QWidget*)>& makePage = {});

// Gives each label of the rows its buddy.
void LinkBuddies(const std::vector<ControlRow>& rows, const QHash<QString, QWidget*>& byName);

// The control of a name, of the wanted kind; asserts that it is.
template <class W>
void TakeControl(W*& member, const QHash<QString, QWidget*>& built, const char* name)
{
    member = dynamic_cast<W*>(built.value(QString::fromLatin1(name)));
    Q_ASSERT_X(member, name, "control missing from the layout table or of another kind");
}

} // namespace qm
