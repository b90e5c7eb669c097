/*
 * Exercises writing, reading, renaming, copying and listing on a scratch drive. The code under
 * test is mostly given C:/ paths, while the checks look at the same files through native paths.
 * Failure tests arm the fault double, run an operation and compare its errno-style code, then
 * check that the old bytes survive and that no extra name is left in the folder. The sync test
 * records disk events instead and compares their order. The fault settings live outside the
 * fixture object, so its teardown has to clear them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FileSystem.h"
#include "Platform/TaskAlloc.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt::CFileWriter;
using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

// Names in a folder, so tests can see that no temporary file stays behind.
std::vector<std::string> Names(const std::string &folder) {
    std::vector<kvt::FolderEntry> entries;
    // The result code is not looked at: entries starts empty, so a folder that cannot be listed
    // shows up as a mismatch with the names the caller expects.
    kvt::ListFolder(folder, "", &entries);
    std::vector<std::string> names;
    for (const auto &e : entries) names.push_back(e.sName);
    return names;
}

class FileSystem : public ::testing::Test {
  protected:
    // Runs even when an ASSERT has ended the test early, so faults armed by one test do not reach
    // the next one in the same process.
    void TearDown() override { kvt::ClearFaults(); }
    TempDrive m_drive;
};

TEST_F(FileSystem, ReplaceAndAppendThroughDrivePathsWithoutRegardToCase) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("Database/QUMA/Old.txt"), "old"));
    // The length of 7 keeps the bytes after the embedded NUL; without it the string would end at
    // 'b'. The CR LF pair and the byte 0xE9 must also survive, so the write may not convert text.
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
    // The writes spelled the name OLD.TXT and old.txt, yet a single Old.txt remains: an existing
    // file is found whatever the case and keeps its own spelling.
    EXPECT_EQ(Names(m_drive.Path("Database/QUMA")), std::vector<std::string>{"Old.txt"});
}

TEST_F(FileSystem, FailedWritesLeaveTheOldFileAndNoTemporary) {
    const std::string path = m_drive.Path("f.txt");
    ASSERT_TRUE(WriteFileBytes(path, "old content"));
    // 0640 is neither the 0600 of a private temporary file nor the 0644 of a common umask, so the
    // check at the end can tell that the mode was carried over to the new file.
    chmod(path.c_str(), 0640);
    struct Case {
        int iSkip;  // write operations that succeed first
        int iWrites;
    } cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 3}};
    // With {1, 3} the first write succeeds, the second fails and the third fails although no
    // failure is armed any more. With {3, 3} every Write call succeeds and the failure strikes
    // during Close.
    for (const Case &c : cases) {
        kvt::SetWriteFailures(c.iSkip, 1);
        CFileWriter w;
        // Opening does not use up a write failure: with iSkip 0 the armed failure still waits for
        // the first Write.
        ASSERT_EQ(w.Open("C:/f.txt", CFileWriter::kReplace, kvt::ESync::kNoCommit), 0);
        int first = 0;
        for (int i = 0; i < c.iWrites; ++i) {
            int err = w.Write("new ", 4);
            if (first == 0) first = err;
        }
        // Close reports an earlier write error again, so a caller that looks only at Close still
        // learns that the file was not replaced.
        int closeErr = w.Close();
        EXPECT_EQ(closeErr, ENOSPC) << c.iSkip;
        // A failed write makes the later writes fail too.
        if (c.iSkip < c.iWrites) {
            EXPECT_EQ(first, ENOSPC) << c.iSkip;
        }
        EXPECT_EQ(ReadFileBytes(path), "old content") << c.iSkip;
        EXPECT_EQ(Names(m_drive.Root()), std::vector<std::string>{"f.txt"}) << c.iSkip;
        // A failure still pending would mean that the case never reached the operation it was
        // meant to fail.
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
    // The third argument replaces ENOSPC, the code given when it is left out. Only one failure is
    // armed, so the same append succeeds the second time and the file goes from "1" to "12".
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
    // ENOTDIR comes from using the plain file as a folder in the middle of a path, ENOENT from a
    // folder that does not exist. A folder as the target itself gives EISDIR in both modes.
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
    // Old text in the output shows that a failed read empties the string, so a caller cannot
    // mistake earlier content for the file's.
    std::string out = "stale";
    EXPECT_EQ(kvt::ReadWholeFile("C:/missing.txt", &out), ENOENT);
    EXPECT_EQ(out, "");
    EXPECT_EQ(kvt::ReadWholeFile("C:/dir", &out), EISDIR);
}

TEST_F(FileSystem, ReplacingThroughALinkKeepsTheLink) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("real.txt"), "old"));
    ASSERT_EQ(symlink("real.txt", m_drive.Path("link.txt").c_str()), 0);
    // Renaming a temporary file over link.txt would turn the link into a plain file, so the
    // replacement has to land on the link's target.
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/link.txt", "new", 3, CFileWriter::kReplace, kvt::ESync::kNoCommit),
        0);
    struct stat st;
    // lstat describes the link itself; stat would follow it and report the regular file behind it.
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
    // Both fields hold the same moment, one as a time point and one in whole seconds, so callers
    // may use either.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(info.tLastWrite), info.nModSeconds);
    EXPECT_TRUE(kvt::IsRegularFile("C:/a/ten.bin"));
    EXPECT_FALSE(kvt::IsFolder("C:/a/ten.bin"));
    EXPECT_TRUE(kvt::IsFolder("C:/a"));
    // GetFileInfo follows the link and finds no target, while PathExists counts the link itself. A
    // name can therefore be taken although its status gives ENOENT.
    EXPECT_EQ(kvt::GetFileInfo("C:/dangling", &info), ENOENT);
    EXPECT_TRUE(kvt::PathExists("C:/dangling"));
    EXPECT_FALSE(kvt::PathExists("C:/none"));
}

TEST_F(FileSystem, FolderMakingRemovingRenamingAndCopying) {
    EXPECT_EQ(kvt::MakeFolders("C:/x/y/z"), 0);
    EXPECT_EQ(kvt::MakeFolders("C:/x/y/z/"), 0);  // again: present folders are success
    EXPECT_TRUE(kvt::IsFolder("C:/x/y/z"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("x/f"), "data"));
    // MakeFolders accepts folders that are already there but cannot pass through a file.
    // MakeFolder differs from it in that a name already in use is an error.
    EXPECT_EQ(kvt::MakeFolders("C:/x/f/g"), ENOTDIR);
    EXPECT_EQ(kvt::MakeFolder("C:/x/f"), EEXIST);
    EXPECT_EQ(kvt::CopyFile("C:/x/f", "C:/x/y/copy", kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("x/y/copy")), "data");
    EXPECT_EQ(kvt::CopyFile("C:/x/none", "C:/x/y/copy", kvt::ESync::kNoCommit), ENOENT);
    EXPECT_EQ(kvt::RenamePath("C:/x/y/copy", "C:/x/moved"), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("x/moved")), "data");
    EXPECT_EQ(kvt::RemovePath("C:/x/moved"), 0);
    EXPECT_EQ(kvt::RemovePath("C:/x/moved"), ENOENT);
    // Removal is not recursive: z has to go before y, and y is empty only because the copy was
    // moved out of it earlier. x still holds f and is refused; systems may report that with
    // different codes, so the last check asks only for a nonzero one.
    EXPECT_EQ(kvt::RemovePath("C:/x/y/z"), 0);
    EXPECT_EQ(kvt::RemovePath("C:/x/y"), 0);
    EXPECT_NE(kvt::RemovePath("C:/x"), 0);  // not empty
}

TEST(FileSystemMatch, WildcardsWithoutRegardToCase) {
    // An empty pattern matches every name, and "*.*" also matches names without a dot. '?' stands
    // for exactly one character, so "a?c" rejects "ac". In "aXbYbZc" the second '*' must stretch
    // over "YbZ", past a further 'b', to reach the final 'c'.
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
    // A folder whose name fits the pattern: the filter looks at names only, so folders are listed
    // among the files and eKind tells them apart.
    ASSERT_EQ(kvt::MakeFolder("C:/d/Sub.txt"), 0);
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(kvt::ListFolder("C:/D", "*.txt", &entries), 0);
    std::vector<std::string> names;
    for (const auto &e : entries) names.push_back(e.sName);
    // '_' (95) comes before 'a' (97), so "_x.txt" leads the list, and a.csv is filtered out.
    EXPECT_EQ(names, (std::vector<std::string>{"_x.txt", "A.txt", "b.txt", "C.TXT", "Sub.txt"}));
    EXPECT_EQ(entries[4].eKind, kvt::EFileKind::kFolder);
    EXPECT_EQ(entries[0].eKind, kvt::EFileKind::kFile);
    // Entries and status name a file by the same identity.
    kvt::FileInfo info;
    ASSERT_EQ(kvt::GetFileInfo("C:/d/Sub.txt", &info), 0);
    EXPECT_EQ(entries[4].nDevice, info.nDevice);
    EXPECT_EQ(entries[4].nInode, info.nInode);
    // A failed listing also empties the vector, which still held the five entries from before.
    EXPECT_EQ(kvt::ListFolder("C:/nothing", "", &entries), ENOENT);
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileSystem, TreeListingEndsAtLinkLoops) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("t/1.txt"), "1"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("t/s/2.txt"), "2"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("other/3.txt"), "3"));
    // A link back up the tree ends there; one sideways is listed like a folder.
    ASSERT_EQ(symlink("..", m_drive.Path("t/s/up").c_str()), 0);
    // A relative link target starts at the folder that holds the link, so from t this one reaches
    // the folder "other" beside it. Its file is then reported under the link's path,
    // C:/t/side/3.txt.
    ASSERT_EQ(symlink("../other", m_drive.Path("t/side").c_str()), 0);
    std::vector<std::string> files;
    // The trailing slash of the argument must not show up as a double slash in the results.
    ASSERT_EQ(kvt::ListTree("C:/t/", &files), 0);
    EXPECT_EQ(files, (std::vector<std::string>{"C:/t/1.txt", "C:/t/s/2.txt", "C:/t/side/3.txt"}));
    EXPECT_EQ(kvt::ListTree("C:/t/1.txt", &files), ENOTDIR);
}

// Bytes reach the descriptor whole and in order, well past what one pipe holds;
// failed writes give their system code.
TEST_F(FileSystem, WriteAllWritesEveryByteOrTheSystemCode) {
    std::string data(1 << 20, '\0');
    // i * 7 alone repeats every 256 bytes, so lost or swapped blocks of 4096 would look alike.
    // Adding i / 4096 shifts each block by its own number: byte 0 is 0 and byte 4096 is 1.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    // The reader has to run beside the writer: once the pipe is full, a write blocks until
    // somebody takes bytes out.
    std::thread reader([&]() {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, n);
    });
    EXPECT_EQ(kvt::WriteAll(fds[1], data.data(), data.size()), 0);
    ::close(fds[1]);
    // read returns 0 only after the write end is closed, so joining before that close would wait
    // forever. The join also makes it correct to look at got from this thread.
    reader.join();
    ::close(fds[0]);
    // Compared with == inside EXPECT_TRUE, so a failure prints the sizes and not a megabyte of
    // bytes.
    EXPECT_TRUE(got == data) << got.size() << " bytes of " << data.size();

    const std::string path = m_drive.Path("read-only.txt");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // /dev/full refuses every write with ENOSPC, and a descriptor opened for reading only gives
    // EBADF.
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
        // Writing nothing is a success even on a descriptor that refuses every real write.
        EXPECT_EQ(kvt::WriteAll(fd, "", 0), 0);
        ::close(fd);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
}

}  // namespace

namespace {

// Keeps only the kinds, in order, so a test can compare the sequence of disk operations apart from
// their paths.
std::vector<kvt::EDiskEvent> Kinds(const std::vector<kvt::DiskEvent> &events) {
    std::vector<kvt::EDiskEvent> kinds;
    for (const kvt::DiskEvent &e : events) kinds.push_back(e.eKind);
    return kinds;
}

}  // namespace

TEST_F(FileSystem, CommittedWritesSyncFileAndFolderAndOthersDoNot) {
    using kvt::EDiskEvent;
    const std::string folder = m_drive.Path("d");
    // Made before recording starts, so that creating the folder adds nothing to the lists compared
    // below.
    ASSERT_EQ(kvt::MakeFolder("C:/d"), 0);
    kvt::RecordDiskEvents(true);
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/d/f.txt", "new", 3, CFileWriter::kReplace, kvt::ESync::kCommit), 0);
    std::vector<kvt::DiskEvent> events = kvt::TakeDiskEvents();
    // The order is the rule: the file is synced before the rename, so the final name cannot point
    // at content that has not reached the disk, and the folder is synced last to make the rename
    // itself durable.
    ASSERT_EQ(Kinds(events), (std::vector<EDiskEvent>{EDiskEvent::kSyncFile, EDiskEvent::kRename,
                                                      EDiskEvent::kSyncFolder}));
    EXPECT_EQ(events[0].sPath, events[1].sPath);  // the temporary file, before the rename
    EXPECT_EQ(events[1].sTo, folder + "/f.txt");
    EXPECT_EQ(events[2].sPath, folder);

    // An append syncs the file, and the folder when it made the file.
    ASSERT_EQ(kvt::WriteWholeFile("C:/d/j.csv", "1", 1, CFileWriter::kAppend, kvt::ESync::kCommit),
              0);
    ASSERT_EQ(kvt::WriteWholeFile("C:/d/j.csv", "2", 1, CFileWriter::kAppend, kvt::ESync::kCommit),
              0);
    // Three events for two appends: the first made j.csv and synced file and folder, the second
    // synced the file only. Events taken earlier do not come back, so each list covers just the
    // writes since the last call.
    EXPECT_EQ(Kinds(kvt::TakeDiskEvents()),
              (std::vector<EDiskEvent>{EDiskEvent::kSyncFile, EDiskEvent::kSyncFolder,
                                       EDiskEvent::kSyncFile}));

    ASSERT_EQ(
        kvt::WriteWholeFile("C:/d/f.txt", "x", 1, CFileWriter::kReplace, kvt::ESync::kNoCommit), 0);
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/d/j.csv", "3", 1, CFileWriter::kAppend, kvt::ESync::kNoCommit), 0);
    // Without a commit the replacement still goes through a rename, so the old file is swapped in
    // one step, while the append leaves no event at all.
    EXPECT_EQ(Kinds(kvt::TakeDiskEvents()), std::vector<EDiskEvent>{EDiskEvent::kRename});
}

TEST_F(FileSystem, FailedSyncIsAFailedWriteThatKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("f.txt"), "old"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("j.csv"), "line\r\n"));
    // Two failures, one for each of the writes that follow.
    kvt::SetFaults(kvt::EFault::kSync, 0, 2);
    EXPECT_EQ(kvt::WriteWholeFile("C:/f.txt", "new", 3, CFileWriter::kReplace, kvt::ESync::kCommit),
              EIO);
    EXPECT_EQ(kvt::WriteWholeFile("C:/j.csv", "torn", 4, CFileWriter::kAppend, kvt::ESync::kCommit),
              EIO);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("f.txt")), "old");
    // An append has no temporary file to throw away, so the bytes "torn" have to be cut off the
    // real file again when the sync fails.
    EXPECT_EQ(ReadFileBytes(m_drive.Path("j.csv")), "line\r\n");
    EXPECT_EQ(Names(m_drive.Root()), (std::vector<std::string>{"f.txt", "j.csv"}));
}

TEST_F(FileSystem, AppendThatOnlyPartlyFitsIsCutBack) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("j.csv"), std::string(100, 'o')));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 140;  // room for 40 of the line's 87 bytes
    // The default action of SIGXFSZ ends the process. When it is ignored, a write beyond the limit
    // returns EFBIG, which is the code checked here.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit was lowered; the hard limit stays, so an ordinary user can raise the
    // soft one back afterwards.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string line(87, 'n');
    const int err = kvt::WriteWholeFile("C:/j.csv", line.data(), line.size(), CFileWriter::kAppend,
                                        kvt::ESync::kNoCommit);
    // The limit holds for the whole process, including any file the test output goes to, so it is
    // restored before the results are checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, EFBIG);
    // The file had grown from 100 to 140 bytes when the rest was refused; it must be back at 100,
    // with no piece of the line left.
    EXPECT_EQ(ReadFileBytes(m_drive.Path("j.csv")), std::string(100, 'o'));
}

// Each operation the double can fail gives its code and leaves the files as they were.
TEST_F(FileSystem, DoubleFailsReadsRenamesFoldersAndAllocations) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("f.txt"), "line 1\nline 2\n"));
    struct Case {
        kvt::EFault eFault;
        int iCode;
        std::function<int()> run;
    } cases[] = {
        {kvt::EFault::kRead, EIO,
         [] {
             std::string out;
             return kvt::ReadWholeFile("C:/f.txt", &out);
         }},
        {kvt::EFault::kRead, EIO,
         [] {
             std::FILE *fp = nullptr;
             if (int err = kvt::OpenReadStream("C:/f.txt", &fp)) return err;
             char buf[16];
             const bool bRead = std::fgets(buf, sizeof buf, fp) != nullptr;
             // fgets returns null at the end of the file as well as on an error, so ferror has to
             // tell them apart. If neither a line nor an error came, the case returns 0 and fails
             // the comparison.
             const int err = std::ferror(fp) ? EIO : 0;
             std::fclose(fp);
             return bRead ? 0 : err;
         }},
        {kvt::EFault::kRead, EIO,
         [] { return kvt::CopyFile("C:/f.txt", "C:/copy.txt", kvt::ESync::kNoCommit); }},
        {kvt::EFault::kRename, EIO, [] { return kvt::RenamePath("C:/f.txt", "C:/g.txt"); }},
        {kvt::EFault::kRename, EIO,
         [] {
             return kvt::WriteWholeFile("C:/f.txt", "x", 1, CFileWriter::kReplace,
                                        kvt::ESync::kNoCommit);
         }},
        {kvt::EFault::kMakeFolder, ENOSPC, [] { return kvt::MakeFolders("C:/a/b"); }},
        {kvt::EFault::kMakeFolder, ENOSPC, [] { return kvt::MakeFolder("C:/a"); }},
        {kvt::EFault::kAlloc, ENOMEM, [] { return kvt::TaskMemAlloc(10) == nullptr ? ENOMEM : 0; }},
        {kvt::EFault::kAlloc, ENOMEM,
         [] {
             kvt::ECopyStep step;
             int err = kvt::CopyFile("C:/f.txt", "C:/copy.txt", kvt::ESync::kNoCommit, &step);
             // -1 equals none of the expected codes, so the case passes only when the copy stopped
             // at getting its buffer.
             return step == kvt::ECopyStep::kBuffer ? err : -1;
         }},
    };
    for (const Case &c : cases) {
        // The index identifies the case, since several cases share the same fault kind.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        // With 1000 failures armed and none skipped, a second attempt inside the operation cannot
        // succeed and hide the first error.
        kvt::SetFaults(c.eFault, 0, 1000);
        EXPECT_EQ(c.run(), c.iCode);
        // Cleared here as well as in TearDown, so the next case runs with its own fault alone.
        kvt::ClearFaults();
        EXPECT_EQ(ReadFileBytes(m_drive.Path("f.txt")), "line 1\nline 2\n");
        EXPECT_EQ(Names(m_drive.Root()), std::vector<std::string>{"f.txt"});
    }
    // The double counts per kind: reads go on while writes fail.
    kvt::SetWriteFailures(0, 1);
    std::string out;
    EXPECT_EQ(kvt::ReadWholeFile("C:/f.txt", &out), 0);
    EXPECT_EQ(kvt::PendingWriteFailures(), 1);
}

TEST_F(FileSystem, NamesNearTheLimitAreWritten) {
    // File names are commonly limited to 255 bytes. A temporary name of the form used in the next
    // test adds at least 11 characters, which would make 261, so the full name cannot simply be
    // built in.
    const std::string name(250, 'n');
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/" + name, "new", 3, CFileWriter::kReplace, kvt::ESync::kCommit), 0);
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/" + name, "newer", 5, CFileWriter::kReplace, kvt::ESync::kNoCommit),
        0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path(name)), "newer");
    EXPECT_EQ(Names(m_drive.Root()), std::vector<std::string>{name});
}

TEST_F(FileSystem, StaleTemporariesOfDeadWritersAreRemoved) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("p.quma"), "old"));
    // A writer that is gone, one that lives (this process's parent) and a file
    // that only looks like a temporary.
    pid_t child = fork();
    // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
    // child leaves no second copy of the test output.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing. Only after this call does the id belong to a dead writer.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    char dead[64];
    char live[64];
    // The hexadecimal number after '~' is the writer's process id: 4660 gives
    // ".p.quma.~1234-00ABCD".
    std::snprintf(dead, sizeof dead, ".p.quma.~%X-00ABCD", static_cast<unsigned>(child));
    std::snprintf(live, sizeof live, ".p.quma.~%X-00ABCD", static_cast<unsigned>(getppid()));
    for (const char *name :
         {static_cast<const char *>(dead), static_cast<const char *>(live), ".p.quma.~notmine"}) {
        ASSERT_TRUE(WriteFileBytes(m_drive.Path(name), "part"));
    }
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/p.quma", "new", 3, CFileWriter::kReplace, kvt::ESync::kCommit), 0);
    // The living writer may still need its temporary, and "notmine" does not have the form of a
    // process id, so replacing p.quma may remove only the dead writer's file.
    std::vector<std::string> expected{".p.quma.~notmine", live, "p.quma"};
    // Puts the names in the listing's order, which ignores case, so the comparison does not depend
    // on how they are written above.
    std::sort(expected.begin(), expected.end(), [](const std::string &a, const std::string &b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(Names(m_drive.Root()), expected);
}

TEST_F(FileSystem, DanglingLinkStaysALinkAndGetsItsTarget) {
    ASSERT_EQ(symlink("real.ini", m_drive.Path("link.ini").c_str()), 0);
    // The target does not exist yet, so the writer has to work out the link's destination and
    // create real.ini there instead of putting a file in place of the link.
    ASSERT_EQ(
        kvt::WriteWholeFile("C:/link.ini", "k=1", 3, CFileWriter::kReplace, kvt::ESync::kCommit),
        0);
    struct stat st;
    ASSERT_EQ(lstat(m_drive.Path("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(m_drive.Path("real.ini")), "k=1");
}

TEST_F(FileSystem, SmallFileReadsTakeFilesOfEverySize) {
    std::string big(10000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    // The sizes are 0, 9, 4096 and 10000 bytes, so an empty file, an exact power of two and a
    // longer file are all read. 4096 % 26 is 14, so blocks of 4096 out of place would break the
    // run of letters in big.
    for (const std::string &bytes :
         {std::string(), std::string("101.50T\r\n"), std::string(4096, 'x'), big}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(WriteFileBytes(m_drive.Path("Quotes/ABC.txt"), bytes));
        // The old text must be replaced and not added to, which shows best with the empty file.
        std::string out = "stale";
        ASSERT_EQ(kvt::ReadSmallFile("C:/quotes/abc.TXT", &out), 0);
        EXPECT_TRUE(out == bytes);
    }
    std::string out = "stale";
    EXPECT_EQ(kvt::ReadSmallFile("C:/Quotes", &out), EISDIR);
    EXPECT_EQ(kvt::ReadSmallFile("C:/Quotes/none.txt", &out), ENOENT);
    EXPECT_EQ(out, "");
}
