// Tests of starting programs and the outside viewers with helper scripts that the
// tests write: the command grammar, exit codes, error boxes, file names reaching
// a program as one argument, the viewer modes, the browser, the progress display
// and the program folder search. No real opener, editor or browser ever runs.
#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Launch.h"
#include "Core/System/Progress.h"
#include "Core/System/LogWriter.h"
#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Platform/ProgressWindow.h"
#include "Platform/Registry.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;
using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

namespace {

// The boxes shown, answered with OK.
std::mutex g_boxMutex;
std::vector<kvt::MsgRequest> g_boxes;

// Hands over the boxes shown since the last call and leaves the list empty, so each check sees the
// boxes of its own step.
std::vector<kvt::MsgRequest> TakeBoxes() {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    std::vector<kvt::MsgRequest> boxes;
    boxes.swap(g_boxes);
    return boxes;
}

// A program folder with its settings file, a registry file, and an opener and
// editor that are recorders, for the whole test program.
class LaunchEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Made here and deleted in TearDown rather than held as a static object, so the folder
        // exists just while tests run.
        s_pDrive = new TempDrive();
        kvt::SetProgramFilePath(s_pDrive->Path("LaunchTest"));
        // Registry writes go to a file in the temporary folder, not to the user's own.
        setenv("KVT_REGISTRY", s_pDrive->Path("registry.ini").c_str(), 1);
        // No file of this name is created, so nothing opens by accident outside the fixture that
        // installs a recorder.
        setenv("KVT_XDG_OPEN", s_pDrive->Path("no-opener").c_str(), 1);
        // An editor set by the user would otherwise be started in place of the recorders.
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        // Answers each message at once, so no test waits for a click. The lock covers messages
        // that come from another thread.
        kvt::SetMessageSink([](const kvt::MsgRequest &r) {
            std::lock_guard<std::mutex> lock(g_boxMutex);
            g_boxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
    }
    void TearDown() override {
        // The sink and the program path are reset before the drive they belong with is deleted.
        kvt::SetMessageSink(nullptr);
        kvt::SetProgramFilePath("");
        delete s_pDrive;
        s_pDrive = nullptr;
    }
    static TempDrive *s_pDrive;
};
TempDrive *LaunchEnvironment::s_pDrive = nullptr;
::testing::Environment *const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new LaunchEnvironment);

// Writes an executable shell script.
std::string WriteScript(const std::string &path, const std::string &body) {
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(WriteFileBytes(path, "#!/bin/sh\n" + body));
    // Replaces the whole mode: the owner may run the script, group and others may just read it.
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return path;
}

// A script that writes each of its arguments as "[arg]\n" to out (complete files
// only: written aside, then renamed) and exits with code.
std::string WriteRecorder(const std::string &path, const std::string &out, int code) {
    // One line per argument shows where arguments were split; no arguments give an empty file. mv
    // is called by its full path because a test points PATH at a folder without it.
    return WriteScript(path, "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + out +
                                 ".part'\n/bin/mv '" + out + ".part' '" + out + "'\nexit " +
                                 std::to_string(code) + "\n");
}

// The arguments a recorder got: waits for its file (a program not waited for
// writes it a little later), then removes it. "" when none came within 10 s.
std::string TakeRecorded(const std::string &out) {
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string got = ReadFileBytes(out);
    // Removed so that the next call waits for a new file instead of finding this one.
    fs::remove(out);
    return got;
}

class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_sDir = drive.Root();
        m_sOut = drive.Path("out.txt");
        // The exit code 5 tells the two ways of starting apart: a launch that waits returns 5, one
        // that does not returns 1.
        m_sRecorder = WriteRecorder(drive.Path("rec.sh"), m_sOut, 5);
        // Drops boxes left by an earlier test, which would spoil the counts here.
        TakeBoxes();
        kvt_test::ClearLoggedLines();
        // The current folder belongs to the whole process. Tests that use relative names need it
        // to be the drive, and TearDown puts it back.
        m_sOldCwd = fs::current_path().string();
        fs::current_path(m_sDir);
        setenv("KVT_XDG_OPEN", m_sRecorder.c_str(), 1);
        const char *path = std::getenv("PATH");
        m_sOldPath = path != nullptr ? path : "";
    }
    // Runs before the members are destroyed, so the process leaves the drive's folder before that
    // folder goes away.
    void TearDown() override {
        fs::current_path(m_sOldCwd);
        setenv("KVT_XDG_OPEN", LaunchEnvironment::s_pDrive->Path("no-opener").c_str(), 1);
        setenv("PATH", m_sOldPath.c_str(), 1);
        unsetenv("VISUAL");
        // A null value removes the key. The settings file is shared by the whole test program, so
        // a key left behind would change the defaults that other tests rely on.
        for (const char *key : {"EDITOR", "Trabicer", "CSVEXE"}) WriteIniTxt("SYS", key, nullptr);
        WriteIniTxt("INTERNET", "Browser", nullptr);
    }

    TempDrive drive;
    std::string m_sDir;
    std::string m_sOut;
    std::string m_sRecorder;
    std::string m_sOldCwd;
    std::string m_sOldPath;
};

