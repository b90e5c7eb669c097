/*
 * Makes temporary folders that stand in for drive C: and reads and writes whole files. TempDrive
 * passes its folder on through the KVT_DRIVE_C variable, which belongs to the whole process, so
 * nested drives must end in reverse order.
 */
#include "tests/Support/TempDrive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/ProgramPath.h"

namespace kvt_test {

TempDrive::TempDrive() {
    const char *tmp = std::getenv("TMPDIR");
    std::string base = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    std::string tmpl = base + "/kvt-test-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_sRoot = tmpl;
    if (const char *old = std::getenv("KVT_DRIVE_C")) {
        m_bHadOldDrive = true;
        m_sOldDrive = old;
    }
    setenv("KVT_DRIVE_C", m_sRoot.c_str(), 1);
}

TempDrive::~TempDrive() {
    if (m_bHadOldDrive) {
        setenv("KVT_DRIVE_C", m_sOldDrive.c_str(), 1);
    } else {
        unsetenv("KVT_DRIVE_C");
    }
    std::error_code ec;
    // Gives the owner full rights on the root again, in case a test took them away, since removal
    // needs them. Errors go to ec, so the destructor does not throw.
    std::filesystem::permissions(m_sRoot, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_sRoot, ec);
}

const TempDrive &ProgramDrive(const std::string &name) {
    // Both statics are initialised once, on the first call, the drive before the lambda that uses
    // it.
    static const TempDrive s_drive;
    static const bool s_bReady = [&name] {
        std::filesystem::create_directories(s_drive.Path("Prog"));
        kvt::SetProgramFilePath(s_drive.Path("Prog/" + name));
        return true;
    }();
    (void)s_bReady;
    return s_drive;
}

std::string ReadFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFileBytes(const std::string &path, const std::string &bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Buffered bytes may fail only when flushed; a failed open also gives false here.
    return static_cast<bool>(out.flush());
}

}  // namespace kvt_test
