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

// Marks the program's own code, whose file is the executable.
void ProgramMark() {}

}  // namespace

std::string GetProgramExecutable() {
    return kvt::GetModuleFilePath(reinterpret_cast<const void *>(&ProgramMark));
}

int StartDemoInstance() {
    std::string program = kvt::GetProgramFilePath();
    if (program.empty() || !kvt::IsRegularFile(program))
        program = GetProgramExecutable();
    const std::vector<std::string> args = {program, "-d"};
    return Launcher() ? Launcher()(args) : DefaultLaunch(args);
}

DemoLauncher SetDemoLauncher(DemoLauncher launcher) {
    DemoLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}
