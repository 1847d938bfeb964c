/*
 * Turns keys and drops on the track table into calls of onMove, onDelete and onDrop, and leaves
 * the tracks themselves untouched. A drag is accepted only while it carries at least one local
 * path, tested afresh on entering, moving and dropping. With no rows, painting adds a hint and a
 * focus frame over the base class's output, so focus changes must request a repaint.
 */
#include "ui/pages/AudioCdTable.h"

#include "platform/qt/QtPlatform.h"
#include "ui/Application.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QUrl>

namespace qm {
namespace {

// The local files and folders of a drag; other addresses are not ours.
std::vector<std::string> LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data)
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(PathOnDisk(url.toLocalFile()));
    return paths;
}

} // namespace

AudioCdTable::AudioCdTable(QWidget* parent) : QTableWidget(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Rows cannot be dragged out or reordered by mouse; the table only receives.
    setDragDropMode(QAbstractItemView::DropOnly);
}

void AudioCdTable::keyPressEvent(QKeyEvent* event)
{
    // An exact match: Alt+Shift+Up is not a move and falls through to the base class.
    const bool alt = event->modifiers() == Qt::AltModifier;
    if (alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (onMove)
            Guarded([&] { onMove(event->key() == Qt::Key_Up ? -1 : 1); });
        event->accept();
        return;
    }
    // While a cell is being edited, Delete must not remove the track.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        if (onDelete)
            Guarded([&] { onDelete(); });
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void AudioCdTable::dragEnterEvent(QDragEnterEvent* event)
{
    if (LocalPaths(event->mimeData()).empty())
        return event->ignore();
    event->acceptProposedAction();
}

void AudioCdTable::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class would judge the drag by its model's own formats, so it is not called.
    if (LocalPaths(event->mimeData()).empty())
        return event->ignore();
    event->acceptProposedAction();
}

void AudioCdTable::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (paths.empty())
        return event->ignore();
    event->acceptProposedAction();
    if (onDrop)
        Guarded([&] { onDrop(paths); });
}

void AudioCdTable::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    if (rowCount() > 0)
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect().adjusted(2, 2, -2, -2);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Drop music files or folders here, or use Add Files…"));
    // Drawn whichever way the focus came: some styles draw their focus
    // frame only after a key moved the focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // In a 200 by 100 viewport, area is 196 by 96 at (2, 2) and this frame 194 by 94 at (3,
        // 3), leaving room for the two-pixel pen.
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }
}

void AudioCdTable::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    viewport()->update();
}

void AudioCdTable::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    // Repaints the whole viewport, or the old frame could stay on an empty table.
    viewport()->update();
}

} // namespace qm
