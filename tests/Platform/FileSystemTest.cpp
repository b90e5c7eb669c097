#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FileSystem.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt::CFileWriter;
using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

// Names in a folder, so tests can see that no temporary file stays behind.
std::vector<std::string> Names(const std::string &folder) {
    std::vector<kvt::FolderEntry> entries;
    kvt::ListFolder(folder, "", &entries);
    std::vector<std::string> names;
    for (const auto &e : entries) names.push_back(e.sName);
    return names;
}

class FileSystem : public ::testing::Test {
  protected:
    void TearDown() override { kvt::SetWriteFailures(0, 0); }
    TempDrive m_drive;
};

TEST_F(FileSystem, ReplaceAndAppendThroughDrivePathsWithoutRegardToCase) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("Database/QUMA/Old.txt"), "old"));
    std::string bytes("a\r\nb\0c\xE9", 7);
    EXPECT_EQ(kvt::WriteWholeFile("C:/database/quma/OLD.TXT", bytes.data(), bytes.size(),
                                  CFileWriter::kReplace, kvt::ESync::kNoCommit),
              0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/Old.txt")), bytes);
    EXPECT_EQ(kvt::WriteWholeFile("C:/Database/QUMA/old.txt", "+", 1, CFileWriter::kAppend,
                                  kvt::ESync::kCommit),
              0);
    std::string back;
    EXPECT_EQ(kvt::ReadWholeFile("C:/DATABASE/QUMA/old.txt", &back), 0);
    EXPECT_EQ(back, bytes + "+");
    EXPECT_EQ(Names(m_drive.Path("Database/QUMA")), std::vector<std::string>{"Old.txt"});
}

TEST_F(FileSystem, FailedWritesLeaveTheOldFileAndNoTemporary) {
    const std::string path = m_drive.Path("f.txt");
    ASSERT_TRUE(WriteFileBytes(path, "old content"));
    chmod(path.c_str(), 0640);
    struct Case {
        int iSkip;  // write operations that succeed first
        int iWrites;
    } cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 3}};
    for (const Case &c : cases) {
        kvt::SetWriteFailures(c.iSkip, 1);
        CFileWriter w;
        ASSERT_EQ(w.Open("C:/f.txt", CFileWriter::kReplace, kvt::ESync::kNoCommit), 0);
        int first = 0;
        for (int i = 0; i < c.iWrites; ++i) {
            int err = w.Write("new ", 4);
            if (first == 0) first = err;
        }
        int closeErr = w.Close();
        EXPECT_EQ(closeErr, ENOSPC) << c.iSkip;
        // A failed write makes the later writes fail too.
        if (c.iSkip < c.iWrites) {
            EXPECT_EQ(first, ENOSPC) << c.iSkip;
        }
        EXPECT_EQ(ReadFileBytes(path), "old content") << c.iSkip;
        EXPECT_EQ(Names(m_drive.Root()), std::vector<std::string>{"f.txt"}) << c.iSkip;
        EXPECT_EQ(kvt::PendingWriteFailures(), 0);
    }
    // Without the double the same writes replace the file and keep its permissions.
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/f.txt", "new", 3, CFileWriter::kReplace, kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileSystem, AppendFailureIsReportedAndOtherCodesPassThrough) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("log.txt"), "1"));
    kvt::SetWriteFailures(0, 1, EIO);
    EXPECT_EQ(
        kvt::WriteWholeFile("C:/log.txt", "2", 1, CFileWriter::kAppend, kvt::ESync::kNoCommit),
        EIO);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("log.txt")), "1");
    EXPECT_EQ(
        kvt::WriteWholeFile("C:/log.txt", "2", 1, CFileWriter::kAppend, kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("log.txt")), "12");
}

TEST_F(FileSystem, OpenFailuresGiveTheSystemCode) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("plain"), "x"));
    ASSERT_EQ(kvt::MakeFolder("C:/dir"), 0);
    struct Case {
        const char *path;
        CFileWriter::EMode eMode;
        int iCode;
    } cases[] = {
        {"C:/missing/x.txt", CFileWriter::kReplace, ENOENT},
        {"C:/plain/x.txt", CFileWriter::kReplace, ENOTDIR},
        {"C:/plain/x.txt", CFileWriter::kAppend, ENOTDIR},
        {"C:/dir", CFileWriter::kReplace, EISDIR},
        {"C:/dir", CFileWriter::kAppend, EISDIR},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kvt::WriteWholeFile(c.path, "x", 1, c.eMode, kvt::ESync::kNoCommit), c.iCode)
            << c.path;
    }
    std::string out = "stale";
    EXPECT_EQ(kvt::ReadWholeFile("C:/missing.txt", &out), ENOENT);
    EXPECT_EQ(out, "");
    EXPECT_EQ(kvt::ReadWholeFile("C:/dir", &out), EISDIR);
}

TEST_F(FileSystem, ReplacingThroughALinkKeepsTheLink) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("real.txt"), "old"));
    ASSERT_EQ(symlink("real.txt", m_drive.Path("link.txt").c_str()), 0);
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/link.txt", "new", 3, CFileWriter::kReplace, kvt::ESync::kNoCommit),
        0);
    struct stat st;
    ASSERT_EQ(lstat(m_drive.Path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(m_drive.Path("real.txt")), "new");
}

