// Tests of the private-profile functions: lookups, line-preserving writes, atomic
// replacement, failures, and writers in several threads and processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FileSystem.h"
#include "Platform/Profile.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

// Reads one value through the function under test and returns it as a string, with the function's
// own return value in n when asked for. It relies on the function ending the text with a null
// character.
std::string Read(const char *section, const char *key, const char *def, const std::string &file,
                 int size = 1000, int *n = nullptr) {
    // At least one byte, so the buffer is never empty. The '#' filling makes an empty result
    // meaningful: it can come only from a terminator the function wrote.
    std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 1), '#');
    int got = kvt::GetPrivateProfileString(section, key, def, buf.data(), size, file);
    if (n != nullptr) *n = got;
    return std::string(buf.data());
}

// Tells a replaced file from one left alone: renaming a new file over a name changes its inode
// number, while leaving the file as it is keeps it. Gives 0 when the file cannot be examined.
ino_t InodeOf(const std::string &native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Holds the awkward cases together: blanks, quotes, a repeated key, two sections that match
// "Main", both kinds of line end, and a last line without one.
const char kSample[] =
    "top=before any section\r\n"
    "[Main]\r\n"
    "  Name = Alpha Beta  \r\n"
    "Empty=\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    ";Comment=hidden\r\n"
    "no equals sign\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "[  Other  ]\r\n"
    "Name=other\r\n"
    "[MAIN]\r\n"
    "Late=in second Main\r\n"
    "[Lf]\n"
    "k=lf only\n"
    "last=no line end";

TEST(ProfileRead, LookupsFollowTheProfileRules) {
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("s.ini"), kSample));
    // The same file as the native path above, under the drive name that the profile functions
    // take.
    const std::string file = "C:/s.ini";
    struct Case {
        const char *section;
        const char *key;
        // May be null, in which case a missing key reads as an empty string.
        const char *def;
        const char *expected;
    } cases[] = {
        {"Main", "Name", "d", "Alpha Beta"},    // blanks around name and value dropped
        {"mAIN", "nAME", "d", "Alpha Beta"},    // section and key without regard to case
        {"Main", "Empty", "d", ""},             // present but empty: not the default
        {"Main", "Quoted", "d", "  padded  "},  // quotes removed, inner blanks kept
        {"Main", "Single", "d", "x"},
        {"Main", "Comment", "d", "d"},  // comment lines hold no keys
        {"Main", ";Comment", "d", "d"},
        {"Main", "no equals sign", "d", "d"},
        {"Main", "Dup", "d", "first"},        // first matching key wins
        {"Main", "Late", "d", "d"},           // only the first matching section counts
        {"Other", "Name", "d", "other"},      // blanks inside brackets dropped
        {" Other ", " Name ", "d", "other"},  // and around the caller's names
        {"Main", "top", "d", "d"},            // lines before the first section
        {"Lf", "k", "d", "lf only"},          // LF line ends read as well
        {"Lf", "last", "d", "no line end"},
        {"Main", "Missing", "def  ", "def"},  // default without trailing blanks
        {"Main", "Missing", nullptr, ""},
        {"Nowhere", "Name", "d", "d"},
        {nullptr, "Name", "d", "d"},
        {"Main", nullptr, "d", "d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" +
                     (c.key ? c.key : "(null)"));
        // Starts at a value no lookup should return, so a length that was never set shows up.
        int n = -1;
        EXPECT_EQ(Read(c.section, c.key, c.def, file, 1000, &n), c.expected);
        // The return value is the number of characters copied, without the terminator: 10 for
        // "Alpha Beta", and 0 for a key that is present but empty.
        EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(ProfileRead, SizeLimitAndMissingFile) {
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("s.ini"), kSample));
    int n = -1;
    // Six bytes hold five characters and the terminator, so "Alpha Beta" is cut to "Alpha" and 5
    // is returned.
    EXPECT_EQ(Read("Main", "Name", "", "C:/s.ini", 6, &n), "Alpha");
    EXPECT_EQ(n, 5);
    // The default is cut by the same rule as a stored value: four bytes leave room for "def".
    EXPECT_EQ(Read("Main", "Missing", "default", "C:/s.ini", 4, &n), "def");
    EXPECT_EQ(n, 3);
    char untouched = '#';
    // With size 0 there is no room even for a terminator, so the buffer must not be touched.
    EXPECT_EQ(kvt::GetPrivateProfileString("Main", "Name", "", &untouched, 0, "C:/s.ini"), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(Read("Main", "Name", "dflt", "C:/none.ini", 1000, &n), "dflt");
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(kvt::PathExists("C:/none.ini"));  // reading creates nothing
}

