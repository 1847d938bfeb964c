// The program itself, as the system ends it: asked to end with a signal, or
// killed outright, it leaves no tool running behind.
#include "platform/qt/QtPlatform.h"
#include "support/FileSizeLimit.h"
#include "support/ProcessProbe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#ifndef QUILLMOOR_BINARY
#error QUILLMOOR_BINARY must name the program
#endif
#ifndef QUILLMOOR_VERIFY
#error QUILLMOOR_VERIFY must name the verifier
#endif
#ifndef QUILLMOOR_VERSION
#error QUILLMOOR_VERSION must be the version of the project
#endif
#ifndef QUILLMOOR_AUDIO_MODULE
#error QUILLMOOR_AUDIO_MODULE must name the audio module of the program
#endif

namespace qm {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    // A copy of the program beside a cdrdao whose bus scan never ends; it
    // tells its pid through a fifo.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QUILLMOOR_BINARY, dir.filePath("quillmoor")));
        QFile::setPermissions(dir.filePath("quillmoor"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        fifo = dir.filePath("pid").toStdString();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        WriteScript("cdrdao", "#!/bin/sh\necho $$ > '" + fifo + "'\nexec sleep 600\n");
    }

    pid_t Start()
    {
        const std::string program = dir.filePath("quillmoor").toStdString();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        // The program starts with every signal at its default, whatever
        // this test ignores.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        // Nothing of the host's desktop: no session bus (a notification
        // daemon would show our notices), no user's settings or runtime
        // folder of theirs.
        std::vector<std::string> kept;
        for (char** e = environ; *e; ++e) {
            const std::string var = *e;
            const std::string name = var.substr(0, var.find('='));
            if (name != "DBUS_SESSION_BUS_ADDRESS" && name != "HOME" && name.rfind("XDG_", 0) != 0 &&
                name != "QT_QPA_PLATFORM")
                kept.push_back(var);
        }
        const std::string home = dir.path().toStdString();
        ::mkdir((home + "/runtime").c_str(), 0700);
        for (const std::string& var : {"HOME=" + home, "XDG_RUNTIME_DIR=" + home + "/runtime",
                                       "XDG_CONFIG_HOME=" + home + "/config", std::string("QT_QPA_PLATFORM=offscreen")})
            kept.push_back(var);
        std::vector<char*> env;
        for (std::string& var : kept)
            env.push_back(var.data());
        env.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, &attr, argv, env.data()), 0);
        posix_spawnattr_destroy(&attr);
        return pid;
    }

    void WriteScript(const QString& name, const std::string& text)
    {
        QFile script(dir.filePath(name));
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write(text.c_str());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    }

    // The scan's pid, once the tool runs (at most limitMs).
    pid_t ToolPid(int limitMs = 20000)
    {
        const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        std::string text;
        pollfd p{fd, POLLIN, 0};
        while (text.find('\n') == std::string::npos && poll(&p, 1, limitMs) > 0) {
            char buf[32];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0)
                break; // the writer is gone
            text.append(buf, static_cast<size_t>(n));
        }
        close(fd);
        return std::atoi(text.c_str());
    }

    // Starts the program, waits for its scan tool, sends sig to the program
    // and reaps it.
    struct Ended {
        pid_t tool = 0;
        int status = 0;
    };
    Ended StartThenSignal(int sig)
    {
        Ended e;
        const pid_t program = Start();
        e.tool = ToolPid();
        kill(program, sig);
        EXPECT_EQ(waitpid(program, &e.status, 0), program);
        return e;
    }

    QTemporaryDir dir;
    std::string fifo;
};

TEST_F(ProgramTest, AskedToEndItEndsItsTool)
{
    const auto [tool, status] = StartThenSignal(SIGTERM);
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "a clean exit, not death by the signal";
    EXPECT_TRUE(test::GroupEndsWithin(tool, 10000));
    EXPECT_FALSE(test::IsRunning(tool));
}