TEST_F(FileSystem, StatusOfFilesFoldersAndLinks) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("a/ten.bin"), "0123456789"));
    ASSERT_EQ(symlink("nowhere", m_drive.Path("dangling").c_str()), 0);
    kvt::FileInfo info;
    ASSERT_EQ(kvt::GetFileInfo("C:/A/TEN.bin", &info), 0);
    EXPECT_EQ(info.eKind, kvt::EFileKind::kFile);
    EXPECT_EQ(info.nSize, 10);
    EXPECT_GT(info.nModSeconds, 1600000000);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(info.tLastWrite), info.nModSeconds);
    EXPECT_TRUE(kvt::IsRegularFile("C:/a/ten.bin"));
    EXPECT_FALSE(kvt::IsFolder("C:/a/ten.bin"));
    EXPECT_TRUE(kvt::IsFolder("C:/a"));
    EXPECT_EQ(kvt::GetFileInfo("C:/dangling", &info), ENOENT);
    EXPECT_TRUE(kvt::PathExists("C:/dangling"));
    EXPECT_FALSE(kvt::PathExists("C:/none"));
}

TEST_F(FileSystem, FolderMakingRemovingRenamingAndCopying) {
    EXPECT_EQ(kvt::MakeFolders("C:/x/y/z"), 0);
    EXPECT_EQ(kvt::MakeFolders("C:/x/y/z/"), 0);  // again: present folders are success
    EXPECT_TRUE(kvt::IsFolder("C:/x/y/z"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("x/f"), "data"));
    EXPECT_EQ(kvt::MakeFolders("C:/x/f/g"), ENOTDIR);
    EXPECT_EQ(kvt::MakeFolder("C:/x/f"), EEXIST);
    EXPECT_EQ(kvt::CopyFile("C:/x/f", "C:/x/y/copy", kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("x/y/copy")), "data");
    EXPECT_EQ(kvt::CopyFile("C:/x/none", "C:/x/y/copy", kvt::ESync::kNoCommit), ENOENT);
    EXPECT_EQ(kvt::RenamePath("C:/x/y/copy", "C:/x/moved"), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("x/moved")), "data");
    EXPECT_EQ(kvt::RemovePath("C:/x/moved"), 0);
    EXPECT_EQ(kvt::RemovePath("C:/x/moved"), ENOENT);
    EXPECT_EQ(kvt::RemovePath("C:/x/y/z"), 0);
    EXPECT_EQ(kvt::RemovePath("C:/x/y"), 0);
    EXPECT_NE(kvt::RemovePath("C:/x"), 0);  // not empty
}

TEST(FileSystemMatch, WildcardsWithoutRegardToCase) {
    struct Case {
        const char *pattern;
        const char *name;
        bool bMatch;
    } cases[] = {
        {"*", "abc", true},
        {"*.*", "noext", true},
        {"", "x", true},
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"Quote*", "quotes.csv", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kvt::MatchFileName(c.pattern, c.name), c.bMatch) << c.pattern << " " << c.name;
    }
}

TEST_F(FileSystem, ListingsAreSortedByNameAndTellKinds) {
    for (const char *f : {"b.txt", "A.txt", "a.csv", "C.TXT", "_x.txt"}) {
        ASSERT_TRUE(WriteFileBytes(m_drive.Path(std::string("d/") + f), f));
    }
    ASSERT_EQ(kvt::MakeFolder("C:/d/Sub.txt"), 0);
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(kvt::ListFolder("C:/D", "*.txt", &entries), 0);
    std::vector<std::string> names;
    for (const auto &e : entries) names.push_back(e.sName);
    EXPECT_EQ(names, (std::vector<std::string>{"_x.txt", "A.txt", "b.txt", "C.TXT", "Sub.txt"}));
    EXPECT_EQ(entries[4].eKind, kvt::EFileKind::kFolder);
    EXPECT_EQ(entries[0].eKind, kvt::EFileKind::kFile);
    // Entries and status name a file by the same identity.
    kvt::FileInfo info;
    ASSERT_EQ(kvt::GetFileInfo("C:/d/Sub.txt", &info), 0);
    EXPECT_EQ(entries[4].nDevice, info.nDevice);
    EXPECT_EQ(entries[4].nInode, info.nInode);
    EXPECT_EQ(kvt::ListFolder("C:/nothing", "", &entries), ENOENT);
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileSystem, TreeListingEndsAtLinkLoops) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("t/1.txt"), "1"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("t/s/2.txt"), "2"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("other/3.txt"), "3"));
    // A link back up the tree ends there; one sideways is listed like a folder.
    ASSERT_EQ(symlink("..", m_drive.Path("t/s/up").c_str()), 0);
    ASSERT_EQ(symlink("../other", m_drive.Path("t/side").c_str()), 0);
    std::vector<std::string> files;
    ASSERT_EQ(kvt::ListTree("C:/t/", &files), 0);
    EXPECT_EQ(files, (std::vector<std::string>{"C:/t/1.txt", "C:/t/s/2.txt", "C:/t/side/3.txt"}));
    EXPECT_EQ(kvt::ListTree("C:/t/1.txt", &files), ENOTDIR);
}

// Bytes reach the descriptor whole and in order, well past what one pipe holds;
// failed writes give their system code.
TEST_F(FileSystem, WriteAllWritesEveryByteOrTheSystemCode) {
    std::string data(1 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    std::thread reader([&]() {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, n);
    });
    EXPECT_EQ(kvt::WriteAll(fds[1], data.data(), data.size()), 0);
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_TRUE(got == data) << got.size() << " bytes of " << data.size();

    const std::string path = m_drive.Path("read-only.txt");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    struct Case {
        const char *path;
        int flags;
        int error;
    } cases[] = {{"/dev/full", O_WRONLY, ENOSPC}, {path.c_str(), O_RDONLY, EBADF}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        int fd = ::open(c.path, c.flags | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(kvt::WriteAll(fd, "abc", 3), c.error);
        EXPECT_EQ(kvt::WriteAll(fd, "", 0), 0);
        ::close(fd);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
}

}  // namespace
