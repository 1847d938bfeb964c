#include "ui/WindowRoom.h"

#include "ui/MainWindowLayout.h"

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

const QRect kDesignedWindow(0, 0, 550, 351);

QRect DesignedPlace(const char* name)
{
    for (const ControlRow& row : FormLayoutRows())
        if (std::strcmp(row.name, name) == 0)
            return row.place;
    return {};
}

} // namespace

QSize DesignedWindowSize(double scale) { return Scaled(kDesignedWindow, scale).size(); }

double ScaleForScreen(double fontScale, const QSize& available)
{
    if (available.isEmpty())
        return std::max(fontScale, 1.0);
    const double across = double(available.width() - kFrameAllowanceWidth) / kDesignedWindow.width();
    const double down = double(available.height() - kFrameAllowanceHeight) / kDesignedWindow.height();
    return std::max(1.0, std::min({fontScale, across, down}));
}

WindowAreas AreasFor(const QSize& window, double scale)
{
    const QSize designed = DesignedWindowSize(scale);
    const int wider = std::max(0, window.width() - designed.width());
    const int taller = std::max(0, window.height() - designed.height());
    const int toPages = taller / 2;
    WindowAreas areas{Scaled(DesignedPlace("pageTabs"), scale), Scaled(DesignedPlace("consolePane"), scale)};
    areas.tabs.adjust(0, 0, wider, toPages);
    areas.pane.adjust(0, toPages, wider, taller);
    return areas;
}

QPoint PlacedInside(const QRect& frame, const QRect& available)
{
    const auto into = [](int at, int size, int from, int room) {
        if (size >= room)
            return from;
        return std::clamp(at, from, from + room - size);
    };
    return {into(frame.x(), frame.width(), available.x(), available.width()),
            into(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace qm
