// RunQuandrel: the whole life of the desktop program: the toolkit's start, the
// application object's start-up, the main dialog's run and the shutdown.
#pragma once

#include <functional>

class CLivePortfolioFrame;

// Exit code when the toolkit cannot start (no display).
constexpr int kNoDisplayExitCode = 1;

// Starts the toolkit with argc and argv (it takes its own options out), runs the
// application object's start-up and the main dialog, then its shutdown. Result:
// the program's exit code: with Portfolio/FastExit YES the process ends inside
// with exit code 3 and the call never returns; else the code the dialog ended
// with; kNoDisplayExitCode (and a line on stderr) when the toolkit cannot start.
// fnShown: see CWxPortfolioManagerApp.
int RunQuandrel(int argc, char **argv, std::function<void(CLivePortfolioFrame &)> fnShown = nullptr);
