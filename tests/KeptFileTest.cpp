// Reading and replacing Quillmoor.ini and cddb.txt on real files of every
// kind, and through the platform layer for the failures of a full or broken
// disk.
#include "platform/Files.h"
#include "settings/KeptFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const char kNotRegular[] = "not a regular file";

class KeptFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/quillmoor-kept-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        SetFileCallsForTesting(nullptr);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string File(const std::string& name) const { return dir + "/" + name; }
    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Whatever lies in the folder: a write leaves no file of its own behind.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A character device of our own, where the system lets us make one;
    // else the reason it does not.
    std::optional<std::string> MakeDevice(const std::string& path)
    {
        if (::geteuid() != 0)
            return "not root: no device node can be made"s;
        if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            return "mknod refused: "s + std::strerror(errno);
        return std::nullopt;
    }

    std::string dir;
};

bool IsCharDevice(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

TEST_F(KeptFileTest, ReadingEveryKindOfFile)
{
    struct Case {
        const char* name;
        // Puts something at path; a text back means the case cannot be made here.
        std::function<std::optional<std::string>(const std::string& path)> make;
        std::string reason; // empty: read
        std::string bytes;
    };
    const std::string mib(kKeptFileLimit, 'x');
    const std::vector<Case> cases = {
        {"8-bit text", [](auto& p) { Put(p, "[General]\r\nSimulate=1\r\n"); return std::nullopt; }, "",
         "[General]\r\nSimulate=1\r\n"},
        {"UTF-8 byte-order mark skipped", [](auto& p) { Put(p, "\xEF\xBB\xBF[General]\r\n"); return std::nullopt; },
         "", "[General]\r\n"},
        {"UTF-16 little-endian", [](auto& p) { Put(p, "\xFF\xFE[\0G\0"s); return std::nullopt; },
         "UTF-16 text, not 8-bit text", ""},
        {"UTF-16 big-endian", [](auto& p) { Put(p, "\xFE\xFF\0[\0G"s); return std::nullopt; },
         "UTF-16 text, not 8-bit text", ""},
        {"empty", [](auto& p) { Put(p, ""); return std::nullopt; }, "", ""},
        {"exactly 1 MiB", [&](auto& p) { Put(p, mib); return std::nullopt; }, "", mib},
        {"2 MiB", [&](auto& p) { Put(p, mib + mib); return std::nullopt; }, "larger than 1048576 bytes", ""},
        {"link to a regular file",
         [&](auto& p) {
             Put(File("real.ini"), "a\r\n");
             fs::create_symlink("real.ini", p);
             return std::nullopt;
         },
         "", "a\r\n"},
        {"FIFO", [](auto& p) { ::mkfifo(p.c_str(), 0600); return std::nullopt; }, kNotRegular, ""},
        {"folder", [](auto& p) { fs::create_directory(p); return std::nullopt; }, kNotRegular, ""},
        {"link to /dev/zero", [](auto& p) { fs::create_symlink("/dev/zero", p); return std::nullopt; }, kNotRegular,
         ""},
        {"device node", [&](auto& p) { return MakeDevice(p); }, kNotRegular, ""},
        {"no read permission",
         [](auto& p) -> std::optional<std::string> {
             if (::geteuid() == 0)
                 return "root reads any file"s;
             Put(p, "secret");
             ::chmod(p.c_str(), 0200);
             return std::nullopt;
         },
         std::strerror(EACCES), ""},
        {"missing", [](auto&) { return std::nullopt; }, std::strerror(ENOENT), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File(std::string("case-") + std::to_string(&c - cases.data()));
        if (auto skip = c.make(path)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << *skip << "\n";
            continue;
        }
        std::string bytes = "left over";
        EXPECT_EQ(ReadKeptFile(path, bytes), c.reason);
        EXPECT_TRUE(bytes == c.bytes) << bytes.size() << " bytes";
    }
}

TEST_F(KeptFileTest, ReplacingEveryKindOfFile)
{
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(const std::string& path)> make;
        std::string reason; // empty: replaced
        // What must hold afterwards, beside the path's own content.
        std::function<void(const std::string& path)> check;
    };
    const std::vector<Case> cases = {
        {"missing: created", [](auto&) { return std::nullopt; }, "", nullptr},
        {"regular: replaced, its permissions kept",
         [](auto& p) {
             Put(p, "old, and longer than the new text\r\n");
             ::chmod(p.c_str(), 0640);
             return std::nullopt;
         },
         "",
         [](auto& p) {
             struct stat st {};
             ::stat(p.c_str(), &st);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
         }},
        {"link: its target replaced, the link kept",
         [&](auto& p) {
             Put(File("target.ini"), "old");
             fs::create_symlink("target.ini", p);
             return std::nullopt;
         },
         "",
         [&](auto& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(Get(File("target.ini")), "new\r\n");
         }},
        {"link to a missing file: the file made, the link kept",
         [&](auto& p) {
             fs::create_symlink("made.ini", p);
             return std::nullopt;
         },
         "",
         [&](auto& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(Get(File("made.ini")), "new\r\n");
         }},
        {"FIFO left alone", [](auto& p) { ::mkfifo(p.c_str(), 0600); return std::nullopt; }, kNotRegular,
         [](auto& p) { EXPECT_TRUE(fs::is_fifo(p)); }},
        {"folder left alone", [](auto& p) { fs::create_directory(p); return std::nullopt; }, kNotRegular,
         [](auto& p) { EXPECT_TRUE(fs::is_directory(p)); }},
        {"link to /dev/null: the device left alone",
         [](auto& p) {
             fs::create_symlink("/dev/null", p);
             return std::nullopt;
         },
         kNotRegular, [](auto&) { EXPECT_TRUE(IsCharDevice("/dev/null")); }},
        {"device node left alone", [&](auto& p) { return MakeDevice(p); }, kNotRegular,
         [](auto& p) { EXPECT_TRUE(IsCharDevice(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        const std::string path = File("Quillmoor.ini");
        if (auto skip = c.make(path)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << *skip << "\n";
            continue;
        }
        const std::vector<std::string> before = Entries();
        EXPECT_EQ(WriteKeptFile(path, "new\r\n"), c.reason);
        if (c.reason.empty()) {
            EXPECT_EQ(Get(path), "new\r\n");
        } else {
            EXPECT_EQ(Entries(), before) << "nothing added or taken away";
        }
        if (c.check)
            c.check(path);
    }
}

TEST_F(KeptFileTest, WhatIsWrittenCanBeReadBack)
{
    const std::string path = File("cddb.txt");
    Put(path, "old\r\n");
    const std::string largest(kKeptFileLimit, 'a');
    EXPECT_NE(WriteKeptFile(path, largest + "\n"), "");
    EXPECT_EQ(Get(path), "old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"cddb.txt"});
    EXPECT_EQ(WriteKeptFile(path, largest), "");
    std::string bytes;
    EXPECT_EQ(ReadKeptFile(path, bytes), "");
    EXPECT_EQ(bytes, largest);
}

// Fails the calls of a replacing write as a full or broken disk would.
class FaultyDisk : public FileCalls {
public:
    size_t maxPerWrite = 0; // 0: all that is asked
    int failWriteNumber = 0; // 1 for the first write; 0: none fails
    long writeResult = -ENOSPC; // what the failing write gives
    int syncError = 0;
    int renameError = 0;
    int writes = 0;

    long Write(int fd, const char* data, size_t size) override
    {
        if (++writes == failWriteNumber)
            return writeResult;
        return FileCalls::Write(fd, data, maxPerWrite ? std::min(size, maxPerWrite) : size);
    }
    int Sync(int fd) override { return syncError ? syncError : FileCalls::Sync(fd); }
    int Rename(const std::string& from, const std::string& to) override
    {
        return renameError ? renameError : FileCalls::Rename(from, to);
    }
};

TEST_F(KeptFileTest, AFailingDiskLeavesTheOldFileAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(FaultyDisk&)> setUp;
        std::string reason; // empty: replaced
    };
    const std::vector<Case> cases = {
        {"short writes add up", [](FaultyDisk& d) { d.maxPerWrite = 7; }, ""},
        {"an interrupted write is tried again",
         [](FaultyDisk& d) {
             d.failWriteNumber = 1;
             d.writeResult = -EINTR;
         },
         ""},
        {"disk full at the first write", [](FaultyDisk& d) { d.failWriteNumber = 1; }, std::strerror(ENOSPC)},
        {"disk full after a short write",
         [](FaultyDisk& d) {
             d.maxPerWrite = 100;
             d.failWriteNumber = 3;
         },
         std::strerror(ENOSPC)},
        {"a write that makes no progress",
         [](FaultyDisk& d) {
             d.failWriteNumber = 1;
             d.writeResult = 0;
         },
         std::strerror(ENOSPC)},
        {"disk full only at the sync", [](FaultyDisk& d) { d.syncError = ENOSPC; }, std::strerror(ENOSPC)},
        {"input/output error at the sync", [](FaultyDisk& d) { d.syncError = EIO; }, std::strerror(EIO)},
        {"rename refused", [](FaultyDisk& d) { d.renameError = EACCES; }, std::strerror(EACCES)},
    };
    const std::string old = "[General]\r\nSimulate=1\r\n";
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "192.0.2." + std::to_string(i) + ":888\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("cddb.txt");
        Put(path, old);
        FaultyDisk disk;
        c.setUp(disk);
        SetFileCallsForTesting(&disk);
        EXPECT_EQ(WriteKeptFile(path, text), c.reason);
        SetFileCallsForTesting(nullptr);
        EXPECT_EQ(Get(path), c.reason.empty() ? text : old);
        EXPECT_EQ(Entries(), std::vector<std::string>{"cddb.txt"}) << "the new file goes when it fails";
    }
}

// Without the override of file permissions that root has, for this thread,
// while alive: a file's own permissions then count.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride()
    {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutPermissionOverride() { ::syscall(SYS_capset, &header_, saved_); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

TEST_F(KeptFileTest, AReadOnlyFileIsLeftAsItIs)
{
    const std::string path = File("Quillmoor.ini");
    Put(File("target.ini"), "old");
    fs::create_symlink("target.ini", path);
    ::chmod(File("target.ini").c_str(), 0444);
    {
        WithoutPermissionOverride asUser;
        EXPECT_EQ(WriteKeptFile(path, "new\r\n"), std::strerror(EACCES));
    }
    EXPECT_EQ(Get(path), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Quillmoor.ini", "target.ini"}));
}

TEST_F(KeptFileTest, ARealFullDisk)
{
    const std::string mountPoint = File("disk");
    fs::create_directory(mountPoint);
    if (::mount("quillmoor-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const std::string path = mountPoint + "/Quillmoor.ini";
    const std::string old = "[General]\r\nSimulate=1\r\n";
    Put(path, old);
    {
        std::ofstream fill(mountPoint + "/fill", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    EXPECT_EQ(WriteKeptFile(path, std::string(16384, 's')), std::strerror(ENOSPC));
    EXPECT_EQ(Get(path), old);
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(mountPoint)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u) << "the settings and the filler, nothing of ours beside them";
}

// log.txt is appended to, never replaced: it must be a regular file (or a
// link to one), and nothing else may hold the window in open().
TEST_F(KeptFileTest, TheLogOpensOnlyARegularFile)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        int expected;
    };
    const std::vector<Case> cases = {
        {"missing: created", [](auto&) {}, 0},
        {"regular", [](auto& p) { Put(p, "old\r\n"); }, 0},
        {"link to a regular file", [this](auto& p) { Put(File("target"), ""); fs::create_symlink(File("target"), p); }, 0},
        {"FIFO without a reader", [](auto& p) { ::mkfifo(p.c_str(), 0600); }, ENXIO},
        {"folder", [](auto& p) { fs::create_directory(p); }, EISDIR},
        {"link to /dev/null", [](auto& p) { fs::create_symlink("/dev/null", p); }, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("log.txt");
        std::error_code ignored;
        fs::remove_all(path, ignored);
        fs::remove(File("target"), ignored);
        c.make(path);
        AppendFile log;
        EXPECT_EQ(log.Open(path), c.expected);
        EXPECT_EQ(log.IsOpen(), c.expected == 0);
        if (c.expected == 0) {
            EXPECT_EQ(log.Write("line\r\n"), 0);
            EXPECT_EQ(log.Close(), 0);
            EXPECT_TRUE(fs::is_regular_file(path));
            const std::string bytes = Get(path);
            EXPECT_EQ(bytes.substr(bytes.size() - 6), "line\r\n");
        }
    }
}

} // namespace
} // namespace qm
