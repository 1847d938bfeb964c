// The window's controls, built from one table: names, places (96 dpi
// pixels, relative to the parent), captions, items, initial values, limits
// and focus order.
#include "ui/ConsolePane.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TForm1Layout.h"
#include "ui/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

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
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
    case K::Edit: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (row.maxLength > 0)
            edit->setMaxLength(row.maxLength);
        edit->setReadOnly(row.flags & kReadOnly);
        edit->setAccessibleName(name);
        break;
    }
    case K::Check: w->setLayoutDirection(Qt::RightToLeft); break;
    case K::Combo:
    case K::EnhCombo: {
        auto* combo = static_cast<QComboBox*>(w);
        combo->setEditable(row.flags & kEditable);
        for (const char* item : row.items)
            combo->addItem(QString::fromLatin1(item));
        combo->setAccessibleName(name);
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
    case K::UpDown:
        w->setAccessibleName(name);
        w->setFocusPolicy(Qt::NoFocus);
        break;
    case K::List: {
        auto* list = static_cast<QListWidget*>(w);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        list->setUniformItemSizes(true);
        list->setAccessibleName(name);
        break;
    }
    case K::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(w);
        memo->setReadOnly(row.flags & kReadOnly);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setAccessibleName(name);
        break;
    }
    case K::Console: w->setAccessibleName(name); break;
    case K::Image: {
        auto* image = static_cast<QLabel*>(w);
        image->setPixmap(QPixmap(":/quillmoor.png"));
        image->setAccessibleName("Quillmoor Home Page");
        image->setCursor(Qt::PointingHandCursor);
        break;
    }
    case K::Tabs:
    case K::Page:
    case K::Label: // its buddy follows it: linked once all are built
    case K::Button:
    case K::Group: break;
    }
}

template <class W>
void Bind(W*& member, const QHash<QString, QWidget*>& built, const char* name)
{
    member = dynamic_cast<W*>(built.value(QString::fromLatin1(name)));
    Q_ASSERT_X(member, name, "control missing from the layout table or of another kind");
}

} // namespace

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
        {"Edit1", K::Edit, "TabSheet1", {280, 128, 25, 21}, "1", kReadOnly},
        {"UpDown1", K::UpDown, "TabSheet1", {305, 128, 15, 21}, "", kDisabled, "Edit1", {}, 0, 0, 100, 1},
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
        {"Edit2", K::Edit, "TabSheet3", {280, 136, 25, 21}, "1"},
        {"UpDown2", K::UpDown, "TabSheet3", {305, 136, 15, 21}, "", kDisabled, "Edit2", {}, 0, 0, 100, 1},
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
        {"ComboBox2", K::Combo, "TabSheet4", {376, 152, 49, 21}, "0", 0, nullptr, {"0", "1", "2", "3"}},
        {"GroupBox1", K::Group, "TabSheet4", {8, 0, 521, 41}, "Reader"},
        {"GroupBox2", K::Group, "TabSheet4", {8, 48, 521, 73}, "Writer"},
        {"ComboBox3", K::EnhCombo, "GroupBox1", {8, 16, 145, 21}},
        {"CheckBox8", K::Check, "GroupBox1", {168, 16, 50, 17}, "RAW"},
        {"CheckComboBox1", K::CheckCombo, "GroupBox1", {232, 16, 153, 22}, "Additional Reader Options", 0, nullptr,
         {}, 0, 0, 0, 0, 12},
        {"ComboBox4", K::EnhCombo, "GroupBox2", {8, 16, 145, 21}},
        {"CheckBox9", K::Check, "GroupBox2", {168, 16, 50, 17}, "RAW"},
        {"Label3", K::Label, "GroupBox2", {248, 20, 31, 13}, "Speed", 0, "ComboBox1"},
        {"ComboBox1", K::Combo, "GroupBox2", {288, 16, 57, 21}, "MAX", 0, nullptr,
         {"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}},
        {"CheckComboBox2", K::CheckCombo, "GroupBox2", {8, 44, 145, 22}, "Additional Writer Options", 0, nullptr, {},
         0, 0, 0, 0, 8},
        {"Label4", K::Label, "GroupBox2", {408, 20, 33, 13}, "Buffers", 0, "Edit8"},
        {"Edit8", K::Edit, "GroupBox2", {448, 16, 33, 21}, "64", 0, nullptr, {}, 3},
        {"UpDown4", K::UpDown, "GroupBox2", {481, 16, 15, 21}, "", 0, "Edit8", {}, 0, 0, 512, 64},
        // CDDB; the timeout comes last in focus, after the folder.
        {"Edit7", K::Edit, "TabSheet7", {16, 16, 161, 21}},
        {"Button13", K::Button, "TabSheet7", {200, 16, 75, 25}, "Add"},
        {"ListBox1", K::List, "TabSheet7", {16, 48, 161, 121}},
        {"Button14", K::Button, "TabSheet7", {200, 48, 75, 25}, "Remove"},
        {"Label12", K::Label, "TabSheet7", {320, 124, 75, 13}, "CDDB Directory", 0, "Edit6"},
        {"Edit6", K::Edit, "TabSheet7", {408, 120, 121, 21}, "", kReadOnly},
        {"Button12", K::Button, "TabSheet7", {456, 152, 75, 25}, "Folder"},
        {"Label11", K::Label, "TabSheet7", {328, 96, 67, 13}, "CDDB timeout", 0, "Edit5"},
        {"Edit5", K::Edit, "TabSheet7", {408, 92, 33, 21}, "10", 0, nullptr, {}, 3},
        {"UpDown3", K::UpDown, "TabSheet7", {441, 92, 15, 21}, "", 0, "Edit5", {}, 0, 0, 999, 10},
        // Tools
        {"Button7", K::Button, "TabSheet6", {16, 24, 89, 25}, "Scan for devices"},
        {"Button8", K::Button, "TabSheet6", {16, 64, 89, 25}, "Medium Info"},
        {"Button9", K::Button, "TabSheet6", {16, 104, 89, 25}, "View Log File"},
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
        {"ComboBox5", K::Combo, "GroupBox5", {48, 44, 65, 21}, "128", kEditable, nullptr,
         {"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"}},
        {"CheckBox18", K::Check, "GroupBox5", {176, 48, 193, 17}, "Append Subdirectory With CD Title"},
        // About
        {"Image1", K::Image, "TabSheet5", {56, 40, 33, 33}, "", 0, nullptr, {}, 0, 0, 0, 0, 0, TForm1::kHomepage},
        {"Memo2", K::Memo, "TabSheet5", {136, 8, 273, 157}, "", kReadOnly},
    };
    return rows;
}

