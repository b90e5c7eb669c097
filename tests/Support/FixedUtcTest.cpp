/*
 * Puts process-wide zone, clock and log state in place around each test; an overriding subclass
 * must call these versions.
 */
#include "tests/Support/FixedUtcTest.h"

#include "Platform/Clock.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace kvt_test {

void CFixedUtcTest::SetUp() {
    SetZone("UTC");
    FixUtc(2007, 3, 5, 14, 7, 9, m_iMs);
    ClearLoggedLines();
}

void CFixedUtcTest::TearDown() {
    kvt::ClearFixedClock();
    SetZone("UTC");
}

}  // namespace kvt_test