// Replaces every "{key}" of text.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>> &keys) {
    for (const auto &kv : keys) {
        // Searches again from the start after each replacement, so a value must not contain its
        // own placeholder, or the loop would not end. The 2 counts the braces: "{exit7}" is
        // replaced as 5 + 2 characters.
        for (size_t pos; (pos = text.find("{" + kv.first + "}")) != std::string::npos;) {
            text.replace(pos, kv.first.size() + 2, kv.second);
        }
    }
    return text;
}

}  // namespace

TEST(SplitCommandLine, FollowsTheWindowsQuotingRules) {
    // The rows cover where quotes and backslashes interact. Quotes join into the word around them,
    // so a"b c"d is one argument, and a doubled quote inside quotes stands for one. Two
    // backslashes before a quote give one backslash and let the quote work; backslashes elsewhere
    // stay as they are. Shell characters such as & and $( have no meaning.
    struct Case {
        const char *line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"\"C:/Program Files/x.exe\" \"a b\"", {"C:/Program Files/x.exe", "a b"}},
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"p \"\" x", {"p", "", "x"}},
        {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
        {"p a\\\"b", {"p", "a\"b"}},
        {"p a\\\\\"b c\"", {"p", "a\\b c"}},
        {"p C:\\dir\\ x", {"p", "C:\\dir\\", "x"}},
        {"p \"open", {"p", "open"}},
        {"p a&b;c|d $(x) `y`", {"p", "a&b;c|d", "$(x)", "`y`"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with an old entry to show that the list is replaced, not extended.
        std::vector<std::string> args = {"stale"};
        EXPECT_EQ(SplitCommandLine(c.line, args), static_cast<int>(c.args.size()));
        EXPECT_EQ(args, c.args);
    }
    std::vector<std::string> args = {"stale"};
    EXPECT_EQ(SplitCommandLine(nullptr, args), 0);
    EXPECT_TRUE(args.empty());
}

TEST_F(LaunchTest, GrammarSelectsWaitLiteralAndDocumentAndGivesExitCodes) {
    fs::create_directories(drive.Path("with blank"));
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"exit7", WriteScript(drive.Path("exit7.sh"), "exit 7\n")},
        {"blank7", WriteScript(drive.Path("with blank/exit7.sh"), "exit 7\n")},
        {"exitarg", WriteScript(drive.Path("exitarg.sh"), "exit \"$1\"\n")},
        {"killed", WriteScript(drive.Path("killed.sh"), "kill -9 $$\n")},
        {"noexec", drive.Path("noexec.sh")},
        {"missing", drive.Path("missing.sh")},
        {"missingdoc", drive.Path("missing.csv")},
    };
    // Written without WriteScript and so without execute permission, which gives -13 below.
    ASSERT_TRUE(WriteFileBytes(drive.Path("noexec.sh"), "#!/bin/sh\nexit 0\n"));
    const std::string missingBox =
        "File Launch Error (2) in:\r\n{missing}\r\nNo such file or directory";
    // "<" waits and returns the exit code, and "!" takes the rest as a literal command; without
    // "<" a started program gives 1. A program ended by signal 9 gives 128 + 9 = 137. A command
    // that cannot start gives the negative system error, such as -2 for a missing file, and shows
    // its box when showErrors is 1. A missing document gives -1 and shows a box even with
    // showErrors 0.
    struct Case {
        const char *command;
        int showErrors;
        int result;
        std::string box;  // the one box shown, "" for none
    } cases[] = {
        {"<!{exit7}", 0, 7, ""},
        {"!{exit7}", 0, 1, ""},
        {"<#~@!{exit7} a b", 0, 7, ""},
        {"<~!{exit7}", 0, 7, ""},
        {"<!\"{blank7}\"", 0, 7, ""},
        {"<!{exitarg} 3", 0, 3, ""},
        {"<!{exitarg} \"42\"", 0, 42, ""},
        {"<!{killed}", 0, 128 + 9, ""},
        {"<!{missing}", 0, -2, ""},
        {"<!{missing}", 1, -2, missingBox},
        {"!{noexec}", 0, -13, ""},
        {"!", 1, -22, "File Launch Error (22) in:\r\n\r\nInvalid argument"},
        // A prefix out of its order, or twice, is part of the document name.
        {"~<!{exit7}", 0, -1,
         "File Launch Error (2) in:\r\n<!{exit7}\r\nNo such file or directory"},
        {"<<!{exit7}", 0, -1,
         "File Launch Error (2) in:\r\n<!{exit7}\r\nNo such file or directory"},
        {"<{missingdoc}", 0, -1,
         "File Launch Error (2) in:\r\n{missingdoc}\r\nNo such file or directory"},
        {"", 0, -1, "File Launch Error (2) in:\r\n\r\nNo such file or directory"},
    };
    for (const Case &c : cases) {
        // Commands and expected boxes hold placeholders, since the script paths depend on the
        // temporary drive.
        std::string command = Fill(c.command, keys);
        SCOPED_TRACE(command);
        EXPECT_EQ(LaunchFile(command.c_str(), c.showErrors), c.result);
        std::vector<kvt::MsgRequest> boxes = TakeBoxes();
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].sText, Fill(c.box, keys));
            EXPECT_EQ(boxes[0].eIcon, kvt::EMsgIcon::kError);
        }
    }
    // Null ends like the empty command, with -1.
    EXPECT_EQ(LaunchFile(nullptr, 0), -1);
}

