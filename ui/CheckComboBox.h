#pragma once
// A drop-down list whose items carry check marks. Its closed face always
// shows the caption set by the program (also its tooltip); clicking an item
// in the opened list, or Space on it, toggles it and keeps the list open
// for more toggles; Enter toggles and closes. The closed list toggles
// nothing: the click that opens it, the wheel and typing change no item.
//   OnChange     after a user's pick, once the pick has toggled the item
//   OnCheckClick after every set of a check mark, by the user or the
//                program, also when the state does not change
#include <QComboBox>
#include <functional>

class QStandardItemModel;

namespace qm {

class CheckComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CheckComboBox(QWidget* parent);

    void AddItem(const QString& caption, bool checked);
    int Count() const { return count(); }
    bool Checked(int index) const; // false outside the list
    void SetChecked(int index, bool checked); // ignored outside the list

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

    std::function<void(CheckComboBox*)> OnChange;
    std::function<void(CheckComboBox*)> OnCheckClick;

    static constexpr int kItemHeight = 16;

    void showPopup() override;
    void hidePopup() override;

    // Every toggle by the user (click, Space, Enter, assistive technology's
    // toggle action) goes through here: toggle, then OnChange.
    void ToggleByUser(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static void InstallAccessibility();
    void UpdateBackground();

    QStandardItemModel* model_;
    QString caption_;
    bool listPrepared_ = false;
    int pressedRow_ = -1; // the item a press in the open list started on
};

} // namespace qm
