// Test helpers: a fresh temporary folder that stands in for drive C: (and for the
// program folder), removed again when the test ends; whole-file reads and writes.
#pragma once

#include <string>

namespace kvt_test {

// Makes a new folder under $TMPDIR, points KVT_DRIVE_C at it and restores the
// previous value on destruction, removing the folder with all it holds.
class TempDrive {
  public:
    TempDrive();
    ~TempDrive();
    TempDrive(const TempDrive &) = delete;
    TempDrive &operator=(const TempDrive &) = delete;

    // The folder that "C:" maps to, without a trailing '/'.
    const std::string &Root() const { return m_sRoot; }

    // Root() + "/" + rel.
    std::string Path(const std::string &rel) const { return m_sRoot + "/" + rel; }

  private:
    std::string m_sRoot;
    std::string m_sOldDrive;
    bool m_bHadOldDrive = false;
};

// The drive of the whole test program, made on the first call: its folder "Prog"
// is the program folder, as the program file path is set to Path("Prog/" + name)
// (kvt::SetProgramFilePath), so the settings file is Path("Prog/" + name + ".ini").
// The process keeps its settings file path from its first use, so this one drive
// serves every test of the program and lasts until the program ends.
// REQUIRES: the same name on every call.
const TempDrive &ProgramDrive(const std::string &name);

// Whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string &path);

// Writes bytes to path, making missing folders; false on failure.
bool WriteFileBytes(const std::string &path, const std::string &bytes);

}  // namespace kvt_test