TEST(ProfileWrite, ChangesOnlyTheLinesConcerned) {
    // A written line is "key=value" with no blanks and a CRLF line end, while lines not concerned
    // keep their bytes, even a bare LF. In the replacement case "  KEY = old " becomes "KEY=new"
    // and "x=1" beside it keeps its LF.
    struct Case {
        const char *name;
        const char *before;  // null: no file
        const char *section;
        // Null removes the whole section.
        const char *key;
        // Null removes the key; an empty string is stored as an empty value.
        const char *value;
        const char *after;  // null: no file
    } cases[] = {
        {"first write creates the file", nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"names are trimmed", nullptr, " S ", " k ", "v", "[S]\r\nk=v\r\n"},
        {"value replaced, key keeps its spelling, other bytes kept",
         "; note\n[A]\r\n  KEY = old \r\nx=1\n\r\n[B]\r\ny=2", "a", "key", "new",
         "; note\n[A]\r\nKEY=new\r\nx=1\n\r\n[B]\r\ny=2"},
        {"new key goes after the last key of its section",
         "[A]\r\nx=1\r\n; about B\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n; about B\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in an empty section follows its header", "[A]\r\n[B]\r\n", "a", "k", "v",
         "[A]\r\nk=v\r\n[B]\r\n"},
        {"new section appended, a last line without line end gets one", "[A]\r\nx=1", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"header without line end", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"first matching section and key are changed", "[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n", "A",
         "k", "9", "[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\n"},
        {"null value removes the key", "[A]\r\nx=1\r\nk=2\r\ny=3\r\n", "A", "K", nullptr,
         "[A]\r\nx=1\r\ny=3\r\n"},
        {"removing the last line without line end", "[A]\r\nx=1\r\nk=2", "A", "k", nullptr,
         "[A]\r\nx=1\r\n"},
        {"null key removes the section up to the next one",
         ";c\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", nullptr, nullptr, ";c\r\n[B]\r\ny=2\r\n"},
        {"removing what is missing changes nothing", "[A]\r\nx=1\n", "A", "k", nullptr,
         "[A]\r\nx=1\n"},
        {"removing from a missing file creates none", nullptr, "A", nullptr, nullptr, nullptr},
        {"an empty value is a value", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new drive for each case, so a file left by one case cannot serve as the start of the
        // next.
        TempDrive drive;
        std::string native = drive.Path("p.ini");
        if (c.before != nullptr) {
            ASSERT_TRUE(WriteFileBytes(native, c.before));
        }
        EXPECT_EQ(kvt::WritePrivateProfileString(c.section, c.key, c.value, "C:/p.ini",
                                                 kvt::ESync::kNoCommit),
                  0);
        // Only removal from a missing file ends here, and it must still return 0 without creating
        // the file.
        if (c.after == nullptr) {
            EXPECT_FALSE(kvt::PathExists(native));
        } else {
            EXPECT_EQ(ReadFileBytes(native), c.after);
        }
    }
}

TEST(ProfileWrite, SameValueLeavesTheFileAsItIs) {
    TempDrive drive;
    std::string native = drive.Path("p.ini");
    // Quotes and blanks are not part of the value, so this line already holds v. Writing v again
    // must not tidy the line.
    ASSERT_TRUE(WriteFileBytes(native, "[A]\n k = \"v\" \n"));
    ino_t before = InodeOf(native);
    EXPECT_EQ(kvt::WritePrivateProfileString("a", "K", "v", "C:/p.ini", kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(native), "[A]\n k = \"v\" \n");
    // Equal bytes alone would also result from rewriting the file with the same content; the same
    // inode shows that it was not replaced.
    EXPECT_EQ(InodeOf(native), before);
}

TEST(ProfileWrite, RewriteReplacesTheFileAtomically) {
    TempDrive drive;
    std::string native = drive.Path("p.ini");
    ASSERT_EQ(kvt::WritePrivateProfileString("A", "k", "1", "C:/p.ini", kvt::ESync::kNoCommit), 0);
    ino_t before = InodeOf(native);
    // The value has to differ from the first one, because writing an equal value leaves the file,
    // and so its inode, as it was.
    ASSERT_EQ(kvt::WritePrivateProfileString("A", "k", "2", "C:/p.ini", kvt::ESync::kNoCommit), 0);
    EXPECT_NE(InodeOf(native), before);  // a new file renamed over the old one
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(kvt::ListFolder(drive.Root(), "", &entries), 0);
    std::vector<std::string> names;
    for (const kvt::FolderEntry &e : entries) names.push_back(e.sName);
    EXPECT_EQ(names, (std::vector<std::string>{"p.ini"}));  // no temporary or lock file left

    // A reader never sees a part of the file while writers rewrite it.
    std::atomic<bool> bStop(false);
    std::atomic<int> iMisses(0);
    std::thread reader([&] {
        while (!bStop) {
            // The loop below never touches this key, so a default coming back means the reader met
            // a missing or incomplete file.
            if (Read("A", "k", "missing", "C:/p.ini") == "missing") ++iMisses;
        }
    });
    // Keys repeat every 40 rounds and lengths every 97, so values both grow and shrink: key0 gets
    // 0, 40, 80 and then 23 characters. The file size keeps changing under the reader.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(kvt::WritePrivateProfileString("B", ("key" + std::to_string(i % 40)).c_str(),
                                                 std::string(i % 97, 'x').c_str(), "C:/p.ini",
                                                 kvt::ESync::kNoCommit),
                  0);
    }
    // Has to come before the join, as the reader loops until it sees the flag. The misses are read
    // after the join, when the count is final.
    bStop = true;
    reader.join();
    EXPECT_EQ(iMisses.load(), 0);
}