TEST_F(ProgramTest, AskedToEndWhileAStartUpMessageIsUpItEndsCleanly)
{
    // A server list that cannot be read: its message comes up after the
    // scan has started, while the window is still being made.
    ASSERT_TRUE(QDir(dir.path()).mkdir("cddb.txt"));
    const auto [tool, status] = StartThenSignal(SIGTERM);
    ASSERT_GT(tool, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(test::GroupEndsWithin(tool, 10000));
}

TEST_F(ProgramTest, KilledOutrightItsToolGoesToo)
{
    const auto [tool, status] = StartThenSignal(SIGKILL);
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(test::EndsWithin(tool, 10000));
}

// The decoders (libsndfile and its codecs, libsoxr, TagLib) are a module
// opened when the Audio CD page is first used: a start maps none of them.
TEST_F(ProgramTest, AStartLoadsNoDecoder)
{
    ASSERT_TRUE(QFile::copy(QUILLMOOR_AUDIO_MODULE, dir.filePath("audio.so")));
    const pid_t program = Start();
    ASSERT_GT(ToolPid(), 0) << "the window is complete once its scan runs";
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const std::string mapped = maps.readAll().toStdString();
    kill(program, SIGTERM);
    int status = 0;
    EXPECT_EQ(waitpid(program, &status, 0), program);
    EXPECT_NE(mapped.find("libQt6Widgets"), std::string::npos) << "the map of the program itself";
    for (const char* library : {"/audio.so", "libsndfile", "libsoxr", "libtag", "libFLAC", "libvorbis"})
        EXPECT_EQ(mapped.find(library), std::string::npos) << library;
}

TEST_F(ProgramTest, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram)
{
    // A scan that finds a drive and ends; the settings file exists, so
    // "Sticky settings" is ticked once the scan's end has restored it.
    WriteScript("cdrdao", "#!/bin/sh\necho '/dev/sr0 : A, B, C'\necho $$ > '" + fifo + "'\n");
    const std::string ini = dir.filePath("Quillmoor.ini").toStdString();
    const std::string old = "[General]\r\nSimulate=1\r\n";
    {
        QFile f(QString::fromStdString(ini));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old.c_str());
    }
    pid_t program = 0;
    {
        // Inherited by the program only; the settings it writes are larger.
        test::FileSizeLimit limit(old.size());
        program = Start();
    }
    const pid_t tool = ToolPid();
    ASSERT_GT(tool, 0);
    // The program reaps the scan only once its end (the restore) has run;
    // without that, nothing would be saved at the end and the test would
    // prove nothing.
    ASSERT_TRUE(test::ReapedWithin(tool, 20000));
    kill(program, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    QFile f(QString::fromStdString(ini));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), old) << "the old settings stay";
    EXPECT_EQ(QDir(dir.path()).entryList({"Quillmoor.ini*"}, QDir::Files), QStringList{"Quillmoor.ini"})
        << "no new file left beside it";
}

// A user-interface thread stuck in a system call (opening a FIFO, a file on
// a hung mount) cannot take a quit request from its loop; the signal still
// ends the program.
TEST(QuitSignalsTest, EndTheProgramWhileItWaitsInASystemCall)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("stuck").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CatchTerminationSignals();
        ssize_t told = write(ready[1], "r", 1);
        (void)told;
        const int fd = ::open(fifo.c_str(), O_RDONLY); // no writer ever comes
        _exit(fd >= 0 ? 0 : 1);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1); // a signal before the open ends it the same way
    close(ready[0]);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

