// The program's second instance in demo mode.
#include "Quandrel/DemoRestart.h"

#include "Core/System/Launch.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"

namespace {

DemoLauncher &Launcher() {
    static DemoLauncher s_launcher;
    return s_launcher;
}

int DefaultLaunch(const std::vector<std::string> &args) {
    std::string shown;
    for (const std::string &arg : args) shown += (shown.empty() ? "" : " ") + arg;
    const int result = StartProgram(args, shown.c_str(), false, 1);
    return result >= 0 ? 0 : result;
}

std::string FileName(const std::string &path) {
    const std::string::size_type slash = path.rfind('/');
    return slash != std::string::npos ? path.substr(slash + 1) : path;
}

// Marks the program's own code, whose file is the executable.
void ProgramMark() {}

}  // namespace

std::string GetProgramExecutable() {
    return kvt::GetModuleFilePath(reinterpret_cast<const void *>(&ProgramMark));
}

int StartDemoInstance() {
    std::string program = kvt::GetProgramFilePath();
    if (!kvt::IsRegularFile(program)) {
        // The settings moved the program's name to another folder: the executable
        // of that name is the program.
        const std::string exe = GetProgramExecutable();
        if (FileName(exe) == FileName(program)) program = exe;
    }
    const std::vector<std::string> args = {program, "-d"};
    return Launcher() ? Launcher()(args) : DefaultLaunch(args);
}

DemoLauncher SetDemoLauncher(DemoLauncher launcher) {
    DemoLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}