TEST(ProfileWrite, ClearFailuresKeepTheOldFile) {
    TempDrive drive;
    std::string native = drive.Path("p.ini");
    const std::string old = "[A]\r\nk=old\r\n";
    ASSERT_TRUE(WriteFileBytes(native, old));

    // Names and values that would not read back as given. Key "k=j" with value v would make the
    // line "k=j=v", which reads as key k; a key "[B]" would start a section; and a line break in
    // the value could add a section of its own.
    struct Case {
        const char *name;
        const char *section;
        const char *key;
        const char *value;
    } invalid[] = {
        {"null section", nullptr, "k", "v"},
        {"empty section", " ", "k", "v"},
        {"bracket in section", "A]x", "k", "v"},
        {"line break in section", "A\r\n[B", "k", "v"},
        {"empty key", "A", "  ", "v"},
        {"equals sign in key", "A", "k=j", "v"},
        {"key read as a section", "A", "[B]", "v"},
        {"key read as a comment", "A", ";k", "v"},
        {"line break in key", "A", "k\nj", "v"},
        {"line break in value", "A", "k", "v\r\n[Evil]\r\nx=1"},
    };
    for (const Case &c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kvt::WritePrivateProfileString(c.section, c.key, c.value, "C:/p.ini",
                                                 kvt::ESync::kNoCommit),
                  EINVAL);
        // Checked after each refusal, so the arguments must be judged before the file is changed.
        EXPECT_EQ(ReadFileBytes(native), old);
    }

    // A full disk: the write fails with its error and the old file stays whole.
    kvt::SetWriteFailures(0, 1, ENOSPC);
    // The caller gets the error of the failed write itself, not a general failure code.
    EXPECT_EQ(kvt::WritePrivateProfileString("A", "k", "new", "C:/p.ini", kvt::ESync::kNoCommit),
              ENOSPC);
    // The setting applies to later writes as well, so it is cleared before the next step.
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(ReadFileBytes(native), old);
    kvt::SetWriteFailures(1, 1, EIO);  // the close fails after a good write
    // The result is kept and checked only after the failures are switched off again. An error on
    // close counts like one on write, since data may be lost at that point too; the new content
    // must not take the old file's place.
    int err = kvt::WritePrivateProfileString("A", "k", "new", "C:/p.ini", kvt::ESync::kNoCommit);
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(err, EIO);
    EXPECT_EQ(ReadFileBytes(native), old);

    // Content that cannot be read is not replaced; a missing folder is an error.
    ASSERT_EQ(kvt::MakeFolder("C:/dir.ini"), 0);
    // A folder bears the file's name, so its content cannot be read. Treating that like a missing
    // file would mean starting afresh with an empty one.
    EXPECT_EQ(kvt::WritePrivateProfileString("A", "k", "v", "C:/dir.ini", kvt::ESync::kNoCommit),
              EISDIR);
    // Only the file itself is created when missing, never its folders; the last check confirms
    // that no folder was made on the way.
    EXPECT_EQ(
        kvt::WritePrivateProfileString("A", "k", "v", "C:/no/such/p.ini", kvt::ESync::kNoCommit),
        ENOENT);
    EXPECT_EQ(kvt::WritePrivateProfileString("A", "k", "v", "", kvt::ESync::kNoCommit), ENOENT);
    EXPECT_FALSE(kvt::PathExists("C:/no"));
}