// --help and --version answer on a machine without a display, and the bus
// scan never starts for them.
TEST(ProgramOptionsTest, AnswerWithoutDisplayOrScan)
{
    QTemporaryDir dir;
    const std::string program = dir.filePath("quillmoor").toStdString();
    ASSERT_TRUE(QFile::copy(QUILLMOOR_BINARY, QString::fromStdString(program)));
    QFile::setPermissions(QString::fromStdString(program), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    const std::string scanned = dir.filePath("scanned").toStdString();
    QFile script(dir.filePath("cdrdao"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\ntouch '" + scanned + "'\n").c_str());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);

    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected; // pieces of standard output
    };
    const std::string home = dir.path().toStdString();
    const std::vector<Case> cases = {
        {{"--version"}, {"Quillmoor " QUILLMOOR_VERSION "\n"}},
        {{"-v"}, {"Quillmoor " QUILLMOOR_VERSION "\n"}},
        // Qt's own single-dash options are not read as bundles of letters.
        {{"-reverse", "--version"}, {"Quillmoor " QUILLMOOR_VERSION "\n"}},
        {{"--help"}, {"--version", "Quillmoor.ini", "cddb.txt", "log.txt", "(" + home + ") when it is writable",
                      home + "/.config/Quillmoor", "For this run: " + home + "\n"}},
    };
    for (const Case& c : cases) {
        const std::string out = dir.filePath("out").toStdString();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string homeVar = "HOME=" + home;
        char* env[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(homeVar.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.args.back() << " status " << status;
        QFile file(QString::fromStdString(out));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        if (c.args.back() == "--help")
            for (const auto& piece : c.expected)
                EXPECT_NE(text.find(piece), std::string::npos) << piece << " not in:\n" << text;
        else
            EXPECT_EQ(text, c.expected.front());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(scanned))) << "the bus scan ran";
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// quillmoor --verify runs its helper with the same words: the report on
// standard output and the exit status 0, 1 or 2, and 2 with a message when
// the helper is not there.
TEST(ProgramOptionsTest, VerifyAnswersThroughItsHelper)
{
    QTemporaryDir dir;
    const std::string program = dir.filePath("quillmoor").toStdString();
    ASSERT_TRUE(QFile::copy(QUILLMOOR_BINARY, QString::fromStdString(program)));
    QFile::setPermissions(QString::fromStdString(program), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    const std::string folder = dir.path().toStdString();
    // A disc of two short tracks of noise, its copy, and a copy with one byte changed.
    std::string audio(2 * 300 * 2352, '\0');
    uint32_t state = 1;
    for (char& c : audio) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    auto write = [&](const std::string& name, const std::string& bytes) {
        QFile f(QString::fromStdString(folder + "/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    std::string bigEndian = audio;
    for (size_t i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    write("disc.raw", bigEndian);
    write("disc.toc", "CD_DA\nTRACK AUDIO\nFILE \"disc.raw\" 0 0:4:0\nTRACK AUDIO\nFILE \"disc.raw\" 0:4:0\n");
    std::string spoiled = audio;
    spoiled[400 * 2352] ^= 1;
    write("copy.bin", audio);
    write("spoiled.bin", spoiled);
    for (const char* name : {"copy", "spoiled"})
        write(std::string(name) + ".cue", "FILE \"" + std::string(name) + ".bin\" BINARY\n  TRACK 01 AUDIO\n"
                                              "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n");

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err; // pieces of standard output and error
    };
    const std::string toc = folder + "/disc.toc";
    const std::vector<Case> cases = {
        {{"--verify", folder + "/copy.cue", toc}, 0, "Track 2: identical (read offset 0 samples)\n", ""},
        {{"--verify", folder + "/spoiled.cue", toc}, 1, "Verify failed: track 2\n", ""},
        {{"--verify", folder + "/none.cue", toc}, 2, "Cannot read the source: ", ""},
        {{"--verify", toc}, 2, "", "Usage: quillmoor --verify SOURCE IMAGE"},
    };
    auto run = [&](const Case& c) {
        SCOPED_TRACE(c.args.back());
        const std::string out = folder + "/out", err = folder + "/err";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        char* env[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        for (const auto& [file, piece] : {std::pair{out, c.out}, {err, c.err}}) {
            QFile f(QString::fromStdString(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const std::string text = f.readAll().toStdString();
            EXPECT_NE(text.find(piece), std::string::npos) << piece << " not in:\n" << text;
        }
    };
    // Without the helper first: nothing is verified, and it says why.
    run({{"--verify", folder + "/copy.cue", toc}, 2, "", "the helper program quillmoor-verify is missing"});
    ASSERT_TRUE(QFile::copy(QUILLMOOR_VERIFY, dir.filePath("quillmoor-verify")));
    QFile::setPermissions(dir.filePath("quillmoor-verify"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    for (const Case& c : cases)
        run(c);
}

} // namespace
} // namespace qm
