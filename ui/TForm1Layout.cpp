// The window's controls: names, places (96 dpi pixels, relative to the
// parent), captions, items, initial values, limits and focus order.
#include "ui/ConsolePane.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QGroupBox>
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

template <class W>
W* Place(W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    return Place(new QLabel(QString::fromLatin1(caption), parent), name, x, y, w, h);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int h, const char* text = "",
                    int maxLength = 0, bool readOnly = false)
{
    auto* edit = Place(new QLineEdit(QString::fromLatin1(text), parent), name, x, y, w, h);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    edit->setAccessibleName(QString::fromLatin1(name));
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    return Place(new QPushButton(QString::fromLatin1(caption), parent), name, x, y, w, h);
}

// Every check box of this window shows its caption left of its box.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* box = Place(new QCheckBox(QString::fromLatin1(caption), parent), name, x, y, w, h);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QComboBox* MakeCombo(QComboBox* combo, const char* name, int x, int y, int w, int h, const QStringList& items,
                     bool editable)
{
    Place(combo, name, x, y, w, h);
    combo->setEditable(editable);
    combo->addItems(items);
    combo->setAccessibleName(QString::fromLatin1(name));
    return combo;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    return Place(new QGroupBox(QString::fromLatin1(caption), parent), name, x, y, w, h);
}

TUpDown* MakeUpDown(QWidget* parent, const char* name, QLineEdit* edit, int min, int max, int position, int x,
                    int y, int w, int h)
{
    auto* upDown = Place(new TUpDown(parent, edit, min, max, position), name, x, y, w, h);
    upDown->setAccessibleName(QString::fromLatin1(name));
    return upDown;
}

void TabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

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

} // namespace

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

    PageControl1 = Place(new QTabWidget(this), "PageControl1", 0, 0, 545, 209);
    struct Page {
        QWidget** field;
        const char* name;
        const char* caption;
    };
    const Page pages[] = {
        {&TabSheet1, "TabSheet1", "Read"},      {&TabSheet2, "TabSheet2", "Write"},
        {&TabSheet3, "TabSheet3", "Copy"},      {&TabSheet4, "TabSheet4", "Settings"},
        {&TabSheet7, "TabSheet7", "CDDB"},      {&TabSheet6, "TabSheet6", "Tools"},
        {&TabSheet8, "TabSheet8", "TOC Tools"}, {&TabSheet5, "TabSheet5", "About"},
    };
    for (const Page& page : pages) {
        *page.field = new QWidget(PageControl1);
        (*page.field)->setObjectName(page.name);
        PageControl1->addTab(*page.field, QString::fromLatin1(page.caption));
    }
    PageControl1->setCurrentIndex(0);

    Memo1 = Place(new ConsolePane(this), "Memo1", 0, 216, 545, 129);
    Memo1->setAccessibleName("Memo1");
    TabOrder({PageControl1, Memo1});

    // Read
    QWidget* p = TabSheet1;
    Label5 = MakeLabel(p, "Label5", "Save TOC As ", 16, 26, 68, 13);
    ReadCueEdit = MakeEdit(p, "ReadCueEdit", 88, 24, 273, 21);
    Button1 = MakeButton(p, "Button1", "Save As", 384, 24, 75, 25);
    Label8 = MakeLabel(p, "Label8", "Save BIN As", 16, 66, 61, 13);
    ReadBinEdit = MakeEdit(p, "ReadBinEdit", 88, 64, 273, 21);
    Button6 = MakeButton(p, "Button6", "Save As", 384, 64, 75, 25);
    Button2 = MakeButton(p, "Button2", "Go!", 384, 128, 75, 25);
    CheckBox13 = MakeCheckBox(p, "CheckBox13", "Select Session", 160, 128, 97, 17);
    Edit1 = MakeEdit(p, "Edit1", 280, 128, 25, 21, "1", 0, true);
    UpDown1 = MakeUpDown(p, "UpDown1", Edit1, 0, 100, 1, 305, 128, 15, 21);
    UpDown1->setEnabled(false);
    CheckBox4 = MakeCheckBox(p, "CheckBox4", "RAW Read", 16, 144, 120, 17);
    CheckBox11 = MakeCheckBox(p, "CheckBox11", "Create TOC only", 16, 160, 120, 17);
    CheckBox12 = MakeCheckBox(p, "CheckBox12", "Do not extract pre-gaps and indexes", 160, 160, 200, 17);
    Label5->setBuddy(ReadCueEdit);
    Label8->setBuddy(ReadBinEdit);
    TabOrder({ReadCueEdit, Button1, ReadBinEdit, Button6, Button2, CheckBox13, Edit1, CheckBox4, CheckBox11,
              CheckBox12});

    // Write
    p = TabSheet2;
    Label6 = MakeLabel(p, "Label6", "Write Image From ", 16, 26, 86, 13);
    WriteCueEdit = MakeEdit(p, "WriteCueEdit", 112, 24, 249, 21);
    Button3 = MakeButton(p, "Button3", "Open", 384, 24, 75, 25);
    Button4 = MakeButton(p, "Button4", "Go!", 384, 64, 75, 25);
    Button15 = MakeButton(p, "Button15", "Add CDDB", 384, 104, 75, 25);
    BitBtn1 = MakeButton(p, "BitBtn1", "Get From Read", 120, 64, 89, 25);
    BitBtn1->setToolTip("Get From Read Tab");
    Button16 = MakeButton(p, "Button16", "Check TOC", 384, 144, 75, 25);
    Label6->setBuddy(WriteCueEdit);
    TabOrder({WriteCueEdit, Button3, Button4, Button15, BitBtn1, Button16});

    // Copy
    p = TabSheet3;
    Button5 = MakeButton(p, "Button5", "Go!", 384, 128, 75, 25);
    CheckBox6 = MakeCheckBox(p, "CheckBox6", "On The Fly", 16, 144, 97, 17);
    CheckBox5 = MakeCheckBox(p, "CheckBox5", "Keep Image", 16, 160, 97, 17);
    CheckBox14 = MakeCheckBox(p, "CheckBox14", "Select Session", 152, 136, 97, 17);
    Edit2 = MakeEdit(p, "Edit2", 280, 136, 25, 21, "1");
    UpDown2 = MakeUpDown(p, "UpDown2", Edit2, 0, 100, 1, 305, 136, 15, 21);
    UpDown2->setEnabled(false);
    CheckBox15 = MakeCheckBox(p, "CheckBox15", "Do not extract pre-gaps and indexes", 152, 160, 200, 17);
    GroupBox3 = MakeGroup(p, "GroupBox3", "", 8, 10, 473, 91);
    Label1 = MakeLabel(GroupBox3, "Label1", "Save TOC As", 8, 16, 65, 13);
    Edit3 = MakeEdit(GroupBox3, "Edit3", 80, 14, 273, 21);
    Button10 = MakeButton(GroupBox3, "Button10", "Save As", 376, 14, 75, 25);
    Label2 = MakeLabel(GroupBox3, "Label2", "Save BIN As", 8, 56, 61, 13);
    Edit4 = MakeEdit(GroupBox3, "Edit4", 80, 54, 273, 21);
    Button11 = MakeButton(GroupBox3, "Button11", "Save As", 376, 54, 75, 25);
    // The TOC row of the kept image is never shown.
    Label1->hide();
    Edit3->hide();
    Button10->hide();
    Label2->setBuddy(Edit4);
    TabOrder({Button5, CheckBox6, CheckBox5, CheckBox14, Edit2, CheckBox15, Edit3, Button10, Edit4, Button11});

    // Settings
    p = TabSheet4;
    CheckBox1 = MakeCheckBox(p, "CheckBox1", "Simulate", 8, 128, 105, 17);
    CheckBox7 = MakeCheckBox(p, "CheckBox7", "Overburn", 8, 144, 105, 17);
    CheckBox2 = MakeCheckBox(p, "CheckBox2", "Eject after writing", 8, 160, 105, 17);
    CheckBox3 = MakeCheckBox(p, "CheckBox3", "Leave session open", 144, 128, 120, 17);
    CheckBox10 = MakeCheckBox(p, "CheckBox10", "Keep log file", 144, 144, 120, 17);
    CheckBox16 = MakeCheckBox(p, "CheckBox16", "Sticky settings", 144, 160, 120, 17);
    CheckBox17 = MakeCheckBox(p, "CheckBox17", "Retrieve CDDB data", 296, 128, 120, 17);
    Label10 = MakeLabel(p, "Label10", "Paranoia Mode", 296, 156, 72, 13);
    ComboBox2 = MakeCombo(new QComboBox(p), "ComboBox2", 376, 152, 49, 21, {"0", "1", "2", "3"}, false);
    Label10->setBuddy(ComboBox2);
    GroupBox1 = MakeGroup(p, "GroupBox1", "Reader", 8, 0, 521, 41);
    GroupBox2 = MakeGroup(p, "GroupBox2", "Writer", 8, 48, 521, 73);

    ComboBox3 = static_cast<TEnhComboBox*>(
        MakeCombo(new TEnhComboBox(GroupBox1), "ComboBox3", 8, 16, 145, 21, {}, false));
    CheckBox8 = MakeCheckBox(GroupBox1, "CheckBox8", "RAW", 168, 16, 50, 17);
    CheckComboBox1 = Place(new TCheckComboBox(GroupBox1), "CheckComboBox1", 232, 16, 153, 22);
    CheckComboBox1->setMaxVisibleItems(12);
    TabOrder({ComboBox3, CheckBox8, CheckComboBox1});

    ComboBox4 = static_cast<TEnhComboBox*>(
        MakeCombo(new TEnhComboBox(GroupBox2), "ComboBox4", 8, 16, 145, 21, {}, false));
    CheckBox9 = MakeCheckBox(GroupBox2, "CheckBox9", "RAW", 168, 16, 50, 17);
    Label3 = MakeLabel(GroupBox2, "Label3", "Speed", 248, 20, 31, 13);
    ComboBox1 = MakeCombo(new QComboBox(GroupBox2), "ComboBox1", 288, 16, 57, 21,
                          {"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}, false);
    Label3->setBuddy(ComboBox1);
    CheckComboBox2 = Place(new TCheckComboBox(GroupBox2), "CheckComboBox2", 8, 44, 145, 22);
    CheckComboBox2->setMaxVisibleItems(8);
    Label4 = MakeLabel(GroupBox2, "Label4", "Buffers", 408, 20, 33, 13);
    Edit8 = MakeEdit(GroupBox2, "Edit8", 448, 16, 33, 21, "64", 3);
    UpDown4 = MakeUpDown(GroupBox2, "UpDown4", Edit8, 0, 512, 64, 481, 16, 15, 21);
    Label4->setBuddy(Edit8);
    TabOrder({ComboBox4, CheckBox9, ComboBox1, CheckComboBox2, Edit8});
    TabOrder({CheckBox1, CheckBox7, CheckBox2, CheckBox3, CheckBox10, CheckBox16, CheckBox17, ComboBox2, ComboBox3,
              CheckBox8, CheckComboBox1, ComboBox4});

    // CDDB
    p = TabSheet7;
    Edit7 = MakeEdit(p, "Edit7", 16, 16, 161, 21);
    Button13 = MakeButton(p, "Button13", "Add", 200, 16, 75, 25);
    ListBox1 = Place(new QListWidget(p), "ListBox1", 16, 48, 161, 121);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setAccessibleName("ListBox1");
    Button14 = MakeButton(p, "Button14", "Remove", 200, 48, 75, 25);
    Label11 = MakeLabel(p, "Label11", "CDDB timeout", 328, 96, 67, 13);
    Edit5 = MakeEdit(p, "Edit5", 408, 92, 33, 21, "10", 3);
    UpDown3 = MakeUpDown(p, "UpDown3", Edit5, 0, 999, 10, 441, 92, 15, 21);
    Label12 = MakeLabel(p, "Label12", "CDDB Directory", 320, 124, 75, 13);
    Edit6 = MakeEdit(p, "Edit6", 408, 120, 121, 21, "", 0, true);
    Button12 = MakeButton(p, "Button12", "Folder", 456, 152, 75, 25);
    Label11->setBuddy(Edit5);
    Label12->setBuddy(Edit6);
    TabOrder({Edit7, Button13, ListBox1, Button14, Edit6, Button12, Edit5});

    // Tools
    p = TabSheet6;
    Button7 = MakeButton(p, "Button7", "Scan for devices", 16, 24, 89, 25);
    Button8 = MakeButton(p, "Button8", "Medium Info", 16, 64, 89, 25);
    Button9 = MakeButton(p, "Button9", "View Log File", 16, 104, 89, 25);
    TabOrder({Button7, Button8, Button9});

    // TOC Tools
    p = TabSheet8;
    Label13 = MakeLabel(p, "Label13", "TOC to use", 16, 16, 54, 13);
    TOCToolsEdit = MakeEdit(p, "TOCToolsEdit", 80, 16, 193, 21);
    Button17 = MakeButton(p, "Button17", "Open", 288, 16, 75, 25);
    Button18 = MakeButton(p, "Button18", "Get From Read", 376, 16, 89, 25);
    Button18->setToolTip("Get From Read Tab");
    GroupBox4 = MakeGroup(p, "GroupBox4", "Convert to CUE", 8, 48, 521, 49);
    GroupBox5 = MakeGroup(p, "GroupBox5", "Convert to MP3", 8, 104, 521, 73);
    Label13->setBuddy(TOCToolsEdit);
    TabOrder({TOCToolsEdit, Button17, Button18});

    Label14 = MakeLabel(GroupBox4, "Label14", "Save CUE As", 8, 24, 65, 13);
    Edit9 = MakeEdit(GroupBox4, "Edit9", 80, 20, 249, 21);
    Button19 = MakeButton(GroupBox4, "Button19", "Save As", 344, 18, 75, 25);
    Button20 = MakeButton(GroupBox4, "Button20", "Go!", 432, 18, 75, 25);
    Label14->setBuddy(Edit9);
    TabOrder({Button18, Edit9, Button19, Button20});

    Label15 = MakeLabel(GroupBox5, "Label15", "Target Directory", 8, 24, 76, 13);
    Edit10 = MakeEdit(GroupBox5, "Edit10", 96, 20, 233, 21);
    Button22 = MakeButton(GroupBox5, "Button22", "Set", 344, 18, 75, 25);
    Button21 = MakeButton(GroupBox5, "Button21", "Go!", 432, 18, 75, 25);
    Label16 = MakeLabel(GroupBox5, "Label16", "Bitrate", 8, 48, 30, 13);
    ComboBox5 = MakeCombo(new QComboBox(GroupBox5), "ComboBox5", 48, 44, 65, 21,
                          {"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256",
                           "320"},
                          true);
    ComboBox5->setInsertPolicy(QComboBox::NoInsert);
    CheckBox18 = MakeCheckBox(GroupBox5, "CheckBox18", "Append Subdirectory With CD Title", 176, 48, 193, 17);
    Label15->setBuddy(Edit10);
    Label16->setBuddy(ComboBox5);
    TabOrder({Button20, Edit10, Button22, Button21, ComboBox5, CheckBox18});

    // About
    p = TabSheet5;
    Image1 = MakeLabel(p, "Image1", "", 56, 40, 33, 33);
    Image1->setPixmap(QPixmap(":/quillmoor.png"));
    Image1->setToolTip(QString::fromLatin1(kHomepage));
    Image1->setAccessibleName("Quillmoor Home Page");
    Image1->setCursor(Qt::PointingHandCursor);
    Memo2 = Place(new QPlainTextEdit(p), "Memo2", 136, 8, 273, 157);
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setPlainText(AboutText().join(QLatin1Char('\n')));
    Memo2->setAccessibleName("Memo2");

    for (QWidget* w : {static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(UpDown2),
                       static_cast<QWidget*>(UpDown3), static_cast<QWidget*>(UpDown4)})
        w->setFocusPolicy(Qt::NoFocus);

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
