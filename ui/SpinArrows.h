#pragma once
// A pair of arrow buttons bound to a separate edit: each press moves the
// position by 1 between minimum and maximum, without wrapping, and writes it
// into the edit. The Up and Down keys in the edit do the same. Disabled,
// the arrows grey out and the edit keeps its number.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace qm {

class SpinArrows : public QWidget {
    Q_OBJECT

public:
    SpinArrows(QWidget* parent, QLineEdit* associate, int min, int max, int position);

    int Position() const { return position_; }
    void SetPosition(int position); // clamped; written into the edit
    int Min() const { return min_; }
    int Max() const { return max_; }
    QLineEdit* Associate() const { return associate_; }

    // One press of an arrow: +1 or -1.
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    int min_, max_, position_;
};

} // namespace qm
