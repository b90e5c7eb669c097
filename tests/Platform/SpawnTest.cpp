#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Platform/Spawn.h"
#include "tests/Support/TempDrive.h"

namespace {

TEST(Spawn, ArgumentsReachTheProgramUnchanged) {
    kvt_test::TempDrive drive;
    std::string out = drive.Path("args.txt");
    // Blanks, quotes and shell characters stay inside their argument.
    int code = -1;
    ASSERT_EQ(kvt::SpawnProgram({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b",
                                 "\"q\"", "$HOME;`x`", ""},
                                true, &code),
              0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(kvt_test::ReadFileBytes(out), "a b|\"q\"|$HOME;`x`||");
}

TEST(Spawn, ResultsAndExitCodes) {
    int code = -1;
    EXPECT_EQ(kvt::SpawnProgram({"sh", "-c", "exit 3"}, true, &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(kvt::SpawnProgram({"sh", "-c", "kill -9 $$"}, true, &code), 0);
    EXPECT_EQ(code, 128 + 9);
    EXPECT_EQ(kvt::SpawnProgram({"no-such-program-kvt"}, true, &code), ENOENT);
    EXPECT_EQ(kvt::SpawnProgram({"/no/such/program"}, false), ENOENT);
    EXPECT_EQ(kvt::SpawnProgram({}, true), EINVAL);
    EXPECT_EQ(kvt::SpawnProgram({""}, true), EINVAL);
    EXPECT_EQ(kvt::SpawnProgram({"true"}, false), 0);
}

}  // namespace
