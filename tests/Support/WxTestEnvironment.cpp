#include "tests/Support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include "Platform/Wx/WxApp.h"

namespace kvt_test {

namespace {

bool s_bRunning = false;

class CWxTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static char s_name[] = "kvt-test";
        static char *s_argv[] = {s_name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new kvt::CWxApp);
        if (!wxEntryStart(argc, s_argv)) {
            GTEST_SKIP() << "no display for wx (run under xvfb-run)";
        }
        if (!wxTheApp->CallOnInit()) {
            wxEntryCleanup();
            GTEST_SKIP() << "the wx application did not start";
        }
        s_bRunning = true;
    }

    void TearDown() override {
        if (!s_bRunning) return;
        wxTheApp->OnExit();
        wxEntryCleanup();
        s_bRunning = false;
    }
};

::testing::Environment *const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new CWxTestEnvironment);

}  // namespace

bool WxRunning() { return s_bRunning; }

}  // namespace kvt_test
