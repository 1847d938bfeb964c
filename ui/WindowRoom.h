#pragma once
// The window's room: its size at a scale, how the tabs and the pane share
// a larger window, and where it lies on the screen. Plain geometry, so that
// it can be tried without a screen of that size.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace qm {

// The window's designed size, the smallest it becomes, at a scale.
QSize DesignedWindowSize(double scale);

// The layout's scale for a desktop font's scale on a screen with this much
// room: as large as the font asks, no larger than lets the designed window
// (with room for its frame) fit, and never below 1.
double ScaleForScreen(double fontScale, const QSize& available);

// What the window's frame adds to it, as far as is known before the window
// manager has framed it: the title bar and the borders.
constexpr int kFrameAllowanceWidth = 8;
constexpr int kFrameAllowanceHeight = 32;

struct WindowAreas {
    QRect tabs;
    QRect pane;
};

// The tabs and the console pane in a window of this size: at the designed
// size their designed places; in a larger one both take its whole width,
// and its extra height is shared between the pages (where the Audio CD
// page's track table takes it) and the pane, which takes the larger half.
// Every control on a page keeps its place within its page.
WindowAreas AreasFor(const QSize& window, double scale);

// The top left corner of a window's frame so that the frame lies within the
// screen's available room: moved no further than it must, and where it is
// larger than the room, its top left at the room's, so that its title bar
// and first controls stay in reach.
QPoint PlacedInside(const QRect& frame, const QRect& available);

} // namespace qm
