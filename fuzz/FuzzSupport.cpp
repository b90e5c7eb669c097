/*
 * Gives a fuzzing process its own randomly named temporary folder and points drive C:, the
 * registry file and the program path into it, while the clock and the message boxes get fixed
 * answers. The folder's path is the state the functions share: Setup stores it and the file
 * helpers resolve their relative names against it, so Setup must run before them.
 */
#include "fuzz/FuzzSupport.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "Platform/Clock.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"

namespace fs = std::filesystem;

// The deliverables' log hook: the fuzz targets keep no log.
int LogHook(const char *, char *, int) {
    return 0;
}

namespace kvt_fuzz {

namespace {

// Empty until Setup has made the folder, which is also how a repeated call is recognised.
std::string g_sRoot;

void RemoveRoot() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during exit.
    if (!g_sRoot.empty()) fs::remove_all(g_sRoot, ec);
}

}  // namespace

void Setup() {
    if (!g_sRoot.empty()) return;
    std::random_device rd;
    fs::path root = fs::temp_directory_path() / ("kvt-fuzz-" + std::to_string(rd()));
    fs::create_directories(root / "Prog");
    g_sRoot = root.string();
    // g_sRoot was constructed before this registration, so it is destroyed only after RemoveRoot
    // has run.
    std::atexit(RemoveRoot);
    setenv("KVT_DRIVE_C", g_sRoot.c_str(), 1);
    setenv("KVT_REGISTRY", (g_sRoot + "/registry.ini").c_str(), 1);
    setenv("TZ", "America/New_York", 1);
    tzset();
    kvt::SetProgramFilePath(g_sRoot + "/Prog/fuzz");
    kvt::SetFixedClock(kvt::Clock::from_time_t(1173103629));
    kvt::SetMessageSink([](const kvt::MsgRequest &r) { return r.eDefault; });
}

const std::string &DriveRoot() {
    return g_sRoot;
}

std::string InputText(const std::uint8_t *data, std::size_t size) {
    return std::string(reinterpret_cast<const char *>(data), size);
}

std::string WriteInputFile(const std::string &rel, const std::uint8_t *data, std::size_t size) {
    fs::path path = fs::path(g_sRoot) / rel;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    // The stream closes on return, so the caller opens a complete file.
    return "C:/" + rel;
}

void RemoveFromDrive(const std::string &rel) {
    std::error_code ec;
    fs::remove_all(fs::path(g_sRoot) / rel, ec);
}

}  // namespace kvt_fuzz
