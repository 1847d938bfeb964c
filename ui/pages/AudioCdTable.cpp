#include "ui/pages/AudioCdTable.h"

#include "platform/qt/QtPlatform.h"
#include "ui/Application.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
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
    setDragDropMode(QAbstractItemView::DropOnly);
}

void AudioCdTable::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() == Qt::AltModifier;
    if (alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (onMove)
            Guarded([&] { onMove(event->key() == Qt::Key_Up ? -1 : 1); });
        event->accept();
        return;
    }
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

} // namespace qm
