#pragma once
// The window's designed controls as data: the window is built from this
// table and the tests read it, so a place or caption is written once.
#include <QRect>
#include <QString>
#include <vector>

class QFont;

namespace qm {

enum class ControlKind {
    Tabs,    // the page control
    Page,    // one tab of it; its place is the tab control's to give
    Console, // the output pane
    Label,
    Edit,
    Button,
    Check, // caption left of its box
    Combo,
    DriveCombo,
    CheckCombo,
    Arrows,
    Group,
    List,
    Memo,
    Image,
};

enum ControlFlag : unsigned {
    kHidden = 1,   // not visible even on its shown page
    kReadOnly = 2,
    kEditable = 4, // combo takes typed text
    kDisabled = 8,
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* parent;       // "mainWindow" for the window itself
    QRect place;              // 96 dpi pixels within the parent
    const char* text = "";    // caption, initial text, or a combo's current item
    unsigned flags = 0;
    const char* link = nullptr; // a label's buddy, an up-down's edit
    std::vector<const char*> items = {};
    int maxLength = 0; // edits; 0 leaves the default
    int min = 0, max = 0, position = 0; // up-downs
    int maxVisibleItems = 0;            // check combos; 0 leaves the default
    const char* toolTip = nullptr;
};

// Every control, parents before their children and, within each page, in
// focus order: the controls that take focus by Tab follow one another as
// they are listed.
const std::vector<ControlRow>& FormLayoutRows();

// How many rows, from the first, the window shows at start: its own and
// those of the first page.
size_t RowsInSightAtStart();

// Whether a control of this kind takes focus by Tab.
bool TakesTabFocus(ControlKind kind);

// What a screen reader and the keyboard get of a control, beside its row:
// the name said for it (the caption a sighted user reads beside it, where
// the control has none of its own), a description where captions are shared,
// and the access key (Alt and a letter of its caption, unique on its page
// together with the tabs').
struct ControlAccess {
    const char* name; // the row's
    const char* accessibleName = nullptr;
    const char* description = nullptr;
    char accessKey = 0;
};

const std::vector<ControlAccess>& ControlAccessRows();
// The side row of a control, or nullptr.
const ControlAccess* AccessOf(const char* name);
// The caption marked for its access key: '&' before the key's first place
// in it (either case); unchanged without a key.
QString WithAccessKey(const QString& caption, char key);
// A caption as shown: the access key's mark taken out.
QString WithoutAccessKey(const QString& caption);

// The design's places are for a desktop font of this size; a larger one
// scales the whole window by their ratio.
constexpr double kDesignPointSize = 10.0;
// The scale for a desktop font: 1 up to the design's size.
double LayoutScale(const QFont& desktopFont);
// A place of the table at a scale: its edges scaled, so that neighbours
// stay neighbours.
QRect Scaled(const QRect& place, double scale);

} // namespace qm