TEST(ProfileWrite, AddOnlyWritesAMissingKey) {
    TempDrive drive;
    std::string native = drive.Path("p.ini");
    // The blanks and single quotes would be lost if the line were rewritten, so they show whether
    // it was touched.
    ASSERT_TRUE(WriteFileBytes(native, "[A]\r\nk = ' kept ' \r\n"));
    // Returns 0 although nothing is written: finding the key already there, under names compared
    // without regard to case, counts as success.
    EXPECT_EQ(kvt::AddPrivateProfileString("a", "K", "other", "C:/p.ini", kvt::ESync::kNoCommit),
              0);
    EXPECT_EQ(ReadFileBytes(native), "[A]\r\nk = ' kept ' \r\n");
    EXPECT_EQ(kvt::AddPrivateProfileString("A", "j", "new", "C:/p.ini", kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(ReadFileBytes(native), "[A]\r\nk = ' kept ' \r\nj=new\r\n");
    // Null means removal in WritePrivateProfileString, but adding has nothing to remove, so it is
    // refused, even though the key j exists by now.
    EXPECT_EQ(kvt::AddPrivateProfileString("A", "j", nullptr, "C:/p.ini", kvt::ESync::kNoCommit),
              EINVAL);
}

TEST(ProfileWrite, FileNameWithoutRegardToCase) {
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("Cfg/App.ini"), "[A]\r\nk=1\r\n"));
    // Drive letter, folder, file name and separators all differ from the stored spelling. The
    // write must find the existing file; creating a second one beside it would leave the first
    // without j.
    EXPECT_EQ(
        kvt::WritePrivateProfileString("A", "j", "2", "c:\\cfg\\APP.INI", kvt::ESync::kNoCommit),
        0);
    EXPECT_EQ(ReadFileBytes(drive.Path("Cfg/App.ini")), "[A]\r\nk=1\r\nj=2\r\n");
    EXPECT_EQ(Read("a", "J", "", "C:/CFG/app.ini"), "2");
}

// Every writer writes its own keys; afterwards every key holds its value.
void ExpectAllKeys(const std::string &file, int writers, int keys) {
    // Builds keys and sections by the same rule as WriteKeys, and the two must stay in step. Key
    // w2k5, for example, is odd, so it is looked up in "Odd" and must hold "w2k5value".
    for (int w = 0; w < writers; ++w) {
        for (int k = 0; k < keys; ++k) {
            std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
            EXPECT_EQ(Read(k % 2 ? "Odd" : "Even", key.c_str(), "lost", file), key + "value")
                << key;
        }
    }
}