// A waited-for program whose exit code cannot be read (something else reaped it:
// here SIGCHLD is ignored, so the system reaps every child itself) gives 1, the
// result for a started program without an exit code, not a start failure.
TEST_F(LaunchTest, WaitWithoutAnExitCodeGivesOne) {
    const std::string exit7 = WriteScript(drive.Path("exit7.sh"), "exit 7\n");
    const std::string doc = drive.Path("doc.csv");
    ASSERT_TRUE(WriteFileBytes(doc, "a,b\r\n"));
    // This setting holds for the whole process. The results are therefore stored first and checked
    // after the old handler is back, so that no failed check can leave it in place.
    void (*old)(int) = std::signal(SIGCHLD, SIG_IGN);
    ASSERT_NE(old, SIG_ERR);
    const int waited = LaunchFile(("<!" + exit7).c_str(), 1);
    const int document = LaunchFile(("<" + doc).c_str(), 1);
    // The browser call reports just success or failure, so a lost exit code is still 0.
    const int browser = OpenInBrowser(doc.c_str(), 1);
    std::signal(SIGCHLD, old);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(document, 1);
    EXPECT_EQ(browser, 0);
    EXPECT_TRUE(TakeBoxes().empty());
    // With the old handler back, the same command gives its real exit code again.
    EXPECT_EQ(LaunchFile(("<!" + exit7).c_str(), 1), 7);
}

// Files this process holds open (without close-on-exec) do not reach a started
// program; its standard streams do.
TEST_F(LaunchTest, StartedProgramGetsNoOpenFileOfThisProcess) {
    // fopen without the "e" mode leaves the descriptor open across exec, which is the state the
    // test needs.
    std::FILE *held = std::fopen(drive.Path("held.txt").c_str(), "w");
    std::FILE *read = std::fopen(m_sRecorder.c_str(), "r");
    ASSERT_NE(held, nullptr);
    ASSERT_NE(read, nullptr);
    const std::string seen = drive.Path("seen.txt");
    // Writes down each number among its arguments that is an open descriptor of the script itself.
    const std::string check = WriteScript(
        drive.Path("fds.sh"),
        "for n in \"$@\"; do if [ -e /proc/$$/fd/$n ]; then echo $n >> '" + seen + "'; fi; done\n");
    // Descriptor 1 is a control: it must be reported, which proves that the script can see open
    // descriptors. The other two must be absent, so the file holds "1" alone.
    const std::string command =
        "<!" + check + " 1 " + std::to_string(fileno(held)) + " " + std::to_string(fileno(read));
    EXPECT_EQ(LaunchFile(command.c_str(), 1), 0);
    EXPECT_EQ(ReadFileBytes(seen), "1\n");
    std::fclose(held);
    std::fclose(read);
}

