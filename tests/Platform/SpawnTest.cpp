#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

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

// A child starts with no blocked signal and no ignored one, whatever this process
// ignores (SIGPIPE) or the calling thread blocks (SIGTERM): it stops on SIGTERM.
TEST(Spawn, ChildStartsWithTheDefaultSignalMaskAndActions) {
    kvt_test::TempDrive drive;
    const std::string out = drive.Path("signals.txt");
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &block, &old), 0);
    void (*oldPipe)(int) = signal(SIGPIPE, SIG_IGN);
    int code = -1;
    const int started = kvt::SpawnProgram(
        // Read by the shell itself: a command it starts would see the shell's mask
        // while the shell forks.
        {"/bin/sh", "-c",
         "while read -r k v; do case $k in SigBlk:|SigIgn:) echo \"$k $v\";; esac; done "
         "< /proc/$$/status > \"$0\"; kill -TERM $$; exit 0",
         out},
        true, &code);
    signal(SIGPIPE, oldPipe);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_EQ(started, 0);
    EXPECT_EQ(code, 128 + SIGTERM);
    // The masks of the classic signals 1..31 (the C library keeps two of its own
    // above them to itself).
    unsigned long long blocked = ~0ull, ignored = ~0ull;
    ASSERT_EQ(std::sscanf(kvt_test::ReadFileBytes(out).c_str(), "SigBlk: %llx SigIgn: %llx",
                          &blocked, &ignored),
              2);
    EXPECT_EQ(blocked & 0x7FFFFFFFull, 0u);
    EXPECT_EQ(ignored & 0x7FFFFFFFull, 0u);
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

// The child sees none of the descriptors above 2 that the parent has open
// without close-on-exec (a pipe, a file, a descriptor far above the others);
// the standard streams still reach it.
TEST(Spawn, ChildInheritsOnlyTheStandardStreams) {
    kvt_test::TempDrive drive;
    std::string out = drive.Path("open-fds.txt");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    int fileFd = ::open(drive.Path("held.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fileFd, 3);
    int highFd = ::dup2(fileFd, 250);
    ASSERT_EQ(highFd, 250);
    std::vector<int> fds = {2, pipeFds[0], pipeFds[1], fileFd, highFd};
    // Each descriptor still open in the shell is appended to the file, one a line.
    std::vector<std::string> args = {
        "sh", "-c",
        "for n in \"$@\"; do if [ -e /proc/$$/fd/$n ]; then echo $n >> \"$0\"; fi; done; "
        "echo end >> \"$0\"",
        out};
    for (int fd : fds) args.push_back(std::to_string(fd));
    for (bool wait : {true, false}) {
        SCOPED_TRACE(wait);
        int code = -1;
        ASSERT_EQ(kvt::SpawnProgram(args, wait, &code), 0);
        if (wait) {
            EXPECT_EQ(code, 0);
        }
        for (int i = 0; i < 1000 && kvt_test::ReadFileBytes(out).find("end") == std::string::npos;
             ++i) {
            ::usleep(10000);
        }
        EXPECT_EQ(kvt_test::ReadFileBytes(out), "2\nend\n");
        ::unlink(out.c_str());
    }
    // The parent's own descriptors are untouched.
    EXPECT_EQ(::write(pipeFds[1], "x", 1), 1);
    char c = 0;
    EXPECT_EQ(::read(pipeFds[0], &c, 1), 1);
    for (int fd : {pipeFds[0], pipeFds[1], fileFd, highFd}) ::close(fd);
}

// A program that something else reaps (here: SIGCHLD ignored, so the system
// reaps every child itself) has started, but no exit code can be read.
TEST(Spawn, WaitThatCannotReadTheExitCodeHasItsOwnResult) {
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &old), 0);
    int code = 77;
    int waited = kvt::SpawnProgram({"sh", "-c", "exit 3"}, true, &code);
    int notWaited = kvt::SpawnProgram({"true"}, false);
    int missing = kvt::SpawnProgram({"no-such-program-kvt"}, true, &code);
    ::sigaction(SIGCHLD, &old, nullptr);
    EXPECT_EQ(waited, kvt::kSpawnWaitFailed);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(notWaited, 0);
    EXPECT_EQ(missing, ENOENT);  // a start failure stays one
}

}  // namespace