void TForm1::BuildWindow()
{
    InitResources();
    setObjectName("Form1");
    setWindowTitle(" Quillmoor beta 5");
    setWindowIcon(QIcon(":/quillmoor.png"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(550, 351);
    move(194, 110);

    QHash<QString, QWidget*> built;
    built.insert(objectName(), this);
    // Focus chains run within each page, and across the window's own two.
    QHash<QWidget*, QWidget*> lastFocusIn;
    QHash<QString, QWidget*> pageOf;
    for (const ControlRow& row : FormLayoutRows()) {
        const QString name = QString::fromLatin1(row.name);
        QWidget* parent = built.value(QString::fromLatin1(row.parent));
        Q_ASSERT_X(parent, row.name, "parent listed after its child");
        QWidget* w = row.kind == K::UpDown
                         ? new TUpDown(parent, qobject_cast<QLineEdit*>(built.value(QString::fromLatin1(row.link))),
                                       row.min, row.max, row.position)
                         : Create(row, parent);
        w->setObjectName(name);
        built.insert(name, w);
        if (row.kind == K::Page)
            static_cast<QTabWidget*>(parent)->addTab(w, QString::fromLatin1(row.text));
        else
            w->setGeometry(row.place);
        Dress(row, w);
        if (row.toolTip)
            w->setToolTip(QString::fromLatin1(row.toolTip));
        if (row.flags & kHidden)
            w->hide();
        if (row.flags & kDisabled)
            w->setEnabled(false);

        QWidget* page = row.kind == K::Page ? w : pageOf.value(QString::fromLatin1(row.parent), this);
        pageOf.insert(name, page);
        if (TakesTabFocus(row.kind)) {
            if (QWidget* previous = lastFocusIn.value(page))
                QWidget::setTabOrder(previous, w);
            lastFocusIn.insert(page, w);
        }
    }
    for (const ControlRow& row : FormLayoutRows())
        if (row.kind == K::Label && row.link)
            static_cast<QLabel*>(built.value(QString::fromLatin1(row.name)))
                ->setBuddy(built.value(QString::fromLatin1(row.link)));

    Bind(PageControl1, built, "PageControl1");
    Bind(Memo1, built, "Memo1");
    Bind(TabSheet1, built, "TabSheet1");
    Bind(TabSheet2, built, "TabSheet2");
    Bind(TabSheet3, built, "TabSheet3");
    Bind(TabSheet4, built, "TabSheet4");
    Bind(TabSheet5, built, "TabSheet5");
    Bind(TabSheet6, built, "TabSheet6");
    Bind(TabSheet7, built, "TabSheet7");
    Bind(TabSheet8, built, "TabSheet8");
    Bind(Label5, built, "Label5");
    Bind(ReadCueEdit, built, "ReadCueEdit");
    Bind(Button1, built, "Button1");
    Bind(Label8, built, "Label8");
    Bind(ReadBinEdit, built, "ReadBinEdit");
    Bind(Button6, built, "Button6");
    Bind(Button2, built, "Button2");
    Bind(CheckBox13, built, "CheckBox13");
    Bind(Edit1, built, "Edit1");
    Bind(UpDown1, built, "UpDown1");
    Bind(CheckBox4, built, "CheckBox4");
    Bind(CheckBox11, built, "CheckBox11");
    Bind(CheckBox12, built, "CheckBox12");
    Bind(Label6, built, "Label6");
    Bind(WriteCueEdit, built, "WriteCueEdit");
    Bind(Button3, built, "Button3");
    Bind(Button4, built, "Button4");
    Bind(Button15, built, "Button15");
    Bind(BitBtn1, built, "BitBtn1");
    Bind(Button16, built, "Button16");
    Bind(Button5, built, "Button5");
    Bind(CheckBox6, built, "CheckBox6");
    Bind(CheckBox5, built, "CheckBox5");
    Bind(CheckBox14, built, "CheckBox14");
    Bind(Edit2, built, "Edit2");
    Bind(UpDown2, built, "UpDown2");
    Bind(CheckBox15, built, "CheckBox15");
    Bind(GroupBox3, built, "GroupBox3");
    Bind(Label1, built, "Label1");
    Bind(Edit3, built, "Edit3");
    Bind(Button10, built, "Button10");
    Bind(Label2, built, "Label2");
    Bind(Edit4, built, "Edit4");
    Bind(Button11, built, "Button11");
    Bind(CheckBox1, built, "CheckBox1");
    Bind(CheckBox7, built, "CheckBox7");
    Bind(CheckBox2, built, "CheckBox2");
    Bind(CheckBox3, built, "CheckBox3");
    Bind(CheckBox10, built, "CheckBox10");
    Bind(CheckBox16, built, "CheckBox16");
    Bind(CheckBox17, built, "CheckBox17");
    Bind(Label10, built, "Label10");
    Bind(ComboBox2, built, "ComboBox2");
    Bind(GroupBox1, built, "GroupBox1");
    Bind(GroupBox2, built, "GroupBox2");
    Bind(ComboBox3, built, "ComboBox3");
    Bind(CheckBox8, built, "CheckBox8");
    Bind(CheckComboBox1, built, "CheckComboBox1");
    Bind(ComboBox4, built, "ComboBox4");
    Bind(CheckBox9, built, "CheckBox9");
    Bind(Label3, built, "Label3");
    Bind(ComboBox1, built, "ComboBox1");
    Bind(CheckComboBox2, built, "CheckComboBox2");
    Bind(Label4, built, "Label4");
    Bind(Edit8, built, "Edit8");
    Bind(UpDown4, built, "UpDown4");
    Bind(Edit7, built, "Edit7");
    Bind(Button13, built, "Button13");
    Bind(ListBox1, built, "ListBox1");
    Bind(Button14, built, "Button14");
    Bind(Label11, built, "Label11");
    Bind(Edit5, built, "Edit5");
    Bind(UpDown3, built, "UpDown3");
    Bind(Label12, built, "Label12");
    Bind(Edit6, built, "Edit6");
    Bind(Button12, built, "Button12");
    Bind(Button7, built, "Button7");
    Bind(Button8, built, "Button8");
    Bind(Button9, built, "Button9");
    Bind(Label13, built, "Label13");
    Bind(TOCToolsEdit, built, "TOCToolsEdit");
    Bind(Button17, built, "Button17");
    Bind(Button18, built, "Button18");
    Bind(GroupBox4, built, "GroupBox4");
    Bind(GroupBox5, built, "GroupBox5");
    Bind(Label14, built, "Label14");
    Bind(Edit9, built, "Edit9");
    Bind(Button19, built, "Button19");
    Bind(Button20, built, "Button20");
    Bind(Label15, built, "Label15");
    Bind(Edit10, built, "Edit10");
    Bind(Button22, built, "Button22");
    Bind(Button21, built, "Button21");
    Bind(Label16, built, "Label16");
    Bind(ComboBox5, built, "ComboBox5");
    Bind(CheckBox18, built, "CheckBox18");
    Bind(Image1, built, "Image1");
    Bind(Memo2, built, "Memo2");
    PageControl1->setCurrentIndex(0);
    Memo2->setPlainText(AboutText().join(QLatin1Char('\n')));

    FitFont();
}

// The places are those of an 8-point bitmap font; desktop fonts are wider.
// Take the largest size, 11 pixels at most, at which every caption shows
// whole in its control. Sizes are tried on the metrics alone, so that the
// window is restyled once.
void TForm1::FitFont()
{
    QFont f = QApplication::font();
    for (int pixels = 11; pixels >= 8; --pixels) {
        f.setPixelSize(pixels);
        if (CaptionsThatDoNotFit(f).isEmpty())
            break;
    }
    setFont(f);
}

QStringList TForm1::CaptionsThatDoNotFit() const { return CaptionsThatDoNotFit(font()); }

QStringList TForm1::CaptionsThatDoNotFit(const QFont& font) const
{
    const QFontMetrics fm(font);
    const int checkBoxExtra =
        style()->pixelMetric(QStyle::PM_IndicatorWidth) + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    QStringList cut;
    for (const QWidget* w : findChildren<QWidget*>()) {
        int needed = 0;
        QString text;
        if (auto* box = qobject_cast<const QCheckBox*>(w)) {
            text = box->text();
            needed = fm.horizontalAdvance(text) + checkBoxExtra;
        } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
            text = button->text();
            needed = fm.horizontalAdvance(text) + 6;
        } else if (auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
            needed = fm.horizontalAdvance(text.trimmed());
        }
        if (!text.isEmpty() && needed > w->width())
            cut << w->objectName();
    }
    return cut;
}

} // namespace qm
