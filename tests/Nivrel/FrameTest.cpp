// The library's frame as a host meets it: the settings file found beside the host
// program, the library's own log with its switches, the state that lives from load
// to unload, and calls from several platform threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Core/Quotes/Multiplier.h"
#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

// A symbol the quote check refuses, so that the call logs one line.
constexpr char kRefused[] = "A/B";
constexpr char kRefusedText[] = "Invalid character '/' in Symbol: A/B";

// Makes the library log: one refused quote (its reason) and, after it, a refused
// symbol with a line break in it.
void LogTwoLines(CNivrel &lib) {
    EXPECT_EQ(lib.KVT_QUMA(kRefused, 1.0f), -1);
    EXPECT_EQ(lib.KVT_QUMA("X\r\nY", 1.0f), -1);
}

class NivrelFrame : public CHostTest {
  protected:
    std::string Ini(const std::string &rel) const { return kvt_test::ReadFileBytes(Path(rel)); }
};

TEST_F(NivrelFrame, LogLinesCarryChannelTimeAndLevelButNoDate) {
    if (!InHost()) {
        ASSERT_EQ(RunHost("Platform/Host"), 0);
        const std::vector<std::string> lines = Lines(LogText());
        ASSERT_EQ(lines.size(), 3u) << LogText();
        const std::string time = "[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}";
        EXPECT_TRUE(std::regex_match(
            lines[0], std::regex("INIT            \\|" + time +
                                 " \\|====== Opening C:/Database/DALMO/logs/[0-9]{8}/KVT_F1\\.log "
                                 "======")))
            << lines[0];
        EXPECT_TRUE(std::regex_match(
            lines[1], std::regex("QUMA            \\|" + time + "a\\|" + kRefusedText)))
            << lines[1];
        // The CR LF inside the message became "++".
        EXPECT_TRUE(std::regex_match(lines[2],
                                     std::regex("QUMA            \\|" + time +
                                                "a\\|Invalid character 0x0D in Symbol: X\\+\\+Y")))
            << lines[2];
        // The log's folder is named by the day; the switches were written back to the
        // host's settings file beside it.
        const std::string ini = Ini("Platform/Host.ini");
        EXPECT_NE(ini.find("[RELEASE]\r\nWriteLog=YES\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("LogFileAppend=YES\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("LogShowTime=YES\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("LogFileFlushOnEach=NO\r\n"), std::string::npos) << ini;
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // Loading reads no setting and opens no file.
    EXPECT_FALSE(std::filesystem::exists(Path("Platform/Host.ini")));
    EXPECT_FALSE(std::filesystem::exists(Path("Database/DALMO")));
    LogTwoLines(lib);
}

TEST_F(NivrelFrame, AMessageOfTenThousandCharactersIsNotWritten) {
    // "Invalid character '=' in Multiplier Key: " and the key: 9999 and 10000
    // characters (a symbol is cut short by the length limit of the symbol check).
    const std::string fits = std::string(9957, 'A') + "=";
    const std::string tooLong = std::string(9958, 'B') + "=";
    if (!InHost()) {
        ASSERT_EQ(RunHost(), 0);
        const std::vector<std::string> lines = Lines(LogText());
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].substr(lines[1].find('|', 17) + 1),
                  "Invalid character '=' in Multiplier Key: " + fits);
        EXPECT_EQ(lines[2].substr(lines[2].find('|', 17) + 1), kRefusedText);
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    EXPECT_EQ(lib.KVT_QUMA(("*" + fits).c_str(), 2.0f), -1);
    EXPECT_EQ(lib.KVT_QUMA(("*" + tooLong).c_str(), 2.0f), -1);
    EXPECT_EQ(lib.KVT_QUMA(kRefused, 1.0f), -1);
}

// The host's settings file and the library's boolean rule: where the file is
// found for a host in a Debug or Release folder, and what the switches do.
struct SettingsCase {
    const char *sName;
    const char *sHost;      // the host executable, relative to drive C:
    const char *sIni;       // its settings file
    const char *sSettings;  // the settings file's content before the run
    const char *sOldLog;    // the day's log before the run ("" none)
    bool bLogWritten;       // the run wrote the log
    const char *sLogHas;    // a text the log holds afterwards
    const char *sIniHas;    // a text the settings file holds afterwards
};

void PrintTo(const SettingsCase &c, std::ostream *os) {
    *os << c.sName;
}

const SettingsCase kSettingsCases[] = {
    {"WriteLogNo", "Plat/Host", "Plat/Host.ini", "[RELEASE]\r\nWriteLog=NO\r\n", "", false, "",
     "WriteLog=NO\r\n"},
    {"WriteLogTrueReadsNo", "Plat/Host", "Plat/Host.ini", "[RELEASE]\r\nWriteLog=TRUE\r\n", "",
     false, "", "WriteLog=NO\r\n"},
    {"WriteLogLowerCaseYes", "Plat/Host", "Plat/Host.ini", "[RELEASE]\r\nWriteLog=yes\r\n", "",
     true, kRefusedText, "WriteLog=yes\r\n"},
    {"ReleaseFolderAndName", "Plat/Release/HostRelease", "Plat/Host.ini",
     "[RELEASE]\r\nWriteLog=NO\r\n", "", false, "", "WriteLog=NO\r\n"},
    {"DebugFolderAnyCase", "Plat/DEBUG/HostDebug", "Plat/Host.ini", "[RELEASE]\r\nWriteLog=NO\r\n",
     "", false, "", "WriteLog=NO\r\n"},
    {"ShowTimeNo", "Plat/Host", "Plat/Host.ini", "[SYS]\r\nLogShowTime=no\r\n", "", true,
     "\r\nQUMA            |Invalid character '/' in Symbol: A/B\r\n", "LogShowTime=no\r\n"},
    {"AppendKeepsOldLines", "Plat/Host", "Plat/Host.ini", "", "old line\r\n", true,
     "old line\r\nINIT            |", "LogFileAppend=YES\r\n"},
    {"AppendNoEmptiesTheLog", "Plat/Host", "Plat/Host.ini", "[SYS]\r\nLogFileAppend=NO\r\n",
     "old line\r\n", true, kRefusedText, "LogFileAppend=NO\r\n"},
};

class NivrelSettings : public CHostTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(NivrelSettings, HostSettingsSteerTheLog) {
    const SettingsCase &c = GetParam();
    if (!InHost()) {
        if (*c.sSettings != '\0') {
            ASSERT_TRUE(kvt_test::WriteFileBytes(Path(c.sIni), c.sSettings));
        }
        if (*c.sOldLog != '\0') {
            // The day's folder as the library names it, from the local date.
            const std::time_t now = std::time(nullptr);
            char day[16];
            std::strftime(day, sizeof(day), "%Y%m%d", std::localtime(&now));
            ASSERT_TRUE(kvt_test::WriteFileBytes(
                Path(std::string("Database/DALMO/logs/") + day + "/KVT_F1.log"), c.sOldLog));
        }
        ASSERT_EQ(RunHost(c.sHost), 0);
        const std::string log = LogText();
        if (c.bLogWritten) {
            EXPECT_NE(log.find(c.sLogHas), std::string::npos) << log;
            EXPECT_EQ(log.find("old line") != std::string::npos,
                      std::string(c.sLogHas).find("old line") != std::string::npos)
                << log;
        } else {
            EXPECT_FALSE(std::filesystem::exists(Path("Database/DALMO"))) << log;
        }
        const std::string ini = kvt_test::ReadFileBytes(Path(c.sIni));
        EXPECT_NE(ini.find(c.sIniHas), std::string::npos) << c.sIni << ":\n" << ini;
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    LogTwoLines(lib);
}

INSTANTIATE_TEST_SUITE_P(Cases, NivrelSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<SettingsCase> &info) {
                             return std::string(info.param.sName);
                         });

TEST_F(NivrelFrame, UnloadEndsTheProcessWideStateAndALoadStartsItAgain) {
    if (!InHost()) {
        ASSERT_EQ(RunHost(), 0);
        const std::vector<std::string> lines = Lines(LogText());
        ASSERT_EQ(lines.size(), 4u) << LogText();
        EXPECT_NE(lines[0].find("====== Opening "), std::string::npos);
        EXPECT_NE(lines[1].find(kRefusedText), std::string::npos);
        EXPECT_NE(lines[2].find("====== Opening "), std::string::npos);
        EXPECT_NE(lines[3].find(kRefusedText), std::string::npos);
        return;
    }
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        EXPECT_EQ(lib.KVT_IfRealtime(5, -1), 5);
        EXPECT_EQ(lib.KVT_QUMA(kRefused, 1.0f), -1);
        EXPECT_EQ(lib.KVT_QUMA(kRefused, 1.0f), -1);  // the same reason: not logged again
    }
    ASSERT_FALSE(kvt_nivrel_test::LibraryIsLoaded()) << "the library stayed in memory";
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // A fresh latch, and a log that opens again on its first line.
    EXPECT_EQ(lib.KVT_IfRealtime(9, 3600), -1);
    EXPECT_EQ(lib.KVT_QUMA(kRefused, 1.0f), -1);
}

TEST_F(NivrelFrame, ExportsServeSeveralPlatformThreadsAtOnce) {
    if (!InHost()) {
        ASSERT_EQ(RunHost(), 0);
        // Every log line is whole: channel column, time column, one refusal text.
        const std::vector<std::string> lines = Lines(LogText());
        ASSERT_GE(lines.size(), 2u);
        const std::regex line(
            "(INIT            \\|[0-9:.]{12} \\|====== Opening .*======)|"
            "(QUMA            \\|[0-9:.]{12}a\\|Invalid character '/' in Symbol: T[0-9]/X)");
        for (const std::string &l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    constexpr int kThreads = 8;
    constexpr int kBars = 300;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&lib, &failures, t] {
            const std::string own = "T" + std::to_string(t);
            const std::string refused = own + "/X";
            const std::string root = "*R" + std::to_string(t) + "Z5";
            for (int bar = 1; bar <= kBars; ++bar) {
                const float price = 100.0f + static_cast<float>(bar);
                if (lib.KVT_QUMA(own.c_str(), price) != 11) ++failures;  // "101.0000T\r\n"
                if (lib.KVT_QUMA("SHARED", price) != 12) ++failures;     // five decimals
                if (lib.KVT_QUMA(root.c_str(), static_cast<float>(t + 2)) != 0) ++failures;
                if (bar % 50 == 0 && lib.KVT_QUMA(refused.c_str(), price) != -1) ++failures;
                int o = bar, h = bar, l = bar, c = bar, v = bar;
                lib.KVT_F_PrcNorm(2.0f, &o, &h, &l, &c, &v);
                if (o != 2 * bar || v != 2 * bar) ++failures;
                if (lib.KVT_IfRealtime(bar, -1) <= 0) ++failures;
            }
        });
    }
    for (std::thread &th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);

    // Each thread's last price, the shared file whole, every multiplier kept.
    for (int t = 0; t < kThreads; ++t) {
        SQuote quote;
        CTxt msg;
        ASSERT_EQ(ReadQuote(nullptr, ("T" + std::to_string(t)).c_str(), &quote, msg),
                  kQuoteAccepted);
        EXPECT_EQ(quote.dPrice, 100.0 + kBars);
        EXPECT_EQ(ReadMultiplier(("R" + std::to_string(t) + "H6").c_str()), t + 2.0);
    }
    SQuote shared;
    CTxt msg;
    ASSERT_EQ(ReadQuote(nullptr, "SHARED", &shared, msg), kQuoteAccepted);
    EXPECT_EQ(shared.iSource, kQuoteTradeStation);
    // One bar was latched for all threads.
    const int latched = lib.KVT_IfRealtime(0, 0);
    EXPECT_GE(latched, 1);
    EXPECT_LE(latched, kBars);
}

}  // namespace
