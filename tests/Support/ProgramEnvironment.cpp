#include "tests/Support/ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/Support/TempDrive.h"

namespace kvt_test {

namespace {

class CProgramEnvironment : public ::testing::Environment {
  public:
    CProgramEnvironment(std::string name, std::function<void()> setUp)
        : m_sName(std::move(name)), m_fnSetUp(std::move(setUp)) {}

    void SetUp() override {
        // The drive comes first, so that m_fnSetUp already finds the program file path set.
        ProgramDrive(m_sName);
        if (m_fnSetUp) m_fnSetUp();
    }

  private:
    std::string m_sName;
    std::function<void()> m_fnSetUp;
};

}  // namespace

// gtest takes ownership of the environment and deletes it. The bool result lets the initialiser of
// a namespace-scope variable make the call.
bool AddProgramEnvironment(const std::string &name, std::function<void()> setUp) {
    ::testing::AddGlobalTestEnvironment(new CProgramEnvironment(name, std::move(setUp)));
    return true;
}

}  // namespace kvt_test
