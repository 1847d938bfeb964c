// The window's controls, built from one table: names, places (96 dpi
// pixels, relative to the parent), captions, items, initial values, limits
// and focus order.
#include "ui/ConsolePane.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"

#include "commands/JobSettings.h"
#include "ui/SpinArrows.h"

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

const char* const MainWindow::kHomepage = "https://quillmoor.example.org/";
const char* const MainWindow::kCdrdaoHomepage = "https://cdrdao.sourceforge.net/";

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
        MainWindow::kHomepage,
        "",
        "You can visit CDRDAO Home Page at",
        MainWindow::kCdrdaoHomepage,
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
        image->setPixmap(QPixmap(":/quillmoor.png"));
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
    case K::DriveCombo:
    case K::CheckCombo:
    case K::List:
    case K::Memo: return true;
    case K::Page:
    case K::Label:
    case K::Arrows:
    case K::Group:
    case K::Image: return false;
    }
    return false;
}

const std::vector<ControlRow>& FormLayoutRows()
{
    static const std::vector<ControlRow> rows = {
        {"pageTabs", K::Tabs, "mainWindow", {0, 0, 545, 209}},
        {"readTab", K::Page, "pageTabs", {}, "Read"},
        {"writeTab", K::Page, "pageTabs", {}, "Write"},
        {"copyTab", K::Page, "pageTabs", {}, "Copy"},
        {"settingsTab", K::Page, "pageTabs", {}, "Settings"},
        {"cddbTab", K::Page, "pageTabs", {}, "CDDB"},
        {"toolsTab", K::Page, "pageTabs", {}, "Tools"},
        {"tocToolsTab", K::Page, "pageTabs", {}, "TOC Tools"},
        {"aboutTab", K::Page, "pageTabs", {}, "About"},
        {"consolePane", K::Console, "mainWindow", {0, 216, 545, 129}},
        // Read
        {"readTocLabel", K::Label, "readTab", {16, 26, 68, 13}, "Save TOC As ", 0, "readTocEdit"},
        {"readTocEdit", K::Edit, "readTab", {88, 24, 273, 21}},
        {"readTocPickButton", K::Button, "readTab", {384, 24, 75, 25}, "Save As"},
        {"readBinLabel", K::Label, "readTab", {16, 66, 61, 13}, "Save BIN As", 0, "readBinEdit"},
        {"readBinEdit", K::Edit, "readTab", {88, 64, 273, 21}},
        {"readBinPickButton", K::Button, "readTab", {384, 64, 75, 25}, "Save As"},
        {"readButton", K::Button, "readTab", {384, 128, 75, 25}, "Go!"},
        {"readSessionBox", K::Check, "readTab", {160, 128, 97, 17}, "Select Session"},
        {"readSessionEdit", K::Edit, "readTab", {280, 128, 25, 21}, defaults::kSession, kReadOnly | kDisabled},
        {"readSessionArrows", K::Arrows, "readTab", {305, 128, 15, 21}, "", kDisabled, "readSessionEdit", {}, 0, 0, 100, defaults::kSessionNumber},
        {"rawReadBox", K::Check, "readTab", {16, 144, 120, 17}, "RAW Read"},
        {"tocOnlyBox", K::Check, "readTab", {16, 160, 120, 17}, "Create TOC only"},
        {"readFastTocBox", K::Check, "readTab", {160, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
        // Write
        {"writeTocLabel", K::Label, "writeTab", {16, 26, 86, 13}, "Write Image From ", 0, "writeTocEdit"},
        {"writeTocEdit", K::Edit, "writeTab", {112, 24, 249, 21}},
        {"writeTocPickButton", K::Button, "writeTab", {384, 24, 75, 25}, "Open"},
        {"writeButton", K::Button, "writeTab", {384, 64, 75, 25}, "Go!"},
        {"addCddbButton", K::Button, "writeTab", {384, 104, 75, 25}, "Add CDDB"},
        {"writeFromReadButton", K::Button, "writeTab", {120, 64, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"checkTocButton", K::Button, "writeTab", {384, 144, 75, 25}, "Check TOC"},
        // Copy; the TOC row of the kept image is never shown.
        {"copyButton", K::Button, "copyTab", {384, 128, 75, 25}, "Go!"},
        {"onTheFlyBox", K::Check, "copyTab", {16, 144, 97, 17}, "On The Fly"},
        {"keepImageBox", K::Check, "copyTab", {16, 160, 97, 17}, "Keep Image"},
        {"copySessionBox", K::Check, "copyTab", {152, 136, 97, 17}, "Select Session"},
        {"copySessionEdit", K::Edit, "copyTab", {280, 136, 25, 21}, defaults::kSession, kDisabled},
        {"copySessionArrows", K::Arrows, "copyTab", {305, 136, 15, 21}, "", kDisabled, "copySessionEdit", {}, 0, 0, 100, defaults::kSessionNumber},
        {"copyFastTocBox", K::Check, "copyTab", {152, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
        {"keptImageGroup", K::Group, "copyTab", {8, 10, 473, 91}, "", kHidden},
        {"copyTocLabel", K::Label, "keptImageGroup", {8, 16, 65, 13}, "Save TOC As", kHidden},
        {"copyTocEdit", K::Edit, "keptImageGroup", {80, 14, 273, 21}, "", kHidden},
        {"copyTocPickButton", K::Button, "keptImageGroup", {376, 14, 75, 25}, "Save As", kHidden},
        {"copyBinLabel", K::Label, "keptImageGroup", {8, 56, 61, 13}, "Save BIN As", 0, "copyBinEdit"},
        {"copyBinEdit", K::Edit, "keptImageGroup", {80, 54, 273, 21}},
        {"copyBinPickButton", K::Button, "keptImageGroup", {376, 54, 75, 25}, "Save As"},
        // Settings
        {"simulateBox", K::Check, "settingsTab", {8, 128, 105, 17}, "Simulate"},
        {"overburnBox", K::Check, "settingsTab", {8, 144, 105, 17}, "Overburn"},
        {"ejectBox", K::Check, "settingsTab", {8, 160, 105, 17}, "Eject after writing"},
        {"leaveSessionOpenBox", K::Check, "settingsTab", {144, 128, 120, 17}, "Leave session open"},
        {"keepLogBox", K::Check, "settingsTab", {144, 144, 120, 17}, "Keep log file"},
        {"stickySettingsBox", K::Check, "settingsTab", {144, 160, 120, 17}, "Sticky settings"},
        {"retrieveCddbBox", K::Check, "settingsTab", {296, 128, 120, 17}, "Retrieve CDDB data"},
        {"paranoiaModeLabel", K::Label, "settingsTab", {296, 156, 72, 13}, "Paranoia Mode", 0, "paranoiaModeBox"},
        {"paranoiaModeBox", K::Combo, "settingsTab", {376, 152, 49, 21}, defaults::kParanoiaMode, 0, nullptr, {"0", "1", "2", "3"}},
        {"readerGroup", K::Group, "settingsTab", {8, 0, 521, 41}, "Reader"},
        {"writerGroup", K::Group, "settingsTab", {8, 48, 521, 73}, "Writer"},
        {"readerDriveBox", K::DriveCombo, "readerGroup", {8, 16, 145, 21}},
        {"readerRawBox", K::Check, "readerGroup", {168, 16, 50, 17}, "RAW"},
        {"readerOptionsBox", K::CheckCombo, "readerGroup", {232, 16, 153, 22}, "Additional Reader Options", 0, nullptr,
         {}, 0, 0, 0, 0, 12},
        {"writerDriveBox", K::DriveCombo, "writerGroup", {8, 16, 145, 21}},
        {"writerRawBox", K::Check, "writerGroup", {168, 16, 50, 17}, "RAW"},
        {"speedLabel", K::Label, "writerGroup", {248, 20, 31, 13}, "Speed", 0, "speedBox"},
        {"speedBox", K::Combo, "writerGroup", {288, 16, 57, 21}, defaults::kSpeed, 0, nullptr,
         {"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}},
        {"writerOptionsBox", K::CheckCombo, "writerGroup", {8, 44, 145, 22}, "Additional Writer Options", 0, nullptr, {},
         0, 0, 0, 0, 8},
        {"buffersLabel", K::Label, "writerGroup", {408, 20, 33, 13}, "Buffers", 0, "buffersEdit"},
        {"buffersEdit", K::Edit, "writerGroup", {448, 16, 33, 21}, defaults::kBuffers, 0, nullptr, {}, 3},
        {"buffersArrows", K::Arrows, "writerGroup", {481, 16, 15, 21}, "", 0, "buffersEdit", {}, 0, 0, 512, defaults::kBuffersNumber},
        // CDDB; the timeout comes last in focus, after the folder.
        {"cddbServerEdit", K::Edit, "cddbTab", {16, 16, 161, 21}},
        {"addServerButton", K::Button, "cddbTab", {200, 16, 75, 25}, "Add"},
        {"cddbServerList", K::List, "cddbTab", {16, 48, 161, 121}},
        {"removeServerButton", K::Button, "cddbTab", {200, 48, 75, 25}, "Remove"},
        {"cddbFolderLabel", K::Label, "cddbTab", {320, 124, 75, 13}, "CDDB Directory", 0, "cddbFolderEdit"},
        {"cddbFolderEdit", K::Edit, "cddbTab", {408, 120, 121, 21}, "", kReadOnly},
        {"cddbFolderButton", K::Button, "cddbTab", {456, 152, 75, 25}, "Folder"},
        {"cddbTimeoutLabel", K::Label, "cddbTab", {328, 96, 67, 13}, "CDDB timeout", 0, "cddbTimeoutEdit"},
        {"cddbTimeoutEdit", K::Edit, "cddbTab", {408, 92, 33, 21}, defaults::kCddbTimeout, 0, nullptr, {}, 3},
        {"cddbTimeoutArrows", K::Arrows, "cddbTab", {441, 92, 15, 21}, "", 0, "cddbTimeoutEdit", {}, 0, 0, 999, defaults::kCddbTimeoutNumber},
        // Tools
        {"scanButton", K::Button, "toolsTab", {16, 24, 89, 25}, "Scan for devices"},
        {"mediumInfoButton", K::Button, "toolsTab", {16, 64, 89, 25}, "Medium Info"},
        {"viewLogButton", K::Button, "toolsTab", {16, 104, 89, 25}, "View Log File"},
        // The writer's care, beside the designed buttons.
        {"writerCareGroup", K::Group, "toolsTab", {128, 16, 401, 113}, "Writer"},
        {"blankModeLabel", K::Label, "writerCareGroup", {12, 28, 64, 13}, "Blank mode", 0, "blankModeBox"},
        {"blankModeBox", K::Combo, "writerCareGroup", {80, 24, 81, 21}, "Minimal", 0, nullptr, {"Minimal", "Full"}},
        {"blankButton", K::Button, "writerCareGroup", {176, 22, 97, 25}, "Blank CD-RW"},
        {"unlockButton", K::Button, "writerCareGroup", {12, 64, 89, 25}, "Unlock"},
        {"ejectButton", K::Button, "writerCareGroup", {112, 64, 89, 25}, "Eject"},
        // TOC Tools
        {"tocToolsLabel", K::Label, "tocToolsTab", {16, 16, 54, 13}, "TOC to use", 0, "tocToolsEdit"},
        {"tocToolsEdit", K::Edit, "tocToolsTab", {80, 16, 193, 21}},
        {"tocToolsPickButton", K::Button, "tocToolsTab", {288, 16, 75, 25}, "Open"},
        {"tocFromReadButton", K::Button, "tocToolsTab", {376, 16, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"toCueGroup", K::Group, "tocToolsTab", {8, 48, 521, 49}, "Convert to CUE"},
        {"toMp3Group", K::Group, "tocToolsTab", {8, 104, 521, 73}, "Convert to MP3"},
        {"cueFileLabel", K::Label, "toCueGroup", {8, 24, 65, 13}, "Save CUE As", 0, "cueFileEdit"},
        {"cueFileEdit", K::Edit, "toCueGroup", {80, 20, 249, 21}},
        {"cueFilePickButton", K::Button, "toCueGroup", {344, 18, 75, 25}, "Save As"},
        {"toCueButton", K::Button, "toCueGroup", {432, 18, 75, 25}, "Go!"},
        {"mp3FolderLabel", K::Label, "toMp3Group", {8, 24, 76, 13}, "Target Directory", 0, "mp3FolderEdit"},
        {"mp3FolderEdit", K::Edit, "toMp3Group", {96, 20, 233, 21}},
        {"mp3FolderButton", K::Button, "toMp3Group", {344, 18, 75, 25}, "Set"},
        {"toMp3Button", K::Button, "toMp3Group", {432, 18, 75, 25}, "Go!"},
        {"bitrateLabel", K::Label, "toMp3Group", {8, 48, 30, 13}, "Bitrate", 0, "bitrateBox"},
        {"bitrateBox", K::Combo, "toMp3Group", {48, 44, 65, 21}, defaults::kBitrate, kEditable, nullptr,
         {"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"}},
        {"appendCdTitleBox", K::Check, "toMp3Group", {176, 48, 193, 17}, "Append Subdirectory With CD Title"},
        // About
        {"homepageImage", K::Image, "aboutTab", {56, 40, 33, 33}, "", 0, nullptr, {}, 0, 0, 0, 0, 0, MainWindow::kHomepage},
        {"aboutText", K::Memo, "aboutTab", {136, 8, 273, 157}, "", kReadOnly},
    };
    return rows;
}

void MainWindow::BuildWindowInSight()
{
    InitResources();
    setObjectName("mainWindow");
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
    QM_BIND(pageTabs);
    QM_BIND(consolePane);
}

void MainWindow::BuildRows(size_t end)
{
    const std::vector<ControlRow>& rows = FormLayoutRows();
    RowsBuilt& b = rowsBuilt_;
    for (; b.next < std::min(end, rows.size()); ++b.next) {
        const ControlRow& row = rows[b.next];
        const QString name = QString::fromLatin1(row.name);
        QWidget* parent = b.byName.value(QString::fromLatin1(row.parent));
        Q_ASSERT_X(parent, row.name, "parent listed after its child");
        QWidget* w = row.kind == K::Arrows
                         ? new SpinArrows(parent, qobject_cast<QLineEdit*>(b.byName.value(QString::fromLatin1(row.link))),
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

void MainWindow::FinishWindow()
{
    // Tab goes from the tabs through the page in sight to the pane: the pane
    // follows the last control that takes focus.
    QWidget* last = previousInFocusChain();
    while (last != this && last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    QWidget::setTabOrder(last, consolePane);

    for (const ControlRow& row : FormLayoutRows())
        if (row.kind == K::Label && row.link)
            static_cast<QLabel*>(rowsBuilt_.byName.value(QString::fromLatin1(row.name)))
                ->setBuddy(rowsBuilt_.byName.value(QString::fromLatin1(row.link)));

    // The tabs and the pane were bound with the rows in sight.
    QM_BIND(readTab);
    QM_BIND(writeTab);
    QM_BIND(copyTab);
    QM_BIND(settingsTab);
    QM_BIND(aboutTab);
    QM_BIND(toolsTab);
    QM_BIND(cddbTab);
    QM_BIND(tocToolsTab);
    QM_BIND(readTocLabel);
    QM_BIND(readTocEdit);
    QM_BIND(readTocPickButton);
    QM_BIND(readBinLabel);
    QM_BIND(readBinEdit);
    QM_BIND(readBinPickButton);
    QM_BIND(readButton);
    QM_BIND(readSessionBox);
    QM_BIND(readSessionEdit);
    QM_BIND(readSessionArrows);
    QM_BIND(rawReadBox);
    QM_BIND(tocOnlyBox);
    QM_BIND(readFastTocBox);
    QM_BIND(writeTocLabel);
    QM_BIND(writeTocEdit);
    QM_BIND(writeTocPickButton);
    QM_BIND(writeButton);
    QM_BIND(addCddbButton);
    QM_BIND(writeFromReadButton);
    QM_BIND(checkTocButton);
    QM_BIND(copyButton);
    QM_BIND(onTheFlyBox);
    QM_BIND(keepImageBox);
    QM_BIND(copySessionBox);
    QM_BIND(copySessionEdit);
    QM_BIND(copySessionArrows);
    QM_BIND(copyFastTocBox);
    QM_BIND(keptImageGroup);
    QM_BIND(copyTocLabel);
    QM_BIND(copyTocEdit);
    QM_BIND(copyTocPickButton);
    QM_BIND(copyBinLabel);
    QM_BIND(copyBinEdit);
    QM_BIND(copyBinPickButton);
    QM_BIND(simulateBox);
    QM_BIND(overburnBox);
    QM_BIND(ejectBox);
    QM_BIND(leaveSessionOpenBox);
    QM_BIND(keepLogBox);
    QM_BIND(stickySettingsBox);
    QM_BIND(retrieveCddbBox);
    QM_BIND(paranoiaModeLabel);
    QM_BIND(paranoiaModeBox);
    QM_BIND(readerGroup);
    QM_BIND(writerGroup);
    QM_BIND(readerDriveBox);
    QM_BIND(readerRawBox);
    QM_BIND(readerOptionsBox);
    QM_BIND(writerDriveBox);
    QM_BIND(writerRawBox);
    QM_BIND(speedLabel);
    QM_BIND(speedBox);
    QM_BIND(writerOptionsBox);
    QM_BIND(buffersLabel);
    QM_BIND(buffersEdit);
    QM_BIND(buffersArrows);
    QM_BIND(cddbServerEdit);
    QM_BIND(addServerButton);
    QM_BIND(cddbServerList);
    QM_BIND(removeServerButton);
    QM_BIND(cddbTimeoutLabel);
    QM_BIND(cddbTimeoutEdit);
    QM_BIND(cddbTimeoutArrows);
    QM_BIND(cddbFolderLabel);
    QM_BIND(cddbFolderEdit);
    QM_BIND(cddbFolderButton);
    QM_BIND(scanButton);
    QM_BIND(mediumInfoButton);
    QM_BIND(viewLogButton);
    QM_BIND(writerCareGroup);
    QM_BIND(blankModeBox);
    QM_BIND(blankButton);
    QM_BIND(unlockButton);
    QM_BIND(ejectButton);
    QM_BIND(tocToolsLabel);
    QM_BIND(tocToolsEdit);
    QM_BIND(tocToolsPickButton);
    QM_BIND(tocFromReadButton);
    QM_BIND(toCueGroup);
    QM_BIND(toMp3Group);
    QM_BIND(cueFileLabel);
    QM_BIND(cueFileEdit);
    QM_BIND(cueFilePickButton);
    QM_BIND(toCueButton);
    QM_BIND(mp3FolderLabel);
    QM_BIND(mp3FolderEdit);
    QM_BIND(mp3FolderButton);
    QM_BIND(toMp3Button);
    QM_BIND(bitrateLabel);
    QM_BIND(bitrateBox);
    QM_BIND(appendCdTitleBox);
    QM_BIND(homepageImage);
    QM_BIND(aboutText);
    aboutText->setPlainText(AboutText().join(QLatin1Char('\n')));
    setWindowIcon(QIcon(":/quillmoor.png"));
    rowsBuilt_ = {};
}

size_t RowsInSightAtStart()
{
    // The table lists the window's own rows and the first page's before any
    // other page's.
    const std::vector<ControlRow>& rows = FormLayoutRows();
    std::set<std::string> inSight = {"mainWindow", "pageTabs", "readTab"};
    size_t n = 0;
    for (; n < rows.size() && inSight.count(rows[n].parent); ++n)
        if (rows[n].kind != K::Page)
            inSight.insert(rows[n].name);
    return n;
}

} // namespace qm
