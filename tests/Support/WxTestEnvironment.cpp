#include "tests/Support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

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
        // A fatal failure here stops the program before its first test, so that a
        // missing display never passes for a passed window test.
        if (!wxEntryStart(argc, s_argv)) {
            GTEST_FAIL() << "no display for wx (run the tests with scripts/run-tests or under xvfb-run)";
        }
        if (!wxTheApp->CallOnInit()) {
            wxEntryCleanup();
            GTEST_FAIL() << "the wx application did not start";
        }
        // Toolkit errors go to stderr: a message dialog would wait for a click.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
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
