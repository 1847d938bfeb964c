#pragma once
// One tab of the window. It is made empty with the window and makes its
// controls from its rows of the layout table when it is first needed (the
// page in sight at once, the others after the window's first frame). It
// owns its controls, binds them to its rows of the field table, asks for
// jobs by its signals, and never reaches into another page.
#include "ui/ControlBuilder.h"
#include "ui/FieldBinding.h"

#include <QWidget>

#include <vector>

namespace qm {

class Page : public QWidget {
    Q_OBJECT

public:
    explicit Page(QWidget* parent);

    // Makes the controls (once), at the window's scale.
    void Build(double scale);
    bool Built() const { return built_; }

    // Its rows of the layout table, in focus order.
    virtual const std::vector<ControlRow>& Rows() const = 0;
    // Its controls bound to their rows of the field table, each row naming
    // its control: the page's slice of the settings. Nothing before it is
    // built.
    virtual void AddBindings(std::vector<FieldBinding>& bindings) const;

protected:
    // Takes the control pointers and connects the controls.
    virtual void Bind() = 0;
    template <class W>
    void Take(W*& member, const char* name) const
    {
        TakeControl(member, controls_.byName, name);
    }

private:
    BuiltControls controls_;
    bool built_ = false;
};

} // namespace qm
