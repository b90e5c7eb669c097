// Test helper: a gtest fixture for the date-time tests, with the time zone UTC and
// the clock fixed at one known instant.
#pragma once

#include <gtest/gtest.h>

namespace kvt_test {

// A test that runs in the time zone UTC with the clock fixed at 2007-03-05
// 14:07:09 UTC plus the milliseconds given to the constructor, and that starts
// with no logged lines (tests/Support/TestLogHook.h). After the test the clock
// runs free again and the time zone is UTC.
class CFixedUtcTest : public ::testing::Test {
  protected:
    explicit CFixedUtcTest(int ms = 0) : m_iMs(ms) {}
    void SetUp() override;
    void TearDown() override;

  private:
    int m_iMs;
};

}  // namespace kvt_test
