// The window's controls, built from one table: names, places (96 dpi
// pixels, relative to the parent), captions, items, initial values, limits
// and focus order.
#include "ui/ConsolePane.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TForm1Layout.h"

#include "commands/JobSettings.h"
#include "ui/TUpDown.h"
#include "ui/OwnImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <set>
#include <string>

// The icon lives in this library's resources, which a static library must
// register itself.
static void InitResources() { Q_INIT_RESOURCE(quillmoor); }

namespace qm {

const char* const TForm1::kHomepage = "https://quillmoor.example.org/";
const char* const TForm1::kCdrdaoHomepage = "https://cdrdao.sourceforge.net/";

namespace {

using K = ControlKind;

QStringList AboutText()
{
    return {
        "Quillmoor is a Graphical User Interface for CDRDAO.",
        "",
        "Free software under the GNU GPL, version 2 or later.",
        "Copyright (C) the Quillmoor developers.",
        "",
        "You can visit Quillmoor Home Page at",
        TForm1::kHomepage,
        "",
        "You can visit CDRDAO Home Page at",
        TForm1::kCdrdaoHomepage,
    };
}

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
    case K::EnhCombo: return new TEnhComboBox(parent);
    case K::CheckCombo: return new TCheckComboBox(parent);
    case K::UpDown: return nullptr; // needs its edit: built by the caller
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
    case K::EnhCombo: {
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
        auto* combo = static_cast<TCheckComboBox*>(w);
        combo->SetCaption(QString::fromLatin1(row.text));
        if (row.maxVisibleItems > 0)
            combo->setMaxVisibleItems(row.maxVisibleItems);
        break;
    }
    case K::UpDown: w->setFocusPolicy(Qt::NoFocus); break;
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
    if (access.accessibleName && (row.kind == K::Combo || row.kind == K::EnhCombo))
        if (QLineEdit* typed = static_cast<QComboBox*>(w)->lineEdit())
            typed->setAccessibleName(QString::fromLatin1(access.accessibleName));
    if (access.accessKey && row.kind == K::Button)
        static_cast<QPushButton*>(w)->setText(WithAccessKey(QString::fromLatin1(row.text), access.accessKey));
}

template <class W>
void Bind(W*& member, const QHash<QString, QWidget*>& built, const char* name)
{
    member = dynamic_cast<W*>(built.value(QString::fromLatin1(name)));
    Q_ASSERT_X(member, name, "control missing from the layout table or of another kind");
}

} // namespace

// A member and the name of its row are one word: they cannot differ.
#define QM_BIND(member) Bind(member, rowsBuilt_.byName, #member)

bool TakesTabFocus(ControlKind kind)
{
    switch (kind) {
    case K::Tabs:
    case K::Console:
    case K::Edit:
    case K::Button:
    case K::Check:
    case K::Combo:
    case K::EnhCombo:
    case K::CheckCombo:
    case K::List:
    case K::Memo: return true;
    case K::Page:
    case K::Label:
    case K::UpDown:
    case K::Group:
    case K::Image: return false;
    }
    return false;
}

