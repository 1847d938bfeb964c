#pragma once
// The Audio CD page's track table: it takes dropped files and folders, and
// Alt+Up, Alt+Down and Delete for the track in hand. Empty, it says what
// goes there, and shows a focus frame while it has the focus (an empty view
// has no current cell to show it).
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

namespace qm {

class AudioCdTable : public QTableWidget {
public:
    explicit AudioCdTable(QWidget* parent);

    std::function<void(int by)> onMove;
    std::function<void(const std::vector<std::string>& paths)> onDrop;
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace qm
