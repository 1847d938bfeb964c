#include "ui/CommandLineOptions.h"

#include "platform/qt/QtText.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <filesystem>

#ifndef QUILLMOOR_VERSION
#error QUILLMOOR_VERSION must be set by the build
#endif

namespace qm {
namespace {


QString FilesText()
{
    const QString exeDir = FromLocal8Bit(ExecutableDir());
    const QString userDir = FromLocal8Bit(UserDataDir());
    const bool installed = IsInstalledDir(ExecutableDir());
    const QString now = !installed && IsWritableDir(ExecutableDir()) ? exeDir : userDir;
    return QStringLiteral(
               "Files:\n"
               "  Quillmoor.ini  the settings, written on exit while \"Sticky settings\" is ticked\n"
               "  cddb.txt       the CDDB server list, written with the settings\n"
               "  log.txt        the log of the jobs, while \"Keep log file\" is ticked\n"
               "They are kept in the program's own folder (%1) when it is writable and\n"
               "not a system folder (a build tree, a copy in a folder of your own); an\n"
               "installed copy keeps them in %2, also when run as root.\n"
               "For this run: %3\n"
               "\n"
               "Tools: cdrdao, toc2cue and toc2mp3 are looked for in %1 first,\n"
               "then in the folders of PATH, then in %4.\n"
               "The verifier of --verify, quillmoor-verify, is looked for in %1,\n"
               "then in %4.\n")
        .arg(exeDir, userDir, now, FromLocal8Bit(PrivateToolDir()));
}

void Print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// --verify SOURCE IMAGE is answered by a helper program of ours, so that
// the reading libraries are never loaded into the window's process. Looked
// for beside us (a build tree), then in our private folder of helpers.
bool RunVerifyHelper(int argc, char** argv, int* exitCode)
{
    std::vector<std::string> words;
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--verify" && !asked)
            asked = true;
        else
            words.push_back(word);
    }
    if (!asked)
        return false;
    *exitCode = 2;
    if (!words.empty() && words.front() == "--")
        words.erase(words.begin());
    if (words.size() != 2) {
        std::fputs("Usage: quillmoor --verify SOURCE IMAGE\n", stderr);
        return true;
    }
    const std::string name = std::string("quillmoor-verify") + kExeSuffix;
    std::string helper = ExecutableDir() + "/" + name;
    if (!IsExecutableFile(helper))
        helper = PrivateToolDir() + "/" + name;
    if (!IsExecutableFile(helper)) {
        std::fprintf(stderr, "quillmoor: cannot verify: the helper program %s is missing (looked for in %s and %s)\n",
                     name.c_str(), ExecutableDir().c_str(), PrivateToolDir().c_str());
        return true;
    }
    const int error = ExecReplacing(helper, {helper, words[0], words[1]});
    std::fprintf(stderr, "quillmoor: cannot run %s: %s\n", helper.c_str(), std::strerror(error));
    return true;
}

} // namespace

bool AnswerCommandLine(int argc, char** argv, int* exitCode)
{
    if (RunVerifyHelper(argc, argv, exitCode))
        return true;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's own options are single-dash words (-style, -reverse): never read
    // them as bundles of short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Reads, writes and copies CDs with cdrdao, converts TOC files with toc2cue\n"
        "and toc2mp3, and shows the tools' output as they run."));
    // Our own help option: Qt's would add --help-all, which needs an
    // application object to answer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and where the program keeps its files."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("verify"),
        QStringLiteral("Compares SOURCE (a drive's device file, or a TOC or CUE image read as a disc) with "
                       "IMAGE (a TOC file, or a CUE sheet and its BIN) track by track, prints the report and "
                       "exits 0 when everything matches, 1 when something differs, 2 when it cannot read."),
        QStringLiteral("SOURCE IMAGE")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Music files or folders to put on an audio CD (the Audio CD tab; "
                                                "a CUE sheet of music files too), or a TOC or CUE file to write "
                                                "(the Write tab)."),
                                 QStringLiteral("[FILE...]"));
    // Unknown options are Qt's (-platform, -display, ...) or ignored, as before.
    parser.parse(args);

    if (parser.isSet(help)) {
        // The usage line names the program as it was called.
        int count = 1;
        QCoreApplication named(count, argv);
        Print(parser.helpText() + QLatin1Char('\n') + FilesText());
        *exitCode = 0;
        return true;
    }
    if (parser.isSet(version)) {
        Print(QStringLiteral("Quillmoor " QUILLMOOR_VERSION "\n"));
        *exitCode = 0;
        return true;
    }
    return false;
}

std::vector<std::string> FileArguments(int argc, char** argv)
{
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (options && word == "--") {
            options = false;
            continue;
        }
        if (word.empty() || (options && word[0] == '-'))
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(word, error);
        files.push_back(error ? word : absolute.lexically_normal().string());
    }
    return files;
}

} // namespace qm
