/*
 * Maps a letter to one window operation and gives back either a 0 or 1 result, the letter itself
 * or the earlier style bits.
 */
#include "Core/System/CtrlState.h"

#include "Platform/WindowState.h"

int SetCtrlState(kvt::WindowHandle window, char letter, int value) {
    switch (letter) {
        case 'D':
            // The call takes an enable flag, so the test is inverted: only 1 disables, while 0 or
            // 2 enables.
            return kvt::EnableWindowState(window, value != 1) ? 1 : 0;
        case 'L':
            return kvt::SetEditTextLimit(window, value) ? 1 : 0;
        case 'R':
            return kvt::SetEditReadOnly(window, value != 0) ? 1 : 0;
        case 'S':
            kvt::ShowWindowState(window, value);
            return letter;
        case 'T':
            kvt::RaiseWindow(window);
            return letter;
        case 'V': {
            // The style bits are read before the change, otherwise the result would describe the
            // new state.
            int previous = kvt::WindowStyleBits(window);
            kvt::ShowWindowState(window, value == 1 ? 5 : 0);
            return previous;
        }
        default:
            return kvt::WindowStyleBits(window);
    }
}
