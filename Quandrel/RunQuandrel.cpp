#include "Quandrel/RunQuandrel.h"

#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "Platform/ProgramPath.h"
#include "Platform/Wx/WxApp.h"
#include "Quandrel/WxPortfolioManagerApp.h"

namespace {

// The toolkit's application object. The program reads its own command line, so
// the toolkit's parser (which knows no "-d" or "-i") is left out.
class CQuandrelWxApp : public wxApp {
  public:
    bool OnInit() override {
        kvt::PrepareWxProcess();
        return true;
    }
};

}  // namespace

int RunQuandrel(int argc, char **argv, std::function<void(CLivePortfolioFrame &)> fnShown) {
    const std::string program = kvt::GetProgramFilePath();
    const std::string note = CPortfolioManagerApp::PlaceSettingsFile(program);
    wxApp::SetInstance(new CQuandrelWxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "Quandrel: the window system cannot be reached (is DISPLAY set?)\n");
        return kNoDisplayExitCode;
    }
    int code = 0;
    {
        CWxPortfolioManagerApp app(std::move(fnShown));
        app.SetProgramPath(program);
        app.SetStartNote(note);
        app.InitInstance(argc, argv);
        code = app.ExitInstance();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return code;
}
