// The About dialog's layout, help button and demo restart.
#include "Quandrel/AboutDlg.h"

#include "Core/System/Launch.h"
#include "Core/Text/Txt.h"
#include "Core/Text/UrlText.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/DemoRestart.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioManagerApp.h"

const SDialogTemplate &CAboutDlg::Template() {
    using K = EDialogControl;
    // Built on the first call and kept, so the returned reference stays valid.
    static const SDialogTemplate s_template{
        230,
        94,
        "About Tessaly",
        {
            {-1, K::kIcon, "", 10, 10, 21, 20},
            {kIdVersion, K::kLabel, "", 40, 10, 183, 9},
            {-1, K::kLabel, "Live bars of stock, futures and currency positions", 40, 21, 183, 9},
            {kIdHelp, K::kDefaultButton, "Online Help:", 7, 36, 216, 28},
            {kIdStartDemo, K::kButton, "Start &Demo", 7, 72, 60, 14},
            {kIdClose, K::kButton, "Close", 163, 72, 60, 14},
        },
    };
    return s_template;
}

std::string CAboutDlg::GetHelpAddress() {
    std::string program = GetProgramExecutable();
    // The program's own path is the fallback when GetProgramExecutable gives nothing.
    if (program.empty()) program = kvt::GetProgramFilePath();
    const std::string::size_type slash = program.rfind('/');
    const std::string path =
        (slash != std::string::npos ? program.substr(0, slash + 1) : "/") + kHelpPageName;
    std::string url = "file://";
    std::string::size_type start = 1;
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        CTxt part;
        PercentEncode(path.substr(start, end - start).c_str(), part);
        url += "/";
        url += static_cast<const char *>(part);
        start = end + 1;
    }
    return url;
}

// Needs m_pFields to be set, as do the other handlers that touch controls.
int CAboutDlg::OnInitDialog() {
    CTxt version;
    version.Format("%s (%s)", kAppProductTitle, kAppVersion);
    m_pFields->SetText(kIdVersion, static_cast<const char *>(version));
    m_pFields->SetText(kIdHelp, "Online Help:\n" + GetHelpAddress());
    return 1;
}

void CAboutDlg::OnOK() {
    m_pFields->EnableControl(kIdHelp, false);
    OpenInBrowser(GetHelpAddress().c_str(), 0);
    m_pFields->FocusControl(kIdHelp);
    m_pFields->EnableControl(kIdHelp, true);
}

void CAboutDlg::OnCommand(int id) {
    if (id == kIdStartDemo) OnStartDemo();
}

void CAboutDlg::OnStartDemo() {
    // Just ends the modal run; the id given here comes back as its result, which the caller must
    // pass to RunChosenCommand for the restart to happen.
    m_pFields->EndDialog(kIdStartDemo);
}

int CAboutDlg::RunChosenCommand(int result) {
    if (result != kIdStartDemo || m_pPortfolio == nullptr) return 0;
    // The load's message is dropped here, so the caller learns of a failure from the returned
    // number alone.
    CTxt msg;
    return m_pPortfolio->LoadPortfolio(nullptr, msg);
}
