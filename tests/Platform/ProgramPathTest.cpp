// Tests of the program's own file: the executable found from an address in it,
// also when the program was started by a relative name and has since left that
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/ProgramPath.h"
#include "Platform/Spawn.h"

namespace {

namespace fs = std::filesystem;

constexpr char kChildVar[] = "KVT_PROGRAM_PATH_CHILD";

void Marker() {}

std::string ExecutableFile() {
    return fs::read_symlink("/proc/self/exe").string();
}

// Run in the child: leaves its folder and writes what it finds to the file the
// variable names.
TEST(ProgramPath, ChildReportsItsModule) {
    const char *out = std::getenv(kChildVar);
    if (out == nullptr)
        GTEST_SKIP() << "runs as the child of ModuleOfTheExecutableAfterAChangeOfFolder";
    ASSERT_EQ(chdir("/"), 0);
    std::ofstream(out) << kvt::GetModuleFilePath(reinterpret_cast<const void *>(&Marker));
}

TEST(ProgramPath, ModuleOfTheExecutableAfterAChangeOfFolder) {
    if (std::getenv(kChildVar) != nullptr) GTEST_SKIP();
    EXPECT_EQ(kvt::GetModuleFilePath(reinterpret_cast<const void *>(&Marker)), ExecutableFile());

    const fs::path exe = ExecutableFile();
    const fs::path out =
        fs::temp_directory_path() / ("kvt-program-path-" + std::to_string(getpid()));
    const fs::path before = fs::current_path();
    fs::current_path(exe.parent_path().parent_path());
    setenv(kChildVar, out.c_str(), 1);
    int code = -1;
    const int err = kvt::SpawnProgram({(exe.parent_path().filename() / exe.filename()).string(),
                                       "--gtest_filter=ProgramPath.ChildReportsItsModule"},
                                      true, &code);
    unsetenv(kChildVar);
    fs::current_path(before);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(code, 0);
    std::ifstream in(out);
    std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    EXPECT_EQ(seen, exe.string());

    // An address in no loaded file.
    EXPECT_EQ(kvt::GetModuleFilePath(reinterpret_cast<const void *>(16)), "");
}

}  // namespace
