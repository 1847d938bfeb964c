/*
 * Steps a number held in a separate line edit, from two arrow buttons or the edit's Up and Down
 * keys. Both routes meet in Step, which takes up what was typed and hands the new value to
 * SetPosition; that clamps it, writes it to the edit and tells assistive technology. The same
 * SetPosition serves changes made through the accessibility interface.
 */
#include "ui/SpinArrows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace qm {
namespace {

// Assistive technology sees the arrows as a spin button with a value.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(SpinArrows* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
    SpinArrows* upDown() const { return static_cast<SpinArrows*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: with two base classes the value interface lies at its own address,
        // which a plain this passed as void* would miss.
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return upDown()->Position(); }
    void setCurrentValue(const QVariant& v) override { upDown()->SetPosition(v.toInt()); }
    QVariant maximumValue() const override { return upDown()->Max(); }
    QVariant minimumValue() const override { return upDown()->Min(); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* UpDownFactory(const QString& className, QObject* object)
{
    // The name is the meta-object's, namespace included, so it depends on Q_OBJECT and must follow
    // any renaming of the class. Null leaves other objects to other factories.
    if (className == QLatin1String("qm::SpinArrows") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<SpinArrows*>(object));
    return nullptr;
}

} // namespace

SpinArrows::SpinArrows(QWidget* parent, QLineEdit* associate, int min, int max, int position)
    : QWidget(parent), associate_(associate), up_(new QToolButton(this)), down_(new QToolButton(this)), min_(min),
      max_(max), position_(position)
{
    // A static local's initialiser runs once, so the first instance registers the factory for all
    // later ones.
    static const bool registered = [] {
        QAccessible::installFactory(UpDownFactory);
        return true;
    }();
    (void)registered;
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName("Up");
    down_->setAccessibleName("Down");
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // The edit is used unchecked here and in each step, so it must not be null and must outlive
    // the stepping.
    associate_->installEventFilter(this);
    associate_->setText(QString::number(position_));
}

void SpinArrows::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    associate_->setText(QString::number(position_));
    QAccessibleValueChangeEvent ev(this, position_);
    QAccessible::updateAccessibility(&ev);
}

// A number typed into an editable edit is where the next step starts.
void SpinArrows::Step(int delta)
{
    bool ok = false;
    const int typed = associate_->text().trimmed().toInt(&ok);
    // Clamped before the step as well as after: with a maximum of 99, a typed 500 becomes 99 and
    // Down gives 98, where clamping only afterwards would give 99. Text that is no number leaves
    // the last position as the start.
    if (ok)
        position_ = std::clamp(typed, min_, max_);
    SetPosition(position_ + delta);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* event)
{
    // While the arrows are disabled the keys pass through to the edit; otherwise they are consumed
    // here.
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinArrows::resizeEvent(QResizeEvent*)
{
    // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace qm
