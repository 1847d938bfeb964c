#include "platform/qt/QtText.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <vector>

namespace qm {
namespace {

const char kTitle[] = "Quillmoor";


// "CUE|*.CUE;*.TXT" -> "CUE (*.CUE *.cue *.TXT *.txt)": the patterns are
// upper case, file names here mostly are not.
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = FromLocal8Bit(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << p;
            if (p.toLower() != p)
                patterns << p.toLower();
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

} // namespace

namespace {

// Once a termination signal has come, nobody may be there to press OK (the
// session is ending), and a box would hold the program up: the text goes to
// stderr instead.
void ShowBox(QMessageBox::Icon icon, const char* stderrPrefix, const std::string& text)
{
    if (TerminationRequested()) {
        std::fprintf(stderr, "%s: %s\n", stderrPrefix, text.c_str());
        return;
    }
    QMessageBox box(icon, kTitle, FromLocal8Bit(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void QtDesktop::ShowMessage(const std::string& text) { ShowBox(QMessageBox::NoIcon, "Quillmoor", text); }

void QtDesktop::ShowError(const std::string& text) { ShowBox(QMessageBox::Critical, "Quillmoor error", text); }

namespace {

// A question with a button for each answer; the safe one is the default and
// Escape's. made gets the buttons in the answers' order.
QMessageBox* QuestionBox(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer,
                         std::vector<QAbstractButton*>& made)
{
    auto* box = new QMessageBox(QMessageBox::Question, kTitle, FromLocal8Bit(text), QMessageBox::NoButton,
                                QApplication::activeWindow());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool safe = static_cast<int>(i) == safeAnswer;
        QPushButton* b = box->addButton(FromLocal8Bit(buttons[i]), safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        made.push_back(b);
        if (safe) {
            box->setDefaultButton(b);
            box->setEscapeButton(b);
        }
    }
    return box;
}

int AnswerOf(const QMessageBox& box, const std::vector<QAbstractButton*>& made, int safeAnswer)
{
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return static_cast<int>(i);
    return safeAnswer;
}

// The box goes with its handle, unanswered.
class BoxQuestion : public OpenQuestion {
public:
    explicit BoxQuestion(QMessageBox* box) : box_(box) {}
    ~BoxQuestion() override
    {
        if (!box_)
            return;
        QObject::disconnect(box_, nullptr, nullptr, nullptr);
        box_->hide();
        box_->deleteLater();
    }

private:
    QPointer<QMessageBox> box_;
};

} // namespace

int QtDesktop::Ask(const std::string& text, const std::vector<std::string>& buttons, int safeAnswer)
{
    if (TerminationRequested())
        return safeAnswer;
    std::vector<QAbstractButton*> made;
    std::unique_ptr<QMessageBox> box(QuestionBox(text, buttons, safeAnswer, made));
    box->exec();
    return AnswerOf(*box, made, safeAnswer);
}

std::unique_ptr<OpenQuestion> QtDesktop::AskOpen(const std::string& text, const std::vector<std::string>& buttons,
                                                 int safeAnswer, std::function<void(int)> answered)
{
    if (TerminationRequested()) {
        answered(safeAnswer);
        return nullptr;
    }
    std::vector<QAbstractButton*> made;
    QMessageBox* box = QuestionBox(text, buttons, safeAnswer, made);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box,
                     [box, made, safeAnswer, answered = std::move(answered)] { answered(AnswerOf(*box, made, safeAnswer)); });
    box->open();
    return std::make_unique<BoxQuestion>(box);
}

std::string PathOnDisk(const QString& path)
{
    std::string bytes;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        std::string name = ToLocal8Bit(part);
        if (part.contains(QChar(QChar::ReplacementCharacter))) {
            // Qt read this name from the folder with a stand-in for each
            // byte that is not UTF-8: the entry that reads the same is the
            // one picked, when only one does.
            std::vector<std::string> same;
            for (const std::string& entry : FolderEntries(i == 0 ? "." : bytes))
                if (QFile::decodeName(QByteArray::fromStdString(entry)) == part)
                    same.push_back(entry);
            if (same.size() == 1)
                name = same.front();
        }
        bytes += name;
        if (i + 1 < parts.size())
            bytes += '/';
    }
    return bytes;
}

bool QtDesktop::RunSaveDialog(TSaveDialog& dialog)
{
    QFileDialog box(QApplication::activeWindow(), FromLocal8Bit(dialog.Title));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = NameFilters(dialog.Filter);
    box.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    if (!dialog.FileName.empty()) {
        const QFileInfo last(FromLocal8Bit(dialog.FileName));
        box.setDirectory(last.absolutePath());
        box.selectFile(last.fileName());
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = PathOnDisk(box.selectedFiles().first());
    dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}

bool QtDesktop::RunOpenDialog(TOpenDialog& dialog)
{
    QFileDialog box(QApplication::activeWindow(), FromLocal8Bit(dialog.Title));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFiles);
    box.setNameFilters(NameFilters(dialog.Filter));
    if (!dialog.Directory.empty())
        box.setDirectory(FromLocal8Bit(dialog.Directory));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.Files.clear();
    for (const QString& file : box.selectedFiles())
        dialog.Files.push_back(PathOnDisk(file));
    dialog.Directory = PathOnDisk(box.directory().absolutePath());
    return true;
}

bool QtDesktop::RunFolderDialog(TJvBrowseFolder& dialog)
{
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), FromLocal8Bit(dialog.Title),
                                                             FromLocal8Bit(dialog.Directory),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return false;
    dialog.Directory = PathOnDisk(chosen);
    return true;
}

void QtDesktop::Open(const std::string& fileOrAddress)
{
    const QString target = FromLocal8Bit(fileOrAddress);
    // "man:quillmoor" is an address too, not a file name.
    const bool address = target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("man:"));
    const QUrl url = address ? QUrl(target) : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

} // namespace qm
