// CWxApp: the wxWidgets application object that the program's windows and the
// window tests run in, and the set-up every wx process makes once.
#pragma once

#include <wx/app.h>

namespace kvt {

// The set-up after the toolkit has started: puts LC_NUMERIC back to "C" (GTK takes
// the locale from the environment) and installs the wx platform (InstallWxPlatform),
// the screen surface, the theme's system colours and pop-up menus. REQUIRES: on the user-interface thread, after GTK is
// initialised. Calling it again only resets LC_NUMERIC.
void PrepareWxProcess();

// The application object. A program derives from it and calls CWxApp::OnInit first
// in its own OnInit; GTK is initialised by wx before OnInit runs.
class CWxApp : public wxApp {
  public:
    // wxApp::OnInit (command line), then PrepareWxProcess. False stops the program.
    bool OnInit() override;
};

}  // namespace kvt