TEST_F(LaunchTest, NamesWithQuotesBlanksAndShellCharactersReachTheProgramAsOneArgument) {
    // The editor is stored in quotes and the browser without, so both spellings of a command are
    // used.
    WriteIniTxt("SYS", "EDITOR", ("\"" + m_sRecorder + "\"").c_str());
    WriteIniTxt("INTERNET", "Browser", m_sRecorder.c_str());
    const std::vector<std::string> names = {
        "plain.csv",          "two words.csv", "it's \"quoted\".csv", "a&b;c.csv",
        "$(touch x) `y`.csv", "-dash.csv",     "|pipe> <in.csv",      "tab\tand\nline.csv",
    };
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const std::string path = drive.Path("docs/" + name);
        ASSERT_TRUE(WriteFileBytes(path, "a,b\r\n"));
        // The recorder brackets each argument, so a name split at a blank would show as several
        // lines. The newline in the last name stays inside one pair of brackets.
        const std::string expected = "[" + path + "]\n";

        // Five routes lead to a recorder with the same single argument: the opener, the edit
        // prefix "^", EditFile, viewer mode D and the browser. The results differ: the waiting
        // launch gives 5, the browser 0, the others 1.
        EXPECT_EQ(LaunchFile(("<" + path).c_str(), 1), 5);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(LaunchFile(("^" + path).c_str(), 1), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(EditFile(path.c_str()), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(ViewCsvFile(path.c_str(), 1, 'D'), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(OpenInBrowser(path.c_str(), 1), 0);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_TRUE(TakeBoxes().empty());
    }
    // A shell that ran "$(touch x)" would have left a file x in the current folder, which is the
    // drive.
    EXPECT_FALSE(fs::exists(drive.Path("x")));

    // A drive path is mapped; the literal grammar takes a quoted name whole.
    ASSERT_TRUE(WriteFileBytes(drive.Path("Docs/a b.csv"), "x"));
    EXPECT_EQ(LaunchFile("<C:/Docs/a b.csv", 1), 5);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + drive.Path("Docs/a b.csv") + "]\n");
    // In the literal form the quoted part arrives as one argument with its inner quotes, and C:/x
    // is handed on as written, not mapped to the drive.
    const std::string literal = "<!" + m_sRecorder + " \"a \\\"q\\\" & b; c.csv\" C:/x";
    EXPECT_EQ(LaunchFile(literal.c_str(), 1), 5);
    EXPECT_EQ(TakeRecorded(m_sOut), "[a \"q\" & b; c.csv]\n[C:/x]\n");
}

// Relative names that look like options reach the editor, the viewers and the
// opener behind "./", never as an option ("-c:..." runs a command in vim).
TEST_F(LaunchTest, NamesStartingWithDashOrPlusNeverReachAProgramAsOptions) {
    setenv("VISUAL", m_sRecorder.c_str(), 1);  // NOTEPAD stands for $VISUAL
    const std::string viewerOut = drive.Path("viewer.txt");
    // Mode S looks for this name in the current folder. It writes to a file of its own, which
    // shows that this viewer ran and not the opener.
    WriteRecorder(drive.Path("Trabic.exe"), viewerOut, 0);
    for (const std::string name : {"-c:!touch x", "--help", "+5.csv", "-"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteFileBytes(drive.Path(name), "a,b\r\n"));
        // The "./" in front keeps the name a path to the same file while it no longer begins with
        // a dash or plus.
        const std::string expected = "[./" + name + "]\n";
        EXPECT_EQ(LaunchFile(("<" + name).c_str(), 1), 5);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(EditFile(name.c_str()), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(LaunchFile(("^" + name).c_str(), 1), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(ViewCsvFile(name.c_str(), 1, 'D'), 1);
        EXPECT_EQ(TakeRecorded(m_sOut), expected);
        EXPECT_EQ(ViewCsvFile(name.c_str(), 1, 'S'), 1);
        EXPECT_EQ(TakeRecorded(viewerOut), expected);
        EXPECT_TRUE(TakeBoxes().empty());
    }
    // A program that took the first name as an option could have run its command and created x.
    EXPECT_FALSE(fs::exists(drive.Path("x")));
}

TEST_F(LaunchTest, EditorComesFromTheSettingOrStandsInForNotepad) {
    const std::string file = drive.Path("notes.txt");
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    // The key must be gone for the default to come into effect.
    WriteIniTxt("SYS", "EDITOR", nullptr);

    // NOTEPAD, the default written back, is $VISUAL, then $EDITOR, then the opener.
    setenv("VISUAL", (m_sRecorder + " --visual").c_str(), 1);
    EXPECT_EQ(EditFile(file.c_str()), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[--visual]\n[" + file + "]\n");
    std::string editor;
    // Read with an empty fallback, so "NOTEPAD" can come from nowhere but the file.
    ReadIniStr("SYS", "EDITOR", "", editor);
    EXPECT_EQ(editor, "NOTEPAD");
    unsetenv("VISUAL");
    // Set once VISUAL is gone, because VISUAL would win.
    setenv("EDITOR", (m_sRecorder + " --editor").c_str(), 1);
    EXPECT_EQ(EditFile(file.c_str()), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[--editor]\n[" + file + "]\n");
    unsetenv("EDITOR");
    EXPECT_EQ(LaunchFile(("^" + file).c_str(), 1), 1);  // the opener
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + file + "]\n");

    // A named editor with arguments of its own; a missing one shows the launch error.
    WriteIniTxt("SYS", "EDITOR", (m_sRecorder + " -n \"x y\"").c_str());
    // The editor's own arguments come first and the file last; "x y" stays one argument.
    EXPECT_EQ(EditFile(file.c_str()), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[-n]\n[x y]\n[" + file + "]\n");
    WriteIniTxt("SYS", "EDITOR", "/no/such/editor");
    // The program itself is missing, so the result is -2 and the box shows the whole command line
    // with the file in quotes.
    EXPECT_EQ(EditFile(file.c_str()), -2);
    std::vector<kvt::MsgRequest> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sText, "File Launch Error (2) in:\r\n/no/such/editor \"" + file +
                                  "\"\r\nNo such file or directory");

    // Here the file is missing, not the editor: -1, and no box.
    EXPECT_EQ(EditFile(drive.Path("missing.txt").c_str()), -1);
    EXPECT_EQ(EditFile(nullptr), -1);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LaunchTest, CsvViewerModes) {
    // Modes I, S, N and D pass this name on as it is, while X passes the full path, so the
    // expected text tells the routes apart.
    const std::string csv = "table.csv";  // relative to the current folder
    ASSERT_TRUE(WriteFileBytes(drive.Path(csv), "a;b\r\n"));
    const std::string abs = drive.Path(csv);
    const std::string viewerOut = drive.Path("viewer.txt");
    WriteIniTxt("SYS", "EDITOR", m_sRecorder.c_str());

    // I: the viewer of the setting when it exists in the current folder, else the opener.
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'i'), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + csv + "]\n");
    // The first call stored the default viewer name, though no such file was there to start.
    std::string trabicer;
    ReadIniStr("SYS", "Trabicer", "", trabicer);
    EXPECT_EQ(trabicer, "Trabic.exe");
    // Now the viewer named by the setting exists in the current folder, so it is used in place of
    // the opener; the separate output file shows it.
    WriteRecorder(drive.Path("myviewer"), viewerOut, 0);
    WriteIniTxt("SYS", "Trabicer", "myviewer");
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'I'), 1);
    EXPECT_EQ(TakeRecorded(viewerOut), "[" + csv + "]\n");

    // S: Trabic.exe of the current folder, else the opener.
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 's'), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + csv + "]\n");
    WriteRecorder(drive.Path("Trabic.exe"), viewerOut, 0);
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'S'), 1);
    EXPECT_EQ(TakeRecorded(viewerOut), "[" + csv + "]\n");

    // N: the editor, result -1; D and unknown letters.
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'n'), -1);
    // The editor did start, so -1 in this mode is no sign of failure.
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + csv + "]\n");
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'd'), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + csv + "]\n");
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'q'), -1);
    EXPECT_EQ(ViewCsvFile("missing.csv", 0, 'D'), -1);
    // The unknown letter and the missing file show one box between them.
    EXPECT_EQ(TakeBoxes().size(), 1u);

    // X: DEFAULT in any case opens as D; a named program gets the whole path.
    WriteIniTxt("SYS", "CSVEXE", "default");
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'x'), 1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + csv + "]\n");
    WriteIniTxt("SYS", "CSVEXE", m_sRecorder.c_str());
    kvt_test::ClearLoggedLines();
    // The result is -1 although the program starts, as the recorded argument proves.
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'X'), -1);
    EXPECT_EQ(TakeRecorded(m_sOut), "[" + abs + "]\n");
    // The logged command begins with "!", the literal form, with the full path in quotes.
    EXPECT_EQ(
        kvt_test::LoggedTexts("ViewCSV"),
        (std::vector<std::string>{"Open: " + csv + " (!" + m_sRecorder + " \"" + abs + "\")"}));

    // X without a usable setting: the desktop's spreadsheet from the search path.
    const std::string bin = drive.Path("bin");
    fs::create_directories(bin);
    // The search path holds just this empty folder, so a spreadsheet installed on the machine
    // cannot be found.
    setenv("PATH", bin.c_str(), 1);
    WriteIniTxt("SYS", "CSVEXE", "EXCEL.EXE");
    kvt_test::ClearLoggedLines();
    // Nothing was found: -3 and a box on top of other windows. The search leaves one line in the
    // log.
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'X'), -3);
    std::vector<kvt::MsgRequest> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sText, "Cannot find the Microsoft Excel file (EXCEL.EXE) on the C Drive!");
    EXPECT_EQ(boxes[0].sCaption, "");
    EXPECT_TRUE(boxes[0].bTopmost);
    EXPECT_EQ(kvt_test::LoggedTexts("ViewCSV"),
              (std::vector<std::string>{"Initial search1 for EXCEL.EXE ..."}));

    const std::string sheetOut = drive.Path("sheet.txt");
    WriteRecorder(bin + "/gnumeric", sheetOut, 0);
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'X'), -1);
    EXPECT_EQ(TakeRecorded(sheetOut), "[" + abs + "]\n");
    std::string found;
    ReadIniStr("SYS", "CSVEXE", "", found);
    // The program found is stored with its full path, so the next call needs no search.
    EXPECT_EQ(found, bin + "/gnumeric");
    // Both scripts write to the same file, so the setting read back afterwards is what shows that
    // gnumeric was kept.
    WriteRecorder(bin + "/localc", sheetOut, 0);  // the setting now names gnumeric
    EXPECT_EQ(ViewCsvFile(csv.c_str(), 1, 'X'), -1);
    EXPECT_EQ(TakeRecorded(sheetOut), "[" + abs + "]\n");
    ReadIniStr("SYS", "CSVEXE", "", found);
    EXPECT_EQ(found, bin + "/gnumeric");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LaunchTest, BrowserTakesOnlyUrlsAndAbsolutePaths) {
    WriteIniTxt("INTERNET", "Browser", (m_sRecorder + " --new-window").c_str());
    const std::string log = drive.Path("log.txt");
    // LogWrite takes a pointer to changeable characters, hence a copy of the path.
    std::string logPath = log;
    ASSERT_EQ(LogWrite("*OPENLOG", logPath.data(), 1), 1);

    ASSERT_TRUE(WriteFileBytes(drive.Path("Web/page.html"), "<html/>"));
    // Web and file addresses pass in any case, absolute paths pass, and a drive path is mapped to
    // its real place. Refused are names that begin with a dash, other schemes such as javascript,
    // relative paths, "C:" without a slash behind it, and the empty string.
    struct Case {
        const char *target;
        std::string arg;  // what the browser gets, "" when refused
    } cases[] = {
        {"https://example.com/chart?s=ES&t=1;x", "https://example.com/chart?s=ES&t=1;x"},
        {"HTTP://example.com/a b", "HTTP://example.com/a b"},
        {"file:///tmp/x.html", "file:///tmp/x.html"},
        {"C:\\Web\\page.html", drive.Path("Web/page.html")},
        {"/tmp/page.html", "/tmp/page.html"},
        {"-remote-debugging-port=1", ""},
        {"--version", ""},
        {"javascript:alert(1)", ""},
        {"relative/page.html", ""},
        {"C:page.html", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        if (!c.arg.empty()) {
            EXPECT_EQ(OpenInBrowser(c.target, 1), 0);
            // Read without waiting, unlike TakeRecorded, so this relies on OpenInBrowser returning
            // after the recorder has finished.
            EXPECT_EQ(ReadFileBytes(m_sOut), "[--new-window]\n[" + c.arg + "]\n");
            fs::remove(m_sOut);
            EXPECT_TRUE(TakeBoxes().empty());
        } else {
            // A refused target gives -1 and a box with code 22, and the browser is not started at
            // all.
            EXPECT_EQ(OpenInBrowser(c.target, 1), -1);
            EXPECT_FALSE(fs::exists(m_sOut));
            std::vector<kvt::MsgRequest> boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].sText, "Cannot start '" + m_sRecorder + " --new-window' (22)\r\n");
            EXPECT_EQ(boxes[0].sCaption, "View Error");
        }
    }
    // The log is closed before it is read, so that its lines are in the file.
    LogWrite("*CLOSE", nullptr, 0);
    LogWriterReset();
    std::string written = ReadFileBytes(log);
    EXPECT_NE(written.find("HELP: Cmd=" + m_sRecorder +
                           " --new-window \"https://example.com/chart?s=ES&t=1;x\"<"),
              std::string::npos);

    // The registry's http open command replaces the setting.
    {
        kvt::CRegKey key;
        ASSERT_EQ(
            key.Create("HKEY_LOCAL_MACHINE\\Software\\Classes\\http\\shell\\open\\command", ""), 0);
        // The placeholders and everything behind them are dropped and the double blank becomes
        // one, leaving the quoted program with -osint and -url; the target is then added as the
        // last argument.
        ASSERT_EQ(key.SetValue("", "\"" + m_sRecorder + "\" -osint  -url \"%1\" %2 http:x h"), 0);
    }
    EXPECT_EQ(OpenInBrowser("https://example.com/", 1), 0);
    EXPECT_EQ(ReadFileBytes(m_sOut), "[-osint]\n[-url]\n[https://example.com/]\n");
    std::string browser;
    // The cleaned command was also written to the setting, so the registry's choice remains there.
    ReadIniStr("INTERNET", "Browser", "", browser);
    EXPECT_EQ(browser, "\"" + m_sRecorder + "\" -osint -url");  // trailing blank not kept
    {
        kvt::CRegKey key;
        ASSERT_EQ(key.Open("HKEY_LOCAL_MACHINE\\Software\\Classes\\http\\shell\\open\\command",
                           kvt::CRegKey::kAllAccess),
                  0);
        // Points the registry at a program that does not exist. It still wins over the working
        // command in the setting, so the start fails with code 2, and the box appears although the
        // second argument is 0.
        ASSERT_EQ(key.SetValue("", "/no/such/browser \"%1\""), 0);
    }
    EXPECT_EQ(OpenInBrowser("https://example.com/", 0), -1);
    std::vector<kvt::MsgRequest> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sText, "Cannot start '/no/such/browser' (2)\r\n");
    // Without the registry file the next call falls back to the setting, which is then emptied to
    // reach the opener.
    fs::remove(kvt::RegistryFilePath());

    // Without a browser command the desktop's opener gets the target.
    WriteIniTxt("INTERNET", "Browser", "");
    // Removes the output of the earlier call, which could otherwise pass for the new one.
    fs::remove(m_sOut);
    EXPECT_EQ(OpenInBrowser("https://example.com/x", 1), 0);
    EXPECT_EQ(ReadFileBytes(m_sOut), "[https://example.com/x]\n");
}

