/*
 * Runs the file helpers against a temporary folder that stands for drive C:. Tests hand "C:/..."
 * names to the code under test, then look at the same files through std::filesystem, so a result
 * code and its effect on disk are checked separately. The scan tests build on the same fixture and
 * add a file tree plus a callback that writes its calls into a text. Injected disk faults,
 * environment variables and logged lines live outside the fixture, so they are cleared or put back
 * around the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/System/FileUtil.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "Platform/HostName.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;

namespace {

class FileUtilTest : public ::testing::Test {
  protected:
    // TearDown also runs when a fatal assertion ends a test early, so an armed fault does not
    // reach the next test.
    void TearDown() override { kvt::ClearFaults(); }
    bool IsDir(const std::string &rel) const { return fs::is_directory(m_drive.Path(rel)); }

    // gtest builds a new fixture object for each test, so no test sees files of another. Path("a")
    // and "C:/a" name the same entry.
    kvt_test::TempDrive m_drive;
};

TEST_F(FileUtilTest, MakeDirsCreatesEachLevel) {
    // With 1 the last component is left out, so "C:/a/b/c" makes a and a/b; with 0 it makes c as
    // well.
    EXPECT_EQ(0, MakeDirs("C:/a/b/c", 1));
    EXPECT_TRUE(IsDir("a"));
    EXPECT_TRUE(IsDir("a/b"));
    EXPECT_FALSE(fs::exists(m_drive.Path("a/b/c")));
    EXPECT_EQ(0, MakeDirs("C:/a/b/c", 0));
    EXPECT_TRUE(IsDir("a/b/c"));
    EXPECT_EQ(0, MakeDirs("C:/a/b/c", 0));  // existing folders are success

    // Backslashes separate levels too. The 1 suits a full file name: the folders are made and
    // file.txt is not.
    EXPECT_EQ(0, MakeDirs("C:\\w\\x\\file.txt", 1));
    EXPECT_TRUE(IsDir("w/x"));
    EXPECT_FALSE(fs::exists(m_drive.Path("w/x/file.txt")));
    EXPECT_EQ(0, MakeDirs("C:/A/B/new/", 0));  // existing levels found in any case
    EXPECT_TRUE(IsDir("a/b/new"));

    // A file in the way: the creations below it fail, and the last one counts.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("f"), "x"));
    EXPECT_EQ(-1, MakeDirs("C:/f/g", 0));
    // An existing plain file does not count as an existing folder, even as the last level.
    EXPECT_EQ(-1, MakeDirs("C:/f", 0));
    EXPECT_EQ(0, MakeDirs("C:/f", 1));  // only "C:" is attempted
    EXPECT_EQ(-1, MakeDirs(nullptr, 0));
}

TEST_F(FileUtilTest, FileSizeAndModificationTime) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("s.txt"), std::string(1234, 'z')));
    EXPECT_EQ(1234, FileSizeOf("C:/s.txt"));
    // The file on disk is s.txt; the lookup ignores case.
    EXPECT_EQ(1234, FileSizeOf("C:/S.TXT"));
    EXPECT_EQ(-1, FileSizeOf("C:/missing.txt"));
    // An empty or null name gives -2, apart from the -1 of a file that is not there.
    EXPECT_EQ(-2, FileSizeOf(""));
    EXPECT_EQ(-2, FileSizeOf(nullptr));

    // The time is moved 50 hours back so that it differs from the moment of the test run.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(50);
    fs::last_write_time(m_drive.Path("s.txt"), stamp);
    kvt::FileInfo info;
    ASSERT_EQ(0, kvt::GetFileInfo("C:/s.txt", &info));
    EXPECT_EQ(info.nModSeconds, FileModTime("C:/s.txt"));
    EXPECT_GT(FileModTime("C:/s.txt"), 1000000000);
    EXPECT_EQ(-1, FileModTime("C:/missing.txt"));
    // The name nul gives 0 in any case and after either separator, although no folder dir was
    // made; an ordinary missing file gives -1.
    EXPECT_EQ(0, FileModTime("C:/dir/nul"));
    EXPECT_EQ(0, FileModTime("x\\NUL"));
    EXPECT_EQ(-1, FileModTime(""));
}

TEST_F(FileUtilTest, ReadBlockAndZeroMalloc) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("r.bin"), "abcdef"));
    std::FILE *fp = std::fopen(m_drive.Path("r.bin").c_str(), "rb");
    ASSERT_NE(nullptr, fp);
    char buf[4];
    // The file holds six bytes, so blocks of four give 4, then 2, then 0 at the end.
    EXPECT_EQ(4, ReadBlock(fp, buf, 4));
    EXPECT_EQ(0, std::memcmp(buf, "abcd", 4));
    EXPECT_EQ(2, ReadBlock(fp, buf, 4));
    EXPECT_EQ(0, ReadBlock(fp, buf, 4));
    EXPECT_EQ(0, ReadBlock(fp, buf, 0));
    // A null buffer or file gives 0 as well, so a caller cannot tell it from the end of the file.
    EXPECT_EQ(0, ReadBlock(fp, nullptr, 4));
    EXPECT_EQ(0, ReadBlock(nullptr, buf, 4));
    std::fclose(fp);

    // The block belongs to the caller and is released with std::free.
    unsigned char *p = static_cast<unsigned char *>(ZeroMalloc(5000));
    ASSERT_NE(nullptr, p);
    // ASSERT stops at the first byte that is not zero instead of reporting up to 5000 failures.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(0, p[i]) << i;
    std::free(p);
}

TEST_F(FileUtilTest, CopyFileDataCopiesExactly) {
    std::string bytes;
    // As 7 is odd, i * 7 % 256 runs through all 256 byte values before it repeats, so zero bytes
    // and line ends are copied too.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("src.bin"), bytes));
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("dst.bin"), "old content"));
    EXPECT_EQ(0, CopyFileData("C:/src.bin", "C:/dst.bin"));
    EXPECT_EQ(bytes, kvt_test::ReadFileBytes(m_drive.Path("dst.bin")));
    EXPECT_EQ(0, CopyFileData("C:/src.bin", "C:/new.bin"));
    EXPECT_EQ(bytes, kvt_test::ReadFileBytes(m_drive.Path("new.bin")));
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("empty.bin"), ""));
    // An empty source is no error. The target still holds 200000 bytes here, so it must be cut to
    // nothing.
    EXPECT_EQ(0, CopyFileData("C:/empty.bin", "C:/dst.bin"));
    EXPECT_EQ("", kvt_test::ReadFileBytes(m_drive.Path("dst.bin")));
}

TEST_F(FileUtilTest, CopyFileDataFailuresKeepFiles) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("a.txt"), "alpha"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("keep.txt"), "keep"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("sub/x"), "x"));
    // Result codes of the rows: -1 for a source that cannot be read as a file, -2 for a target
    // that is a folder, -5 for a target that cannot be created.
    struct {
        const char *sSrc;
        const char *sDst;
        int iResult;
    } const cases[] = {
        {"C:/a.txt", "c:/A.TXT", 0},         // the same path: nothing done
        {"C:/a.txt", "C:/sub/../a.txt", 0},  // the same file by another path
        {"C:/missing.txt", "C:/keep.txt", -1},
        {"C:/sub", "C:/keep.txt", -1},  // a folder is no source
        {"", "C:/keep.txt", -1},
        {nullptr, "C:/keep.txt", -1},
        {"C:/a.txt", "C:/sub", -2},
        {"C:/a.txt", "C:/nofolder/b.txt", -5},
        {"C:/a.txt", nullptr, -5},
    };
    for (const auto &c : cases) {
        // A null pointer must not be streamed as a C string, hence the "(null)" text.
        EXPECT_EQ(c.iResult, CopyFileData(c.sSrc, c.sDst))
            << (c.sSrc ? c.sSrc : "(null)") << " -> " << (c.sDst ? c.sDst : "(null)");
        // Checked after every row, because a copy onto itself could empty a.txt while still
        // returning 0.
        EXPECT_EQ("alpha", kvt_test::ReadFileBytes(m_drive.Path("a.txt")));
        EXPECT_EQ("keep", kvt_test::ReadFileBytes(m_drive.Path("keep.txt")));
        EXPECT_TRUE(IsDir("sub"));
    }
    // A failing disk: the destination keeps its old content.
    struct {
        kvt::EFault eFault;
        int iResult;
    } const faults[] = {
        {kvt::EFault::kWrite, -6}, {kvt::EFault::kSync, -6},  {kvt::EFault::kRename, -6},
        {kvt::EFault::kRead, -8},  {kvt::EFault::kAlloc, -3},
    };
    // A fault while writing, syncing or renaming gives -6, while reading -8, and a failed
    // allocation -3.
    for (const auto &f : faults) {
        kvt::SetFaults(f.eFault, 0, 1000);
        EXPECT_EQ(f.iResult, CopyFileDataCommit("C:/a.txt", "C:/keep.txt"));
        EXPECT_EQ("keep", kvt_test::ReadFileBytes(m_drive.Path("keep.txt")));
        if (f.eFault != kvt::EFault::kSync) {  // a plain copy makes no sync
            EXPECT_EQ(f.iResult, CopyFileData("C:/a.txt", "C:/keep.txt"));
            EXPECT_EQ("keep", kvt_test::ReadFileBytes(m_drive.Path("keep.txt")));
        }
        kvt::ClearFaults();
    }
    EXPECT_EQ(std::vector<std::string>({"a.txt", "keep.txt", "sub"}), [&] {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(m_drive.Root()))
            names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before the comparison.
        std::sort(names.begin(), names.end());
        return names;
    }());  // no temporary file is left behind
}

TEST_F(FileUtilTest, GetUserDomainName) {
    const char *old = std::getenv("USERDOMAIN");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string sOld = old ? old : "";
    char out[1000];
    setenv("USERDOMAIN", "WORKGROUP", 1);
    EXPECT_EQ(9, GetUserDomainName(out));
    EXPECT_STREQ("WORKGROUP", out);
    // 1500 characters are cut to 999, which with the closing zero fill the 1000 bytes of out.
    setenv("USERDOMAIN", std::string(1500, 'd').c_str(), 1);
    EXPECT_EQ(999, GetUserDomainName(out));
    // Without the variable the host name takes its place.
    unsetenv("USERDOMAIN");
    std::string host;
    ASSERT_EQ(0, kvt::GetHostName(&host));
    EXPECT_FALSE(host.empty());
    EXPECT_EQ(static_cast<int>(host.size()), GetUserDomainName(out));
    EXPECT_EQ(host, out);
    EXPECT_EQ(-1, GetUserDomainName(nullptr));
    if (old) setenv("USERDOMAIN", sOld.c_str(), 1);
}

// File function of the scan tests: appends "<folder>><path>;" to the context;
// refuses files whose name holds "skip".
int CollectFile(const char *folder, const char *path, CTxt &ctx) {
    // The search covers the whole path, so a folder name with "skip" in it would refuse its files
    // too.
    if (std::strstr(path, "skip") != nullptr) return -1;
    ctx.AddTxt(folder);
    ctx.AddTxt(">");
    ctx.AddTxt(path);
    ctx.AddTxt(";");
    return 0;
}

class ScanFolderTest : public FileUtilTest {
  protected:
    // The tree mixes files to be found with names that must stay out: the hidden file, the file in
    // .git and skip.csv, which the callback refuses and the scan does not count.
    void SetUp() override {
        for (const char *rel :
             {"scan/a.csv", "scan/b.TXT", "scan/c.doc", "scan/sub/d.csv", "scan/noext",
              "scan/.hidden.csv", "scan/.git/e.csv", "scan/skip.csv"})
            ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path(rel), "x"));
        kvt_test::ClearLoggedLines();
    }
    std::string Root() const { return m_drive.Root(); }
};

TEST_F(ScanFolderTest, FiltersByExtensionList) {
    // Entries of sList are split at "|" and compared without regard to case; null or "" takes
    // every extension. Flag 1 ends the scan after the first file taken: "csv|txt" then gives a.csv
    // alone, though b.TXT matches too.
    struct {
        const char *sList;
        int iFlags;
        int nCount;
        const char *sCalls;
    } const cases[] = {
        {"csv|txt", 0, 3,
         "C:/scan>C:/scan/a.csv;C:/scan>C:/scan/b.TXT;C:/scan/sub>C:/scan/sub/d.csv;"},
        {"csv|txt", 1, 1, "C:/scan>C:/scan/a.csv;"},
        {"CSV", 0, 2, "C:/scan>C:/scan/a.csv;C:/scan/sub>C:/scan/sub/d.csv;"},
        {"doc", 1, 1, "C:/scan>C:/scan/c.doc;"},
        {nullptr, 0, 5,
         "C:/scan>C:/scan/a.csv;C:/scan>C:/scan/b.TXT;C:/scan>C:/scan/c.doc;"
         "C:/scan>C:/scan/noext;C:/scan/sub>C:/scan/sub/d.csv;"},
        {"", 0, 5, nullptr},
        {"|csv", 0, 2, nullptr},  // an empty entry does not take files without extension
        {"xls", 0, 0, ""},
    };
    for (const auto &c : cases) {
        CTxt ctx;
        EXPECT_EQ(c.nCount, ScanFolder("C:/scan", c.sList, c.iFlags, ctx, CollectFile))
            << (c.sList ? c.sList : "(null)") << " flags " << c.iFlags;
        // A null sCalls checks the count alone, while "" demands that no call was recorded.
        if (c.sCalls != nullptr) {
            EXPECT_EQ(std::string(c.sCalls), ctx.GetLength() > 0 ? ctx.GetData() : "")
                << (c.sList ? c.sList : "(null)") << " flags " << c.iFlags;
        }
    }
}

TEST_F(ScanFolderTest, LogsFoldersAndHandlesOddStarts) {
    CTxt ctx;
    EXPECT_EQ(3, ScanFolder("C:/scan", "csv|txt", 0, ctx, CollectFile));
    // The start folder is not logged, and neither is the .git folder that is passed over.
    EXPECT_EQ(std::vector<std::string>({"Scan: New Folder: C:/scan/sub"}),
              kvt_test::LoggedTexts("ViewCSV"));

    // A file as the start: its folder is scanned.
    CTxt ctx2;
    EXPECT_EQ(3, ScanFolder("C:/scan/c.doc", "csv|txt", 0, ctx2, CollectFile));
    EXPECT_EQ(0, ScanFolder("C:/scan", "csv", 0, ctx, nullptr));  // no file function
    EXPECT_EQ(0, ScanFolder("C:/nothing", nullptr, 0, ctx, CollectFile));
    EXPECT_EQ(0, ScanFolder(nullptr, nullptr, 0, ctx, CollectFile));
}

TEST_F(ScanFolderTest, LinkLoopEnds) {
    std::error_code ec;
    // The link in scan/sub leads back to scan. Followed without a check it would never end, and
    // files reached through it would raise the count above 3.
    fs::create_directory_symlink(m_drive.Path("scan"), m_drive.Path("scan/sub/loop"), ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    CTxt ctx;
    EXPECT_EQ(3, ScanFolder("C:/scan", "csv|txt", 0, ctx, CollectFile));
}

}  // namespace
