// The loaded library of the benchmarks that play the trading platform: loaded once
// per benchmark program with its log switched off in the program's settings file,
// writing under a temporary drive C:.
#pragma once

#include "Platform/ProgramPath.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace kvt_bench {

struct SNivrelBenchHost {
    kvt_test::TempDrive drive;
    bool bIni;
    kvt_nivrel_test::CNivrel lib;
    SNivrelBenchHost() : bIni(WriteIni()), lib() {}
    static bool WriteIni() {
        return kvt_test::WriteFileBytes(kvt::GetProgramFilePath() + ".ini",
                                        "[RELEASE]\r\nWriteLog=NO\r\n");
    }
};

// The host of the program, made on the first call.
inline SNivrelBenchHost &NivrelBenchHost() {
    static SNivrelBenchHost s_host;
    return s_host;
}

}  // namespace kvt_bench
