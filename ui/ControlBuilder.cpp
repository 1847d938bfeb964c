// Controls from rows of the layout table.
#include "ui/ControlBuilder.h"

#include "ui/CheckComboBox.h"
#include "ui/ConsolePane.h"
#include "ui/DriveComboBox.h"
#include "ui/OwnImage.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace qm {
namespace {

using K = ControlKind;

QWidget* Create(const ControlRow& row, QWidget* parent)
{
    const QString text = QString::fromLatin1(row.text);
    switch (row.kind) {
    case K::Tabs: return new QTabWidget(parent);
    case K::Page: return new QWidget(parent);
    case K::Console: return new ConsolePane(parent);
    case K::Label: return new QLabel(text, parent);
    case K::Edit: return new QLineEdit(text, parent);
    case K::Button: return new QPushButton(text, parent);
    case K::Check: return new QCheckBox(text, parent);
    case K::Combo: return new QComboBox(parent);
    case K::DriveCombo: return new DriveComboBox(parent);
    case K::CheckCombo: return new CheckComboBox(parent);
    case K::Arrows: return nullptr; // needs its edit: built by the caller
    case K::Group: return new QGroupBox(text, parent);
    case K::List: return new QListWidget(parent);
    case K::Memo: return new QPlainTextEdit(parent);
    case K::Image: return new QLabel(parent);
    }
    return nullptr;
}

// What the kind alone decides; the row's own values are applied after.
void Dress(const ControlRow& row, QWidget* w)
{
    switch (row.kind) {
    case K::Edit: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (row.maxLength > 0)
            edit->setMaxLength(row.maxLength);
        edit->setReadOnly(row.flags & kReadOnly);
        break;
    }
    case K::Check: w->setLayoutDirection(Qt::RightToLeft); break;
    case K::Combo:
    case K::DriveCombo: {
        auto* combo = static_cast<QComboBox*>(w);
        combo->setEditable(row.flags & kEditable);
        for (const char* item : row.items)
            combo->addItem(QString::fromLatin1(item));
        if (*row.text)
            combo->setCurrentIndex(combo->findText(QString::fromLatin1(row.text)));
        if (row.flags & kEditable)
            combo->setInsertPolicy(QComboBox::NoInsert);
        break;
    }
    case K::CheckCombo: {
        auto* combo = static_cast<CheckComboBox*>(w);
        combo->SetCaption(QString::fromLatin1(row.text));
        if (row.maxVisibleItems > 0)
            combo->setMaxVisibleItems(row.maxVisibleItems);
        break;
    }
    case K::Arrows: w->setFocusPolicy(Qt::NoFocus); break;
    case K::List: {
        auto* list = static_cast<QListWidget*>(w);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        list->setUniformItemSizes(true);
        break;
    }
    case K::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(w);
        memo->setReadOnly(row.flags & kReadOnly);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        break;
    }
    case K::Image: {
        auto* image = static_cast<QLabel*>(w);
        image->setPixmap(OwnImage());
        image->setCursor(Qt::PointingHandCursor);
        break;
    }
    case K::Tabs:
    case K::Page:
    case K::Console:
    case K::Label: // its buddy follows it: linked once all are built
    case K::Button:
    case K::Group: break;
    }
}

// The pane's fixed-pitch font is its own, not the window's.
void ScaleOwnFont(const ControlRow& row, QWidget* w, double scale)
{
    if (row.kind != K::Console)
        return;
    QFont f = w->font();
    f.setPixelSize(qRound(f.pixelSize() * scale));
    w->setFont(f);
}

void Describe(const ControlAccess& access, const ControlRow& row, QWidget* w)
{
    if (access.accessibleName)
        w->setAccessibleName(QString::fromLatin1(access.accessibleName));
    if (access.description)
        w->setAccessibleDescription(QString::fromLatin1(access.description));
    if (access.accessibleName && (row.kind == K::Combo || row.kind == K::DriveCombo))
        if (QLineEdit* typed = static_cast<QComboBox*>(w)->lineEdit())
            typed->setAccessibleName(QString::fromLatin1(access.accessibleName));
    if (access.accessKey && row.kind == K::Button)
        static_cast<QPushButton*>(w)->setText(WithAccessKey(QString::fromLatin1(row.text), access.accessKey));
}

} // namespace

void BuildControls(const std::vector<ControlRow>& rows, size_t from, size_t to, BuiltControls& built,
                   QWidget* focusRoot, const std::function<QWidget*(const ControlRow&, QWidget*)>& makePage)
{
    BuiltControls& b = built;
    for (size_t i = from; i < std::min(to, rows.size()); ++i) {
        const ControlRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        QWidget* parent = b.byName.value(QString::fromLatin1(row.parent));
        Q_ASSERT_X(parent, row.name, "parent listed after its child");
        QWidget* w = row.kind == K::Arrows
                         ? new SpinArrows(parent, qobject_cast<QLineEdit*>(b.byName.value(QString::fromLatin1(row.link))),
                                          row.min, row.max, row.position)
                     : row.kind == K::Page && makePage ? makePage(row, parent)
                                                       : Create(row, parent);
        w->setObjectName(name);
        b.byName.insert(name, w);
        const ControlAccess* access = AccessOf(row.name);
        const char key = access ? access->accessKey : 0;
        if (row.kind == K::Page)
            static_cast<QTabWidget*>(parent)->addTab(w, WithAccessKey(QString::fromLatin1(row.text), key));
        else
            w->setGeometry(b.scale == 1 ? row.place : Scaled(row.place, b.scale));
        Dress(row, w);
        if (b.scale != 1)
            ScaleOwnFont(row, w, b.scale);
        if (access)
            Describe(*access, row, w);
        if (row.toolTip)
            w->setToolTip(QString::fromLatin1(row.toolTip));
        if (row.flags & kHidden)
            w->hide();
        if (row.flags & kDisabled)
            w->setEnabled(false);

        // Focus chains run within each page, and across the window's own two.
        QWidget* page = row.kind == K::Page ? w : b.pageOf.value(QString::fromLatin1(row.parent), focusRoot);
        b.pageOf.insert(name, page);
        if (TakesTabFocus(row.kind)) {
            if (QWidget* previous = b.lastFocusIn.value(page))
                QWidget::setTabOrder(previous, w);
            b.lastFocusIn.insert(page, w);
        }
    }
}

void LinkBuddies(const std::vector<ControlRow>& rows, const QHash<QString, QWidget*>& byName)
{
    for (const ControlRow& row : rows)
        if (row.kind == K::Label && row.link)
            if (auto* label = qobject_cast<QLabel*>(byName.value(QString::fromLatin1(row.name))))
                label->setBuddy(byName.value(QString::fromLatin1(row.link)));
}

} // namespace qm
