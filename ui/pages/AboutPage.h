#pragma once
// The About tab: what the program is, and the homepages.
#include "ui/pages/Page.h"

class QLabel;
class QPlainTextEdit;

namespace qm {

class AboutPage : public Page {
    Q_OBJECT

public:
    explicit AboutPage(QWidget* parent);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // The project's homepage: the text names it, the picture opens it.
    static const char* const kHomepage;
    static const char* const kCdrdaoHomepage;
    void GoHomepage();

    QLabel* homepageImage = nullptr;
    QPlainTextEdit* aboutText = nullptr;

protected:
    void Bind() override;
};

} // namespace qm
