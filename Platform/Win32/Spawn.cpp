// Starting a program on Windows: CreateProcessA with a command line quoted as the
// C runtime splits it again, never through the command shell.
#include "Platform/Spawn.h"

#include <windows.h>

#include <cerrno>

namespace kvt {

namespace {

// arg quoted for CommandLineToArgv and the C runtime: backslashes doubled only
// before a quote.
void AppendQuoted(const std::string &arg, std::string *line) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        *line += arg;
        return;
    }
    *line += '"';
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        if (c == '"')
            line->append(slashes * 2 + 1, '\\');
        else
            line->append(slashes, '\\');
        slashes = 0;
        *line += c;
    }
    line->append(slashes * 2, '\\');
    *line += '"';
}

}  // namespace

int SpawnProgram(const std::vector<std::string> &arrArgs, bool bWait, int *pExitCode) {
    if (arrArgs.empty()) return EINVAL;
    std::string line;
    for (const std::string &arg : arrArgs) {
        if (!line.empty()) line += ' ';
        AppendQuoted(arg, &line);
    }
    std::string program = arrArgs[0];
    for (char &c : program) {
        if (c == '/') c = '\\';
    }
    const bool bPath = program.find('\\') != std::string::npos;
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(bPath ? program.c_str() : nullptr, &line[0], nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &si, &pi)) {
        DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
    }
    CloseHandle(pi.hThread);
    int result = 0;
    if (bWait) {
        DWORD code = 0;
        if (WaitForSingleObject(pi.hProcess, INFINITE) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(pi.hProcess, &code)) {
            result = kSpawnWaitFailed;
        } else if (pExitCode != nullptr) {
            *pExitCode = static_cast<int>(code);
        }
    }
    CloseHandle(pi.hProcess);
    return result;
}

}  // namespace kvt
