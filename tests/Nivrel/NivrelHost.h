// Test helpers that play the trading platform: the library loaded and its exports
// resolved by name (Platform/SharedLibrary.h), and a fixture that runs a test inside a copy of
// the test program placed where a test wants the host executable to be (the
// library takes its settings file from the host's folder and name).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Nivrel/Exports.h"
#include "Platform/ProgramPath.h"
#include "Platform/SharedLibrary.h"
#include "Platform/Spawn.h"
#include "tests/Support/TempDrive.h"

namespace kvt_nivrel_test {

constexpr char kLibraryPath[] = KVT_NIVREL_LIBRARY;

// What the C runtime's "%p" writes before the digits of a pointer: "0x" on glibc;
// nothing on Windows, whose runtime writes all the digits of the address.
#ifdef _WIN32
constexpr char kPointerPrefix[] = "";
#else
constexpr char kPointerPrefix[] = "0x";
#endif

// The exports, one X(name) each.
#define KVT_NIVREL_EXPORTS(X)                                                             \
    X(KVT_Zentor)                                                                         \
    X(KVT_ZentorCalc)                                                                     \
    X(KVT_Lumeth)                                                                         \
    X(KVT_TrendReversal)                                                                  \
    X(KVT_TovrikAdd) X(KVT_TovrikCalc) X(KVT_SaveDataToCsv) X(KVT_SaveDataToTxt)          \
        X(KVT_SaveDataToCsv2) X(KVT_LoadCol) X(KVT_QUMA) X(KVT_ReadInt) X(KVT_IfRealtime) \
            X(KVT_F_PrcNorm) X(KVT_TickSound) X(KVT_Speak) X(KVT_OnCreate) X(KVT_OnDestroy)

// True while the library is loaded in this process.
inline bool LibraryIsLoaded() {
    return kvt::IsSharedLibraryLoaded(kLibraryPath);
}

// The library as a strategy host holds it: loaded on construction (RTLD_NOW, so a
// missing symbol fails the load), every export resolved by name, unloaded on
// destruction. Members carry the exports' names: lib.KVT_QUMA("ES", 1.5f).
class CNivrel {
  public:
    CNivrel() { Load(); }
    ~CNivrel() { Unload(); }
    CNivrel(const CNivrel &) = delete;
    CNivrel &operator=(const CNivrel &) = delete;

    // Loads the library and resolves the exports. False (with Error()) when the
    // library cannot be loaded or an export is missing.
    bool Load() {
        Unload();
        m_pHandle = kvt::LoadSharedLibrary(kLibraryPath, &m_sError);
        if (m_pHandle == nullptr) return false;
        m_sError.clear();
#define KVT_NIVREL_RESOLVE(name)                                                         \
    name = reinterpret_cast<decltype(&::name)>(kvt::FindSharedSymbol(m_pHandle, #name)); \
    if (name == nullptr)                                                                 \
        m_sError += std::string(m_sError.empty() ? "" : ", ") + "missing export " #name;
        KVT_NIVREL_EXPORTS(KVT_NIVREL_RESOLVE)
#undef KVT_NIVREL_RESOLVE
        return m_sError.empty();
    }

    // Unloads the library (its static objects are destroyed when this was the last
    // handle).
    void Unload() {
        kvt::FreeSharedLibrary(m_pHandle);
        m_pHandle = nullptr;
#define KVT_NIVREL_CLEAR(name) name = nullptr;
        KVT_NIVREL_EXPORTS(KVT_NIVREL_CLEAR)
#undef KVT_NIVREL_CLEAR
    }

    bool IsLoaded() const {
        return m_pHandle != nullptr && m_sError.empty();
    }
    const std::string &Error() const {
        return m_sError;
    }

#define KVT_NIVREL_MEMBER(name) decltype(&::name) name = nullptr;
    KVT_NIVREL_EXPORTS(KVT_NIVREL_MEMBER)
#undef KVT_NIVREL_MEMBER

  private:
    void *m_pHandle = nullptr;
    std::string m_sError;
};

// A test that runs inside a host: the test process makes a temporary drive C:,
// copies itself to the host path the test names and runs this same test there
// (the drive is passed on through the environment); the copy loads the library.
//
//   TEST_F(CHostTest, Case) {
//       if (!InHost()) { prepare files; ASSERT_EQ(RunHost("Plat/Host"), 0); check files; return; }
//       CNivrel lib; ... calls as a strategy makes them ...
//   }
class CHostTest : public ::testing::Test {
  protected:
    static constexpr const char *kInHostVar = "KVT_NIVREL_IN_HOST";

    // True inside the host copy.
    static bool InHost() { return std::getenv(kInHostVar) != nullptr; }

    void SetUp() override {
        if (!InHost()) m_pDrive = std::make_unique<kvt_test::TempDrive>();
    }

    // The folder drive C: maps to, in the test process and in its host.
    std::string Root() const {
        if (m_pDrive) return m_pDrive->Root();
        const char *root = std::getenv("KVT_DRIVE_C");
        return root != nullptr ? root : "";
    }
    std::string Path(const std::string &rel) const { return Root() + "/" + rel; }

    // Runs this test in a copy of the test program at Path(hostRel). Result: the
    // copy's exit code (0 when the test passed there), -1 when it cannot be run.
    int RunHost(const std::string &hostRel = "Platform/Host") {
        const std::string host = Path(hostRel);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
        const std::string self = kvt::GetProgramFilePath();
        std::filesystem::create_hard_link(self, host, ec);
        if (ec) {
            ec.clear();
            std::filesystem::copy_file(self, host, ec);
            if (ec) return -1;
        }
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter =
            std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
        setenv(kInHostVar, "1", 1);
        int code = -1;
        const int err = kvt::SpawnProgram({host, filter}, true, &code);
        unsetenv(kInHostVar);
        return err == 0 ? code : -1;
    }

    // RunHost that expects the test to pass in the host. True in the test process
    // (the caller returns), false inside the host (the caller goes on).
    bool RunInHost(const std::string &hostRel = "Platform/Host") {
        if (InHost()) return false;
        EXPECT_EQ(RunHost(hostRel), 0) << "the test failed inside the host " << hostRel;
        return true;
    }

    // The text of the day's log file of the library (the one folder under
    // "C:/Database/DALMO/logs"); empty when there is none.
    std::string LogText() const {
        std::error_code ec;
        const std::filesystem::path logs = Path("Database/DALMO/logs");
        for (const auto &entry : std::filesystem::directory_iterator(logs, ec)) {
            return kvt_test::ReadFileBytes((entry.path() / "KVT_F1.log").string());
        }
        return std::string();
    }

    // The lines of LogText() that contain part.
    std::vector<std::string> LogLinesWith(const std::string &part) const {
        std::vector<std::string> found;
        for (const std::string &line : Lines(LogText())) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // text split at every CR LF (a last part without CR LF is kept too).
    static std::vector<std::string> Lines(const std::string &text) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    std::unique_ptr<kvt_test::TempDrive> m_pDrive;
};

}  // namespace kvt_nivrel_test
