/*
 * Sorts the program's arguments into options and a portfolio path. ReadCommandLine walks argv once
 * and asks IsCommandLineOption about each argument, and also about the next one when an option
 * carries no attached value. Thus "-x5" has the value "5", while in "-i -d" both stand as options
 * without a value.
 */
#include "Quandrel/CommandLine.h"

#include <cstring>

#include "Core/System/Log.h"
#include "Core/System/SysHelpers.h"

int IsCommandLineOption(const char *arg) {
    // The tests run left to right, so arg[1] is read only when arg[0] is not the terminator.
    if (arg == nullptr || arg[0] == '\0' || arg[1] == '\0') return 0;
    if (arg[0] == '-') return 1;
    if (arg[0] == '/') return std::strchr(arg + 1, '/') == nullptr ? 1 : 0;
    return 0;
}

void ReadCommandLine(int argc, const char *const *argv, SStartOptions &opt) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (IsCommandLineOption(arg)) {
            const char letter = arg[1];
            const char *value = arg + 2;
            if (*value == '\0') {
                value = nullptr;
                if (i + 1 < argc && !IsCommandLineOption(argv[i + 1])) value = argv[++i];
            }
            LogTrace("Args", 1, "Opt=%c (%s)", letter, value != nullptr ? value : "(null)");
            if (letter == 'd') opt.iDemo = 1;
            if (letter == 'i') opt.iBrokerMirror = 1;
            continue;
        }
        CTxt path(arg);
        path.Trim(' ');
        path.MakeFn();
        if (IsRegularFile(static_cast<const char *>(path), 0)) opt.sFile = path;
    }
}