const std::vector<ControlRow>& FormLayoutRows()
{
    static const std::vector<ControlRow> rows = {
        {"PageControl1", K::Tabs, "Form1", {0, 0, 545, 209}},
        {"TabSheet1", K::Page, "PageControl1", {}, "Read"},
        {"TabSheet2", K::Page, "PageControl1", {}, "Write"},
        {"TabSheet3", K::Page, "PageControl1", {}, "Copy"},
        {"TabSheet4", K::Page, "PageControl1", {}, "Settings"},
        {"TabSheet7", K::Page, "PageControl1", {}, "CDDB"},
        {"TabSheet6", K::Page, "PageControl1", {}, "Tools"},
        {"TabSheet8", K::Page, "PageControl1", {}, "TOC Tools"},
        {"TabSheet5", K::Page, "PageControl1", {}, "About"},
        {"Memo1", K::Console, "Form1", {0, 216, 545, 129}},
        // Read
        {"Label5", K::Label, "TabSheet1", {16, 26, 68, 13}, "Save TOC As ", 0, "ReadCueEdit"},
        {"ReadCueEdit", K::Edit, "TabSheet1", {88, 24, 273, 21}},
        {"Button1", K::Button, "TabSheet1", {384, 24, 75, 25}, "Save As"},
        {"Label8", K::Label, "TabSheet1", {16, 66, 61, 13}, "Save BIN As", 0, "ReadBinEdit"},
        {"ReadBinEdit", K::Edit, "TabSheet1", {88, 64, 273, 21}},
        {"Button6", K::Button, "TabSheet1", {384, 64, 75, 25}, "Save As"},
        {"Button2", K::Button, "TabSheet1", {384, 128, 75, 25}, "Go!"},
        {"CheckBox13", K::Check, "TabSheet1", {160, 128, 97, 17}, "Select Session"},
        {"Edit1", K::Edit, "TabSheet1", {280, 128, 25, 21}, defaults::kSession, kReadOnly | kDisabled},
        {"UpDown1", K::UpDown, "TabSheet1", {305, 128, 15, 21}, "", kDisabled, "Edit1", {}, 0, 0, 100, defaults::kSessionNumber},
        {"CheckBox4", K::Check, "TabSheet1", {16, 144, 120, 17}, "RAW Read"},
        {"CheckBox11", K::Check, "TabSheet1", {16, 160, 120, 17}, "Create TOC only"},
        {"CheckBox12", K::Check, "TabSheet1", {160, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
        // Write
        {"Label6", K::Label, "TabSheet2", {16, 26, 86, 13}, "Write Image From ", 0, "WriteCueEdit"},
        {"WriteCueEdit", K::Edit, "TabSheet2", {112, 24, 249, 21}},
        {"Button3", K::Button, "TabSheet2", {384, 24, 75, 25}, "Open"},
        {"Button4", K::Button, "TabSheet2", {384, 64, 75, 25}, "Go!"},
        {"Button15", K::Button, "TabSheet2", {384, 104, 75, 25}, "Add CDDB"},
        {"BitBtn1", K::Button, "TabSheet2", {120, 64, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"Button16", K::Button, "TabSheet2", {384, 144, 75, 25}, "Check TOC"},
        // Copy; the TOC row of the kept image is never shown.
        {"Button5", K::Button, "TabSheet3", {384, 128, 75, 25}, "Go!"},
        {"CheckBox6", K::Check, "TabSheet3", {16, 144, 97, 17}, "On The Fly"},
        {"CheckBox5", K::Check, "TabSheet3", {16, 160, 97, 17}, "Keep Image"},
        {"CheckBox14", K::Check, "TabSheet3", {152, 136, 97, 17}, "Select Session"},
        {"Edit2", K::Edit, "TabSheet3", {280, 136, 25, 21}, defaults::kSession, kDisabled},
        {"UpDown2", K::UpDown, "TabSheet3", {305, 136, 15, 21}, "", kDisabled, "Edit2", {}, 0, 0, 100, defaults::kSessionNumber},
        {"CheckBox15", K::Check, "TabSheet3", {152, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
        {"GroupBox3", K::Group, "TabSheet3", {8, 10, 473, 91}, "", kHidden},
        {"Label1", K::Label, "GroupBox3", {8, 16, 65, 13}, "Save TOC As", kHidden},
        {"Edit3", K::Edit, "GroupBox3", {80, 14, 273, 21}, "", kHidden},
        {"Button10", K::Button, "GroupBox3", {376, 14, 75, 25}, "Save As", kHidden},
        {"Label2", K::Label, "GroupBox3", {8, 56, 61, 13}, "Save BIN As", 0, "Edit4"},
        {"Edit4", K::Edit, "GroupBox3", {80, 54, 273, 21}},
        {"Button11", K::Button, "GroupBox3", {376, 54, 75, 25}, "Save As"},
        // Settings
        {"CheckBox1", K::Check, "TabSheet4", {8, 128, 105, 17}, "Simulate"},
        {"CheckBox7", K::Check, "TabSheet4", {8, 144, 105, 17}, "Overburn"},
        {"CheckBox2", K::Check, "TabSheet4", {8, 160, 105, 17}, "Eject after writing"},
        {"CheckBox3", K::Check, "TabSheet4", {144, 128, 120, 17}, "Leave session open"},
        {"CheckBox10", K::Check, "TabSheet4", {144, 144, 120, 17}, "Keep log file"},
        {"CheckBox16", K::Check, "TabSheet4", {144, 160, 120, 17}, "Sticky settings"},
        {"CheckBox17", K::Check, "TabSheet4", {296, 128, 120, 17}, "Retrieve CDDB data"},
        {"Label10", K::Label, "TabSheet4", {296, 156, 72, 13}, "Paranoia Mode", 0, "ComboBox2"},
        {"ComboBox2", K::Combo, "TabSheet4", {376, 152, 49, 21}, defaults::kParanoiaMode, 0, nullptr, {"0", "1", "2", "3"}},
        {"GroupBox1", K::Group, "TabSheet4", {8, 0, 521, 41}, "Reader"},
        {"GroupBox2", K::Group, "TabSheet4", {8, 48, 521, 73}, "Writer"},
        {"ComboBox3", K::EnhCombo, "GroupBox1", {8, 16, 145, 21}},
        {"CheckBox8", K::Check, "GroupBox1", {168, 16, 50, 17}, "RAW"},
        {"CheckComboBox1", K::CheckCombo, "GroupBox1", {232, 16, 153, 22}, "Additional Reader Options", 0, nullptr,
         {}, 0, 0, 0, 0, 12},
        {"ComboBox4", K::EnhCombo, "GroupBox2", {8, 16, 145, 21}},
        {"CheckBox9", K::Check, "GroupBox2", {168, 16, 50, 17}, "RAW"},
        {"Label3", K::Label, "GroupBox2", {248, 20, 31, 13}, "Speed", 0, "ComboBox1"},
        {"ComboBox1", K::Combo, "GroupBox2", {288, 16, 57, 21}, defaults::kSpeed, 0, nullptr,
         {"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}},
        {"CheckComboBox2", K::CheckCombo, "GroupBox2", {8, 44, 145, 22}, "Additional Writer Options", 0, nullptr, {},
         0, 0, 0, 0, 8},
        {"Label4", K::Label, "GroupBox2", {408, 20, 33, 13}, "Buffers", 0, "Edit8"},
        {"Edit8", K::Edit, "GroupBox2", {448, 16, 33, 21}, defaults::kBuffers, 0, nullptr, {}, 3},
        {"UpDown4", K::UpDown, "GroupBox2", {481, 16, 15, 21}, "", 0, "Edit8", {}, 0, 0, 512, defaults::kBuffersNumber},
        // CDDB; the timeout comes last in focus, after the folder.
        {"Edit7", K::Edit, "TabSheet7", {16, 16, 161, 21}},
        {"Button13", K::Button, "TabSheet7", {200, 16, 75, 25}, "Add"},
        {"ListBox1", K::List, "TabSheet7", {16, 48, 161, 121}},
        {"Button14", K::Button, "TabSheet7", {200, 48, 75, 25}, "Remove"},
        {"Label12", K::Label, "TabSheet7", {320, 124, 75, 13}, "CDDB Directory", 0, "Edit6"},
        {"Edit6", K::Edit, "TabSheet7", {408, 120, 121, 21}, "", kReadOnly},
        {"Button12", K::Button, "TabSheet7", {456, 152, 75, 25}, "Folder"},
        {"Label11", K::Label, "TabSheet7", {328, 96, 67, 13}, "CDDB timeout", 0, "Edit5"},
        {"Edit5", K::Edit, "TabSheet7", {408, 92, 33, 21}, defaults::kCddbTimeout, 0, nullptr, {}, 3},
        {"UpDown3", K::UpDown, "TabSheet7", {441, 92, 15, 21}, "", 0, "Edit5", {}, 0, 0, 999, defaults::kCddbTimeoutNumber},
        // Tools
        {"Button7", K::Button, "TabSheet6", {16, 24, 89, 25}, "Scan for devices"},
        {"Button8", K::Button, "TabSheet6", {16, 64, 89, 25}, "Medium Info"},
        {"Button9", K::Button, "TabSheet6", {16, 104, 89, 25}, "View Log File"},
        // The writer's care, beside the designed buttons.
        {"DriveCareBox", K::Group, "TabSheet6", {128, 16, 401, 113}, "Writer"},
        {"BlankModeLabel", K::Label, "DriveCareBox", {12, 28, 64, 13}, "Blank mode", 0, "BlankModeBox"},
        {"BlankModeBox", K::Combo, "DriveCareBox", {80, 24, 81, 21}, "Minimal", 0, nullptr, {"Minimal", "Full"}},
        {"BlankButton", K::Button, "DriveCareBox", {176, 22, 97, 25}, "Blank CD-RW"},
        {"UnlockButton", K::Button, "DriveCareBox", {12, 64, 89, 25}, "Unlock"},
        {"EjectButton", K::Button, "DriveCareBox", {112, 64, 89, 25}, "Eject"},
        // TOC Tools
        {"Label13", K::Label, "TabSheet8", {16, 16, 54, 13}, "TOC to use", 0, "TOCToolsEdit"},
        {"TOCToolsEdit", K::Edit, "TabSheet8", {80, 16, 193, 21}},
        {"Button17", K::Button, "TabSheet8", {288, 16, 75, 25}, "Open"},
        {"Button18", K::Button, "TabSheet8", {376, 16, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"GroupBox4", K::Group, "TabSheet8", {8, 48, 521, 49}, "Convert to CUE"},
        {"GroupBox5", K::Group, "TabSheet8", {8, 104, 521, 73}, "Convert to MP3"},
        {"Label14", K::Label, "GroupBox4", {8, 24, 65, 13}, "Save CUE As", 0, "Edit9"},
        {"Edit9", K::Edit, "GroupBox4", {80, 20, 249, 21}},
        {"Button19", K::Button, "GroupBox4", {344, 18, 75, 25}, "Save As"},
        {"Button20", K::Button, "GroupBox4", {432, 18, 75, 25}, "Go!"},
        {"Label15", K::Label, "GroupBox5", {8, 24, 76, 13}, "Target Directory", 0, "Edit10"},
        {"Edit10", K::Edit, "GroupBox5", {96, 20, 233, 21}},
        {"Button22", K::Button, "GroupBox5", {344, 18, 75, 25}, "Set"},
        {"Button21", K::Button, "GroupBox5", {432, 18, 75, 25}, "Go!"},
        {"Label16", K::Label, "GroupBox5", {8, 48, 30, 13}, "Bitrate", 0, "ComboBox5"},
        {"ComboBox5", K::Combo, "GroupBox5", {48, 44, 65, 21}, defaults::kBitrate, kEditable, nullptr,
         {"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"}},
        {"CheckBox18", K::Check, "GroupBox5", {176, 48, 193, 17}, "Append Subdirectory With CD Title"},
        // About
        {"Image1", K::Image, "TabSheet5", {56, 40, 33, 33}, "", 0, nullptr, {}, 0, 0, 0, 0, 0, TForm1::kHomepage},
        {"Memo2", K::Memo, "TabSheet5", {136, 8, 273, 157}, "", kReadOnly},
    };
    return rows;
}

void TForm1::BuildWindowInSight()
{
    InitResources();
    setObjectName("Form1");
    setWindowTitle(" Quillmoor beta 5");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    rowsBuilt_.scale = LayoutScale(QApplication::font());
    setFixedSize(Scaled(QRect(0, 0, 550, 351), rowsBuilt_.scale).size());
    move(194, 110);
    // Before any control exists, so that each is made in its font once.
    FitFont();
    rowsBuilt_.byName.insert(objectName(), this);
    BuildRows(RowsInSightAtStart());
    QM_BIND(PageControl1);
    QM_BIND(Memo1);
}

void TForm1::BuildRows(size_t end)
{
    const std::vector<ControlRow>& rows = FormLayoutRows();
    RowsBuilt& b = rowsBuilt_;
    for (; b.next < std::min(end, rows.size()); ++b.next) {
        const ControlRow& row = rows[b.next];
        const QString name = QString::fromLatin1(row.name);
        QWidget* parent = b.byName.value(QString::fromLatin1(row.parent));
        Q_ASSERT_X(parent, row.name, "parent listed after its child");
        QWidget* w = row.kind == K::UpDown
                         ? new TUpDown(parent, qobject_cast<QLineEdit*>(b.byName.value(QString::fromLatin1(row.link))),
                                       row.min, row.max, row.position)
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
        QWidget* page = row.kind == K::Page ? w : b.pageOf.value(QString::fromLatin1(row.parent), this);
        b.pageOf.insert(name, page);
        if (TakesTabFocus(row.kind)) {
            if (QWidget* previous = b.lastFocusIn.value(page))
                QWidget::setTabOrder(previous, w);
            b.lastFocusIn.insert(page, w);
        }
    }
}

void TForm1::FinishWindow()
{
    // Tab goes from the tabs through the page in sight to the pane: the pane
    // follows the last control that takes focus.
    QWidget* last = previousInFocusChain();
    while (last != this && last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    QWidget::setTabOrder(last, Memo1);

    for (const ControlRow& row : FormLayoutRows())
        if (row.kind == K::Label && row.link)
            static_cast<QLabel*>(rowsBuilt_.byName.value(QString::fromLatin1(row.name)))
                ->setBuddy(rowsBuilt_.byName.value(QString::fromLatin1(row.link)));

    // The tabs and the pane were bound with the rows in sight.
    QM_BIND(TabSheet1);
    QM_BIND(TabSheet2);
    QM_BIND(TabSheet3);
    QM_BIND(TabSheet4);
    QM_BIND(TabSheet5);
    QM_BIND(TabSheet6);
    QM_BIND(TabSheet7);
    QM_BIND(TabSheet8);
    QM_BIND(Label5);
    QM_BIND(ReadCueEdit);
    QM_BIND(Button1);
    QM_BIND(Label8);
    QM_BIND(ReadBinEdit);
    QM_BIND(Button6);
    QM_BIND(Button2);
    QM_BIND(CheckBox13);
    QM_BIND(Edit1);
    QM_BIND(UpDown1);
    QM_BIND(CheckBox4);
    QM_BIND(CheckBox11);
    QM_BIND(CheckBox12);
    QM_BIND(Label6);
    QM_BIND(WriteCueEdit);
    QM_BIND(Button3);
    QM_BIND(Button4);
    QM_BIND(Button15);
    QM_BIND(BitBtn1);
    QM_BIND(Button16);
    QM_BIND(Button5);
    QM_BIND(CheckBox6);
    QM_BIND(CheckBox5);
    QM_BIND(CheckBox14);
    QM_BIND(Edit2);
    QM_BIND(UpDown2);
    QM_BIND(CheckBox15);
    QM_BIND(GroupBox3);
    QM_BIND(Label1);
    QM_BIND(Edit3);
    QM_BIND(Button10);
    QM_BIND(Label2);
    QM_BIND(Edit4);
    QM_BIND(Button11);
    QM_BIND(CheckBox1);
    QM_BIND(CheckBox7);
    QM_BIND(CheckBox2);
    QM_BIND(CheckBox3);
    QM_BIND(CheckBox10);
    QM_BIND(CheckBox16);
    QM_BIND(CheckBox17);
    QM_BIND(Label10);
    QM_BIND(ComboBox2);
    QM_BIND(GroupBox1);
    QM_BIND(GroupBox2);
    QM_BIND(ComboBox3);
    QM_BIND(CheckBox8);
    QM_BIND(CheckComboBox1);
    QM_BIND(ComboBox4);
    QM_BIND(CheckBox9);
    QM_BIND(Label3);
    QM_BIND(ComboBox1);
    QM_BIND(CheckComboBox2);
    QM_BIND(Label4);
    QM_BIND(Edit8);
    QM_BIND(UpDown4);
    QM_BIND(Edit7);
    QM_BIND(Button13);
    QM_BIND(ListBox1);
    QM_BIND(Button14);
    QM_BIND(Label11);
    QM_BIND(Edit5);
    QM_BIND(UpDown3);
    QM_BIND(Label12);
    QM_BIND(Edit6);
    QM_BIND(Button12);
    QM_BIND(Button7);
    QM_BIND(Button8);
    QM_BIND(Button9);
    QM_BIND(DriveCareBox);
    QM_BIND(BlankModeBox);
    QM_BIND(BlankButton);
    QM_BIND(UnlockButton);
    QM_BIND(EjectButton);
    QM_BIND(Label13);
    QM_BIND(TOCToolsEdit);
    QM_BIND(Button17);
    QM_BIND(Button18);
    QM_BIND(GroupBox4);
    QM_BIND(GroupBox5);
    QM_BIND(Label14);
    QM_BIND(Edit9);
    QM_BIND(Button19);
    QM_BIND(Button20);
    QM_BIND(Label15);
    QM_BIND(Edit10);
    QM_BIND(Button22);
    QM_BIND(Button21);
    QM_BIND(Label16);
    QM_BIND(ComboBox5);
    QM_BIND(CheckBox18);
    QM_BIND(Image1);
    QM_BIND(Memo2);
    Memo2->setPlainText(AboutText().join(QLatin1Char('\n')));
    setWindowIcon(QIcon(OwnImage()));
    rowsBuilt_ = {};
}

size_t RowsInSightAtStart()
{
    // The table lists the window's own rows and the first page's before any
    // other page's.
    const std::vector<ControlRow>& rows = FormLayoutRows();
    std::set<std::string> inSight = {"Form1", "PageControl1", "TabSheet1"};
    size_t n = 0;
    for (; n < rows.size() && inSight.count(rows[n].parent); ++n)
        if (rows[n].kind != K::Page)
            inSight.insert(rows[n].name);
    return n;
}

} // namespace qm