namespace {

// A display that records what it is asked.
class CRecordingDisplay : public kvt::CProgressDisplay {
  public:
    bool IsOpen() override { return m_bOpen; }
    // Counts refused attempts as well, so the test can see how often opening was tried.
    bool Open() override {
        ++m_nOpens;
        m_bOpen = m_bCanOpen;
        return m_bCanOpen;
    }
    void Show(const std::string &text) override { m_arrShown.push_back(text); }
    void Close() override {
        ++m_nCloses;
        m_bOpen = false;
    }
    // Set to false to play a display that cannot be opened.
    bool m_bCanOpen = true;
    bool m_bOpen = false;
    int m_nOpens = 0;
    int m_nCloses = 0;
    std::vector<std::string> m_arrShown;
};

}  // namespace

TEST(Progress, PercentagesTextsClosingAndDisabling) {
    CRecordingDisplay display;
    kvt::SetProgressDisplay(&display);

    display.m_bCanOpen = false;
    // The display refuses to open, so the update gives -1 and shows nothing. This does not disable
    // later updates.
    EXPECT_EQ(ProgressUpdate("x", 0, 3), -1);
    EXPECT_TRUE(display.m_arrShown.empty());
    display.m_bCanOpen = true;

    // For counts above 0 the percentage is (index + 1) / (count + 1): index 0 of 3 gives 1 / 4 =
    // 25.0, and index 1 of 2 gives 2 / 3 = 66.7. A count of 0 shows 50.0. The last row needs more
    // than int range, as INT_MAX + 1 is 2147483648. A null text drops the " - " as well.
    struct Case {
        const char *text;
        int index;
        int count;
        int result;
        const char *shown;
    } cases[] = {
        {"Scanning", 0, 1, 0, "50.0\t1 of 1 - Scanning"},
        {"a", 0, 3, 0, "25.0\t1 of 3 - a"},
        {nullptr, 2, 3, 0, "75.0\t3 of 3"},
        {"b", 1, 2, 0, "66.7\t2 of 2 - b"},
        {"c", 5, 0, 0, "50.0\t6 of 0 - c"},
        {"d", INT_MAX, INT_MAX, 0, "100.0\t2147483648 of 2147483647 - d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        display.m_arrShown.clear();
        EXPECT_EQ(ProgressUpdate(c.text, c.index, c.count), c.result);
        EXPECT_EQ(display.m_arrShown, std::vector<std::string>{c.shown});
    }
    EXPECT_EQ(display.m_nOpens, 2);  // once refused, once opened, then kept open

    double percent = 0;
    std::string line;
    // The reverse direction: the number before the tab and the line after it. Without a tab the
    // result is false and the line is the whole text.
    EXPECT_TRUE(kvt::ParseProgressText("66.7\t2 of 2 - b", &percent, &line));
    EXPECT_DOUBLE_EQ(percent, 66.7);
    EXPECT_EQ(line, "2 of 2 - b");
    EXPECT_FALSE(kvt::ParseProgressText("no tab", &percent, &line));
    EXPECT_EQ(line, "no tab");

    // Below 0: closed, 1. Below -100: disabled for good, 99.
    EXPECT_EQ(ProgressUpdate("x", -2, 3), 1);
    // Index -2 of 3 gives -1 / 4, or -25 percent, which is below 0 but not below -100, so the
    // display is just closed.
    EXPECT_FALSE(display.m_bOpen);
    EXPECT_EQ(display.m_nCloses, 1);
    CloseProgress();
    EXPECT_EQ(display.m_nCloses, 1);  // nothing open
    // Index -10 of 3 gives -9 / 4, or -225 percent, which passes the second limit.
    EXPECT_EQ(ProgressUpdate("x", -10, 3), 99);
    display.m_arrShown.clear();
    // After that a valid index gives 99 too, and so does one that would have closed the display.
    EXPECT_EQ(ProgressUpdate("x", 0, 3), 99);
    EXPECT_EQ(ProgressUpdate("x", -2, 3), 99);
    EXPECT_TRUE(display.m_arrShown.empty());
    // The display is a local object, so it must be detached before the test returns, or a dangling
    // pointer would remain.
    kvt::SetProgressDisplay(nullptr);
}

TEST_F(LaunchTest, ProgramFolderFromPathOrSearchPath) {
    fs::create_directories(drive.Path("BinA"));
    fs::create_directories(drive.Path("BinB"));
    // Stored without ".exe", so "Dremlo.exe" has to be found under its bare name.
    ASSERT_TRUE(WriteFileBytes(drive.Path("BinB/Dremlo"), "x"));
    ASSERT_TRUE(WriteFileBytes(drive.Path("BinA/tool.sh"), "x"));
    setenv("PATH", (drive.Path("BinA") + ":" + drive.Path("BinB")).c_str(), 1);
    // A bare name is looked up along PATH, and one that is not found gives the current folder. A
    // name with a folder gives that folder without a check that it exists: drive paths stay as
    // written, "/prog" keeps its slash, and a relative folder is put behind the current one.
    struct Case {
        const char *path;
        std::string folder;
    } cases[] = {
        {"Dremlo.exe", drive.Path("BinB")},
        {"Dremlo", drive.Path("BinB")},
        {"tool.sh", drive.Path("BinA")},
        {"Missing.exe", m_sDir},
        {"C:\\Tools\\x.exe", "C:\\Tools"},
        {"/opt/Kvt/bin/prog", "/opt/Kvt/bin"},
        {"/prog", "/"},
        {"sub/Dir/prog", m_sDir + "/sub/Dir"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Filled beforehand to show that the result replaces the text; the return value is the
        // length of the new one.
        CTxt folder("old");
        EXPECT_EQ(FindProgramPath(c.path, folder), static_cast<int>(c.folder.size()));
        EXPECT_EQ(std::string(folder), c.folder);
    }
}

TEST(WinVersion, CountsAsTheNtFamily) {
    int version = GetWinVersion();
    // The exact number is left open; it must lie between 1 and 8999.
    EXPECT_GT(version, 0);
    EXPECT_LT(version, 9000);
}
