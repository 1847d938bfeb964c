// Every control of the window under its name, with its kind, parent, place,
// caption or items, initial value, limits and state.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "ui/ConsolePane.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace qm {
namespace {

enum Kind { Label, Edit, Button, Check, Combo, EnhCombo, CheckCombo, UpDown, Group, List, Memo, Image };

enum Flag {
    None = 0,
    Hidden = 1,    // not visible even on its shown page
    ReadOnly = 2,
    Editable = 4,  // combo takes typed text
    Disabled = 8,
};

struct Row {
    const char* name;
    Kind kind;
    const char* parent;
    QRect place;
    const char* text; // caption, text, or current item of a combo
    int flags = None;
    int maxLength = 0;
};

// The window's layout, page by page.
const Row kLayout[] = {
    // Read
    {"Label5", Label, "TabSheet1", {16, 26, 68, 13}, "Save TOC As "},
    {"ReadCueEdit", Edit, "TabSheet1", {88, 24, 273, 21}, ""},
    {"Button1", Button, "TabSheet1", {384, 24, 75, 25}, "Save As"},
    {"Label8", Label, "TabSheet1", {16, 66, 61, 13}, "Save BIN As"},
    {"ReadBinEdit", Edit, "TabSheet1", {88, 64, 273, 21}, ""},
    {"Button6", Button, "TabSheet1", {384, 64, 75, 25}, "Save As"},
    {"Button2", Button, "TabSheet1", {384, 128, 75, 25}, "Go!"},
    {"CheckBox13", Check, "TabSheet1", {160, 128, 97, 17}, "Select Session"},
    {"Edit1", Edit, "TabSheet1", {280, 128, 25, 21}, "1", ReadOnly},
    {"UpDown1", UpDown, "TabSheet1", {305, 128, 15, 21}, "", Disabled},
    {"CheckBox4", Check, "TabSheet1", {16, 144, 120, 17}, "RAW Read"},
    {"CheckBox11", Check, "TabSheet1", {16, 160, 120, 17}, "Create TOC only"},
    {"CheckBox12", Check, "TabSheet1", {160, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
    // Write
    {"Label6", Label, "TabSheet2", {16, 26, 86, 13}, "Write Image From "},
    {"WriteCueEdit", Edit, "TabSheet2", {112, 24, 249, 21}, ""},
    {"Button3", Button, "TabSheet2", {384, 24, 75, 25}, "Open"},
    {"Button4", Button, "TabSheet2", {384, 64, 75, 25}, "Go!"},
    {"Button15", Button, "TabSheet2", {384, 104, 75, 25}, "Add CDDB"},
    {"BitBtn1", Button, "TabSheet2", {120, 64, 89, 25}, "Get From Read"},
    {"Button16", Button, "TabSheet2", {384, 144, 75, 25}, "Check TOC"},
    // Copy
    {"Button5", Button, "TabSheet3", {384, 128, 75, 25}, "Go!"},
    {"CheckBox6", Check, "TabSheet3", {16, 144, 97, 17}, "On The Fly"},
    {"CheckBox5", Check, "TabSheet3", {16, 160, 97, 17}, "Keep Image"},
    {"CheckBox14", Check, "TabSheet3", {152, 136, 97, 17}, "Select Session"},
    {"Edit2", Edit, "TabSheet3", {280, 136, 25, 21}, "1"},
    {"UpDown2", UpDown, "TabSheet3", {305, 136, 15, 21}, "", Disabled},
    {"CheckBox15", Check, "TabSheet3", {152, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
    {"GroupBox3", Group, "TabSheet3", {8, 10, 473, 91}, "", Hidden},
    {"Label1", Label, "GroupBox3", {8, 16, 65, 13}, "Save TOC As", Hidden},
    {"Edit3", Edit, "GroupBox3", {80, 14, 273, 21}, "", Hidden},
    {"Button10", Button, "GroupBox3", {376, 14, 75, 25}, "Save As", Hidden},
    {"Label2", Label, "GroupBox3", {8, 56, 61, 13}, "Save BIN As"},
    {"Edit4", Edit, "GroupBox3", {80, 54, 273, 21}, ""},
    {"Button11", Button, "GroupBox3", {376, 54, 75, 25}, "Save As"},
    // Settings
    {"CheckBox1", Check, "TabSheet4", {8, 128, 105, 17}, "Simulate"},
    {"CheckBox7", Check, "TabSheet4", {8, 144, 105, 17}, "Overburn"},
    {"CheckBox2", Check, "TabSheet4", {8, 160, 105, 17}, "Eject after writing"},
    {"CheckBox3", Check, "TabSheet4", {144, 128, 120, 17}, "Leave session open"},
    {"CheckBox10", Check, "TabSheet4", {144, 144, 120, 17}, "Keep log file"},
    {"CheckBox16", Check, "TabSheet4", {144, 160, 120, 17}, "Sticky settings"},
    {"CheckBox17", Check, "TabSheet4", {296, 128, 120, 17}, "Retrieve CDDB data"},
    {"Label10", Label, "TabSheet4", {296, 156, 72, 13}, "Paranoia Mode"},
    {"ComboBox2", Combo, "TabSheet4", {376, 152, 49, 21}, "0"},
    {"GroupBox1", Group, "TabSheet4", {8, 0, 521, 41}, "Reader"},
    {"GroupBox2", Group, "TabSheet4", {8, 48, 521, 73}, "Writer"},
    {"ComboBox3", EnhCombo, "GroupBox1", {8, 16, 145, 21}, ""},
    {"CheckBox8", Check, "GroupBox1", {168, 16, 50, 17}, "RAW"},
    {"CheckComboBox1", CheckCombo, "GroupBox1", {232, 16, 153, 22}, "Additional Reader Options"},
    {"ComboBox4", EnhCombo, "GroupBox2", {8, 16, 145, 21}, ""},
    {"CheckBox9", Check, "GroupBox2", {168, 16, 50, 17}, "RAW"},
    {"Label3", Label, "GroupBox2", {248, 20, 31, 13}, "Speed"},
    {"ComboBox1", Combo, "GroupBox2", {288, 16, 57, 21}, "MAX"},
    {"CheckComboBox2", CheckCombo, "GroupBox2", {8, 44, 145, 22}, "Additional Writer Options"},
    {"Label4", Label, "GroupBox2", {408, 20, 33, 13}, "Buffers"},
    {"UpDown4", UpDown, "GroupBox2", {481, 16, 15, 21}, ""},
    {"Edit8", Edit, "GroupBox2", {448, 16, 33, 21}, "64", None, 3},
    // CDDB
    {"Edit7", Edit, "TabSheet7", {16, 16, 161, 21}, ""},
    {"Button13", Button, "TabSheet7", {200, 16, 75, 25}, "Add"},
    {"ListBox1", List, "TabSheet7", {16, 48, 161, 121}, ""},
    {"Button14", Button, "TabSheet7", {200, 48, 75, 25}, "Remove"},
    {"Label11", Label, "TabSheet7", {328, 96, 67, 13}, "CDDB timeout"},
    {"UpDown3", UpDown, "TabSheet7", {441, 92, 15, 21}, ""},
    {"Edit5", Edit, "TabSheet7", {408, 92, 33, 21}, "10", None, 3},
    {"Label12", Label, "TabSheet7", {320, 124, 75, 13}, "CDDB Directory"},
    {"Edit6", Edit, "TabSheet7", {408, 120, 121, 21}, "", ReadOnly},
    {"Button12", Button, "TabSheet7", {456, 152, 75, 25}, "Folder"},
    // Tools
    {"Button7", Button, "TabSheet6", {16, 24, 89, 25}, "Scan for devices"},
    {"Button8", Button, "TabSheet6", {16, 64, 89, 25}, "Medium Info"},
    {"Button9", Button, "TabSheet6", {16, 104, 89, 25}, "View Log File"},
    // TOC Tools
    {"Label13", Label, "TabSheet8", {16, 16, 54, 13}, "TOC to use"},
    {"TOCToolsEdit", Edit, "TabSheet8", {80, 16, 193, 21}, ""},
    {"Button17", Button, "TabSheet8", {288, 16, 75, 25}, "Open"},
    {"Button18", Button, "TabSheet8", {376, 16, 89, 25}, "Get From Read"},
    {"GroupBox4", Group, "TabSheet8", {8, 48, 521, 49}, "Convert to CUE"},
    {"GroupBox5", Group, "TabSheet8", {8, 104, 521, 73}, "Convert to MP3"},
    {"Label14", Label, "GroupBox4", {8, 24, 65, 13}, "Save CUE As"},
    {"Edit9", Edit, "GroupBox4", {80, 20, 249, 21}, ""},
    {"Button19", Button, "GroupBox4", {344, 18, 75, 25}, "Save As"},
    {"Button20", Button, "GroupBox4", {432, 18, 75, 25}, "Go!"},
    {"Label15", Label, "GroupBox5", {8, 24, 76, 13}, "Target Directory"},
    {"Edit10", Edit, "GroupBox5", {96, 20, 233, 21}, ""},
    {"Button22", Button, "GroupBox5", {344, 18, 75, 25}, "Set"},
    {"Button21", Button, "GroupBox5", {432, 18, 75, 25}, "Go!"},
    {"Label16", Label, "GroupBox5", {8, 48, 30, 13}, "Bitrate"},
    {"ComboBox5", Combo, "GroupBox5", {48, 44, 65, 21}, "128", Editable},
    {"CheckBox18", Check, "GroupBox5", {176, 48, 193, 17}, "Append Subdirectory With CD Title"},
    // About
    {"Image1", Image, "TabSheet5", {56, 40, 33, 33}, ""},
    {"Memo2", Memo, "TabSheet5", {136, 8, 273, 157}, "", ReadOnly},
};

// The focus order within each parent, from its first control on.
const std::vector<std::vector<const char*>> kTabOrders = {
    {"ReadCueEdit", "Button1", "ReadBinEdit", "Button6", "Button2", "CheckBox13", "Edit1", "CheckBox4", "CheckBox11",
     "CheckBox12"},
    {"WriteCueEdit", "Button3", "Button4", "Button15", "BitBtn1", "Button16"},
    {"Button5", "CheckBox6", "CheckBox5", "CheckBox14", "Edit2", "CheckBox15"},
    {"CheckBox1", "CheckBox7", "CheckBox2", "CheckBox3", "CheckBox10", "CheckBox16", "CheckBox17", "ComboBox2",
     "ComboBox3", "CheckBox8", "CheckComboBox1", "ComboBox4", "CheckBox9", "ComboBox1", "CheckComboBox2", "Edit8"},
    {"Edit7", "Button13", "ListBox1", "Button14", "Edit6", "Button12", "Edit5"},
    {"Button7", "Button8", "Button9"},
    {"TOCToolsEdit", "Button17", "Button18", "Edit9", "Button19", "Button20", "Edit10", "Button22", "Button21",
     "ComboBox5", "CheckBox18"},
};

bool IsKind(QWidget* w, Kind kind)
{
    switch (kind) {
    case Label: return qobject_cast<QLabel*>(w) != nullptr;
    case Edit: return qobject_cast<QLineEdit*>(w) != nullptr;
    case Button: return qobject_cast<QPushButton*>(w) != nullptr;
    case Check: return qobject_cast<QCheckBox*>(w) != nullptr;
    case Combo: return qobject_cast<QComboBox*>(w) && !qobject_cast<TEnhComboBox*>(w) && !qobject_cast<TCheckComboBox*>(w);
    case EnhCombo: return qobject_cast<TEnhComboBox*>(w) != nullptr;
    case CheckCombo: return qobject_cast<TCheckComboBox*>(w) != nullptr;
    case UpDown: return qobject_cast<TUpDown*>(w) != nullptr;
    case Group: return qobject_cast<QGroupBox*>(w) != nullptr;
    case List: return qobject_cast<QListWidget*>(w) != nullptr;
    case Memo: return qobject_cast<QPlainTextEdit*>(w) != nullptr;
    case Image: return qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->pixmap().isNull();
    }
    return false;
}

QString Text(QWidget* w)
{
    if (auto* c = qobject_cast<TCheckComboBox*>(w))
        return c->Caption();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* c = qobject_cast<QAbstractButton*>(w))
        return c->text();
    if (auto* c = qobject_cast<QLabel*>(w))
        return c->text();
    if (auto* c = qobject_cast<QLineEdit*>(w))
        return c->text();
    if (auto* c = qobject_cast<QGroupBox*>(w))
        return c->title();
    return {};
}

class LayoutTest : public ::testing::Test {
protected:
    test::ScratchDir dir; // no cdrdao: nothing runs
    test::RecordingDesktop desktop;
};

TEST_F(LayoutTest, EveryControlIsInPlace)
{
    TForm1 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), " Quillmoor beta 5");
    EXPECT_EQ(form.minimumSize(), QSize(550, 351));
    EXPECT_EQ(form.maximumSize(), QSize(550, 351));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.PageControl1->geometry(), QRect(0, 0, 545, 209));
    EXPECT_EQ(form.Memo1->geometry(), QRect(0, 216, 545, 129));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const char* pages[][2] = {{"TabSheet1", "Read"}, {"TabSheet2", "Write"},     {"TabSheet3", "Copy"},
                              {"TabSheet4", "Settings"}, {"TabSheet7", "CDDB"}, {"TabSheet6", "Tools"},
                              {"TabSheet8", "TOC Tools"}, {"TabSheet5", "About"}};
    ASSERT_EQ(form.PageControl1->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(form.PageControl1->widget(i)->objectName(), pages[i][0]);
        EXPECT_EQ(form.PageControl1->tabText(i), pages[i][1]);
    }
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);

