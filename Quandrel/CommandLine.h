// The program's command line: options "-d" (demo mode) and "-i" (broker-mirror
// mode), each with an optional value, and portfolio file paths.
#pragma once

#include "Core/Text/Txt.h"

// What the command line asks of the start: demo mode, broker-mirror mode and the
// portfolio file to open (empty when none).
struct SStartOptions {
    int iDemo = 0;
    int iBrokerMirror = 0;
    CTxt sFile;
};

// 1 when arg is an option: it begins with '-', or with '/' and holds no second
// '/' (so "/d" is an option, while an absolute path such as "/home/u/My.quma" is a
// path); a lone "-" or "/" is no option. Else 0.
int IsCommandLineOption(const char *arg);

// Reads argv[1] .. argv[argc - 1] into opt, one argument at a time. An option's
// letter is its second character and its value the rest of the argument; when the
// rest is empty the value is the next argument, which is then consumed, unless it
// is itself an option or there is none (no value). Each option is logged on
// channel "Args", level 1, as "Opt=%c (%s)" (the value "(null)" when there is
// none). Letter 'd' sets iDemo and 'i' sets iBrokerMirror (lower case only); other
// letters and all values are only logged. Any other argument is trimmed of blanks,
// put into '/' form without trailing '/' (CTxt::MakeFn) and, when it names an
// existing regular file (relative names resolve against the working folder),
// becomes sFile; otherwise it is dropped without a message. The last existing file
// counts. REQUIRES: argv holds argc non-null texts.
void ReadCommandLine(int argc, const char *const *argv, SStartOptions &opt);