// Each write reads the whole file, changes one line and replaces the file. Two writers that
// overlapped without a lock would start from the same content, and the later one would drop the
// earlier one's key. Failures are counted here and checked by the caller, because this also runs
// in threads and child processes.
void WriteKeys(const std::string &file, int w, int keys, std::atomic<int> *failures) {
    for (int k = 0; k < keys; ++k) {
        std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        if (kvt::WritePrivateProfileString(k % 2 ? "Odd" : "Even", key.c_str(),
                                           (key + "value").c_str(), file,
                                           kvt::ESync::kNoCommit) != 0) {
            // Atomic, as all the threads share one counter.
            ++*failures;
        }
    }
}

// Eight writers with 40 keys each make 320 keys in one file, all of which must survive.
TEST(ProfileConcurrency, ThreadsNeverLoseKeys) {
    TempDrive drive;
    const int kThreads = 8, kKeys = 40;
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w) {
        threads.emplace_back(WriteKeys, "C:/shared.ini", w, kKeys, &failures);
    }
    // All writers must be done before the counter and the file are checked.
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    ExpectAllKeys("C:/shared.ini", kThreads, kKeys);
}

TEST(ProfileConcurrency, ProcessesNeverLoseKeys) {
    TempDrive drive;
    const int kProcesses = 3, kKeys = 40;
    std::vector<pid_t> children;
    // Starts at 1 because the parent is writer 0: two children and the parent make the three
    // processes.
    for (int w = 1; w < kProcesses; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // After fork the child has its own memory, so its count cannot reach the parent; the
            // exit status carries the result instead.
            std::atomic<int> failures(0);
            WriteKeys("C:/shared.ini", w, kKeys, &failures);
            // Ends the child at once, without running destructors or going on with the test, so
            // the drive that the parent still uses is left to the parent.
            _exit(failures.load() == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    std::atomic<int> failures(0);
    // The parent writes before it waits, so that its writes can overlap those of the children.
    WriteKeys("C:/shared.ini", 0, kKeys, &failures);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit code, so a normal exit is asked for as well as
        // code 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(failures.load(), 0);
    ExpectAllKeys("C:/shared.ini", kProcesses, kKeys);
}

}  // namespace

// Writers through a link and through the real name share one lock: no key is
// lost, and no lock file stays beside the file.
TEST(ProfileConcurrency, NamesOfOneFileShareTheLock) {
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("real.ini"), "[Even]\r\n"));
    // The link's target is relative, so it resolves to the file beside it in the drive's own
    // folder.
    ASSERT_EQ(symlink("real.ini", drive.Path("link.ini").c_str()), 0);
    const int kKeys = 60;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::atomic<int> failures(0);
        // The child goes through the link and the parent through the real name. A lock chosen by
        // the name as given would let both write at once and lose keys.
        WriteKeys("C:/link.ini", 1, kKeys, &failures);
        _exit(failures.load() == 0 ? 0 : 1);
    }
    std::atomic<int> failures(0);
    WriteKeys("C:/real.ini", 0, kKeys, &failures);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failures.load(), 0);
    ExpectAllKeys("C:/real.ini", 2, kKeys);
    struct stat st;
    // Looks at the link itself, where stat would follow it. Renaming the new file over the link's
    // name would turn the link into a plain file and leave real.ini behind with old content.
    ASSERT_EQ(lstat(drive.Path("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(kvt::ListFolder(drive.Root(), "", &entries), 0);
    std::vector<std::string> names;
    for (const kvt::FolderEntry &e : entries) names.push_back(e.sName);
    EXPECT_EQ(names, (std::vector<std::string>{"link.ini", "real.ini"}));
}

// Reads come from the parsed file kept in memory, and still see every change:
// this process's writes, a file replaced by another writer, a file rewritten in
// place with another size, a file removed.
TEST(ProfileRead, KeptFileFollowsEveryChange) {
    TempDrive drive;
    const std::string file = "C:/c.ini";
    ASSERT_TRUE(WriteFileBytes(drive.Path("c.ini"), "[S]\r\nk=1\r\n"));
    // The first read brings the file into memory; each later step changes the file and expects the
    // next read to notice.
    EXPECT_EQ(Read("S", "k", "", file), "1");
    ASSERT_EQ(kvt::WritePrivateProfileString("S", "k", "2", file, kvt::ESync::kNoCommit), 0);
    EXPECT_EQ(Read("S", "k", "", file), "2");
    // Another writer's replacement: a new file of the same size.
    ASSERT_TRUE(WriteFileBytes(drive.Path("c.new"), "[S]\r\nk=3\r\n"));
    // The new text is as long as the old one, so size alone cannot reveal the change; the rename
    // does bring in another inode.
    ASSERT_EQ(rename(drive.Path("c.new").c_str(), drive.Path("c.ini").c_str()), 0);
    EXPECT_EQ(Read("S", "k", "", file), "3");
    // Written under the same name with a longer value, so here the size differs.
    ASSERT_TRUE(WriteFileBytes(drive.Path("c.ini"), "[S]\r\nk=four\r\n"));
    EXPECT_EQ(Read("S", "k", "", file), "four");
    ASSERT_EQ(unlink(drive.Path("c.ini").c_str()), 0);
    // Once the file is gone the kept copy must not answer any more, and the default comes back.
    EXPECT_EQ(Read("S", "k", "gone", file), "gone");
}

// A locked update decides from the value under the lock, so a write between a
// plain read and the update is not undone.
TEST(ProfileWrite, UpdateDecidesUnderTheLock) {
    TempDrive drive;
    const std::string file = "C:/u.ini";
    std::vector<std::string> seen;
    // Gets the current value and says whether to write: true stores newValue, false leaves the
    // file alone. It also records what it was shown, so the test can check what each update saw.
    auto decide = [&seen](const std::string &current, std::string *newValue) {
        seen.push_back(current);
        if (!current.empty()) return false;
        *newValue = "5";
        return true;
    };
    ASSERT_EQ(kvt::UpdatePrivateProfileString("S", "k", 100, decide, file, kvt::ESync::kNoCommit),
              0);
    // Stands for another writer that gets in between two updates. At 150 characters the value is
    // also longer than the limit of 100 given to the update.
    ASSERT_EQ(kvt::WritePrivateProfileString("S", "k", std::string(150, '4').c_str(), file,
                                             kvt::ESync::kNoCommit),
              0);
    // The value is no longer empty, so the callback declines, and the update still returns 0.
    ASSERT_EQ(kvt::UpdatePrivateProfileString("S", "k", 100, decide, file, kvt::ESync::kNoCommit),
              0);
    // The limit includes the terminator, so the callback sees 99 of the 150 characters.
    EXPECT_EQ(seen, (std::vector<std::string>{"", std::string(99, '4')}));
    // The limit shortens only what the callback is shown; the stored value keeps its full length.
    EXPECT_EQ(Read("S", "k", "", file), std::string(150, '4'));
    // An update concerns one key, so a null key is refused here, while in
    // WritePrivateProfileString it removes the section.
    EXPECT_EQ(
        kvt::UpdatePrivateProfileString("S", nullptr, 100, decide, file, kvt::ESync::kNoCommit),
        EINVAL);
}

TEST(ProfileWrite, SettingsFileNameNearTheLimit) {
    TempDrive drive;
    // Linux file systems commonly allow 255 bytes in a name, which leaves 3 here. A temporary or
    // lock file named by adding a longer ending to this name could not be created.
    const std::string name = std::string(248, 's') + ".ini";  // 252 characters
    ASSERT_EQ(kvt::WritePrivateProfileString("S", "k", "1", "C:/" + name, kvt::ESync::kNoCommit),
              0);
    // The second write replaces an existing file, so both creating and replacing are tried with
    // the long name.
    ASSERT_EQ(kvt::WritePrivateProfileString("S", "k", "2", "C:/" + name, kvt::ESync::kNoCommit),
              0);
    EXPECT_EQ(ReadFileBytes(drive.Path(name)), "[S]\r\nk=2\r\n");
}
