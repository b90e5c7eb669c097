// Test helper: the gtest environment of a test program whose settings file lies in
// the program folder of its ProgramDrive (tests/Support/TempDrive.h).
#pragma once

#include <functional>
#include <string>

namespace kvt_test {

// Registers a global test environment that, before the first test, makes
// ProgramDrive(name), so that the program folder and the settings file
// Path("Prog/" + name + ".ini") are those of the drive, and then calls setUp when
// it is given (for settings that every test of the program relies on). The drive
// lasts until the program ends. Call it once per test program, at namespace scope;
// the result is always true.
bool AddProgramEnvironment(const std::string &name, std::function<void()> setUp = nullptr);

}  // namespace kvt_test
