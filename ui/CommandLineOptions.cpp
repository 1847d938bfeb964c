#include "ui/CommandLineOptions.h"

#include "platform/qt/QtText.h"
#include "platform/Paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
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
               "then in the folders of PATH, then in %4.\n")
        .arg(exeDir, userDir, now, FromLocal8Bit(PrivateToolDir()));
}

void Print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

bool AnswerCommandLine(int argc, char** argv, int* exitCode)
{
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
