// Tests of the command-line grammar: options with and without values, the value
// taken from the next argument, upper-case letters, Linux paths that begin with
// '/', and portfolio files that exist, are missing or come with blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quandrel/CommandLine.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

struct SCase {
    std::vector<std::string> args;  // "{root}" stands for the drive's native folder
    int iDemo;
    int iBroker;
    std::string sFile;              // expected file ("{root}" as above)
    std::vector<std::string> logs;  // expected "Args" lines
};

std::string Expand(std::string text, const std::string &root) {
    const std::string key = "{root}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), root);
    return text;
}

TEST(CommandLineTest, OptionGrammar) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("My.quma"), "A,1,1,2,0.5,,,\r\n"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Other.quma"), ""));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("My Docs/A b.quma"), ""));

    const SCase cases[] = {
        {{}, 0, 0, "", {}},
        {{"-d"}, 1, 0, "", {"Opt=d ((null))"}},
        {{"/d"}, 1, 0, "", {"Opt=d ((null))"}},
        {{"-i"}, 0, 1, "", {"Opt=i ((null))"}},
        {{"-dx"}, 1, 0, "", {"Opt=d (x)"}},
        {{"/dx"}, 1, 0, "", {"Opt=d (x)"}},
        {{"-d", "C:/My.quma"}, 1, 0, "", {"Opt=d (C:/My.quma)"}},
        {{"-d", "-i"}, 1, 1, "", {"Opt=d ((null))", "Opt=i ((null))"}},
        {{"-d", "/i"}, 1, 1, "", {"Opt=d ((null))", "Opt=i ((null))"}},
        {{"-i", "C:/My.quma"}, 0, 1, "", {"Opt=i (C:/My.quma)"}},
        {{"/D"}, 0, 0, "", {"Opt=D ((null))"}},
        {{"-I", "x"}, 0, 0, "", {"Opt=I (x)"}},
        {{"C:/My.quma"}, 0, 0, "C:/My.quma", {}},
        {{"C:\\My.quma\\"}, 0, 0, "C:/My.quma", {}},
        {{"  C:/My Docs/A b.quma  "}, 0, 0, "C:/My Docs/A b.quma", {}},
        {{"C:/Missing.quma"}, 0, 0, "", {}},
        {{"C:/My Docs"}, 0, 0, "", {}},
        {{"C:/My.quma", "C:/Other.quma", "C:/Missing.quma"}, 0, 0, "C:/Other.quma", {}},
        // On Linux a path that begins with '/' is a path, not an option.
        {{"{root}/My.quma"}, 0, 0, "{root}/My.quma", {}},
        {{"-d", "{root}/My.quma"}, 1, 0, "", {"Opt=d ({root}/My.quma)"}},
        {{"-", "C:/My.quma"}, 0, 0, "C:/My.quma", {}},
    };
    for (const SCase &c : cases) {
        std::vector<std::string> args = {"Quandrel"};
        for (const std::string &a : c.args) args.push_back(Expand(a, drive.Root()));
        std::vector<const char *> argv;
        std::string shown;
        for (const std::string &a : args) {
            argv.push_back(a.c_str());
            shown += "[" + a + "]";
        }
        SCOPED_TRACE(shown);
        kvt_test::ClearLoggedLines();
        SStartOptions opt;
        ReadCommandLine(static_cast<int>(argv.size()), argv.data(), opt);
        EXPECT_EQ(opt.iDemo, c.iDemo);
        EXPECT_EQ(opt.iBrokerMirror, c.iBroker);
        EXPECT_EQ(std::string(static_cast<const char *>(opt.sFile)), Expand(c.sFile, drive.Root()));
        std::vector<std::string> logs;
        for (const std::string &l : c.logs) logs.push_back(Expand(l, drive.Root()));
        EXPECT_EQ(kvt_test::LoggedTexts("Args"), logs);
    }
}

}  // namespace