    for (const Row& row : kLayout) {
        SCOPED_TRACE(row.name);
        auto* w = form.findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(IsKind(w, row.kind));
        EXPECT_EQ(w->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(w->geometry(), row.place);
        EXPECT_EQ(Text(w), QString::fromLatin1(row.text));
        EXPECT_EQ(w->isHidden(), (row.flags & Hidden) != 0);
        EXPECT_EQ(w->isEnabled(), (row.flags & Disabled) == 0);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->isReadOnly(), (row.flags & ReadOnly) != 0);
            EXPECT_EQ(e->maxLength(), row.maxLength ? row.maxLength : 32767);
        }
        if (auto* c = qobject_cast<QComboBox*>(w); c && row.kind == Combo) {
            EXPECT_EQ(c->isEditable(), (row.flags & Editable) != 0);
        }
        if (auto* b = qobject_cast<QCheckBox*>(w)) {
            EXPECT_FALSE(b->isChecked());
            EXPECT_EQ(b->layoutDirection(), Qt::RightToLeft) << "caption left of the box";
        }
    }
}

TEST_F(LayoutTest, ItemsLimitsHintsAndTexts)
{
    TForm1 form;
    auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(form.ComboBox2), QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(items(form.ComboBox1), QStringList({"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}));
    EXPECT_EQ(items(form.ComboBox5), QStringList({"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160",
                                                  "192", "224", "256", "320"}));
    EXPECT_EQ(form.ComboBox5->currentIndex(), 9);
    EXPECT_EQ(form.ComboBox3->count(), 0);
    EXPECT_EQ(form.CheckComboBox1->Count(), 10);
    EXPECT_EQ(form.CheckComboBox1->maxVisibleItems(), 12);
    EXPECT_EQ(form.CheckComboBox2->Count(), 3);
    EXPECT_EQ(form.CheckComboBox2->maxVisibleItems(), 8);
    EXPECT_EQ(form.CheckComboBox1->toolTip(), "Additional Reader Options");
    EXPECT_EQ(form.BitBtn1->toolTip(), "Get From Read Tab");
    EXPECT_EQ(form.Button18->toolTip(), "Get From Read Tab");
    struct Spin {
        TUpDown* upDown;
        QLineEdit* edit;
        int min, max, position;
    } spins[] = {{form.UpDown1, form.Edit1, 0, 100, 1},
                 {form.UpDown2, form.Edit2, 0, 100, 1},
                 {form.UpDown3, form.Edit5, 0, 999, 10},
                 {form.UpDown4, form.Edit8, 0, 512, 64}};
    for (const Spin& s : spins) {
        EXPECT_EQ(s.upDown->Associate(), s.edit);
        EXPECT_EQ(s.upDown->Min(), s.min);
        EXPECT_EQ(s.upDown->Max(), s.max);
        EXPECT_EQ(s.upDown->Position(), s.position);
    }
    const QStringList about = form.Memo2->toPlainText().split('\n');
    ASSERT_EQ(about.size(), 10);
    EXPECT_EQ(about[0], "Quillmoor is a Graphical User Interface for CDRDAO.");
    EXPECT_EQ(about[5], "You can visit Quillmoor Home Page at");
    EXPECT_EQ(about[6], TForm1::kHomepage);
    EXPECT_EQ(about[8], "You can visit CDRDAO Home Page at");
    EXPECT_TRUE(about[1].isEmpty() && about[4].isEmpty() && about[7].isEmpty());
    EXPECT_TRUE(form.Memo2->isReadOnly());
    EXPECT_EQ(form.SaveDialog1.Title, "Select CUE Sheet");
    EXPECT_EQ(form.SaveDialog2.Filter, "Image Files (BIN, WAV)|*.BIN;*.WAV");
}

TEST_F(LayoutTest, FocusOrderWithinEachParent)
{
    TForm1 form;
    for (const auto& chain : kTabOrders) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            auto* w = form.findChild<QWidget*>(chain[i]);
            ASSERT_NE(w, nullptr) << chain[i];
            QWidget* next = w->nextInFocusChain();
            // Skip what never takes focus by Tab (labels, arrows, pages).
            while (next && (!(next->focusPolicy() & Qt::TabFocus) || w->isAncestorOf(next)))
                next = next->nextInFocusChain();
            // A line edit inside a combo box is its combo's own.
            if (next && qobject_cast<QComboBox*>(next->parentWidget()))
                next = next->parentWidget();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->objectName().toStdString(), chain[i + 1]) << "after " << chain[i];
        }
    }
}

TEST_F(LayoutTest, EveryCaptionShowsWhole)
{
    TForm1 form;
    EXPECT_TRUE(form.CaptionsThatDoNotFit().isEmpty()) << form.CaptionsThatDoNotFit().join(", ").toStdString();
}

} // namespace
} // namespace qm
