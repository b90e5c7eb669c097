// The system's own message box on Windows, the default of ShowMessage there when
// no window toolkit runs.
#pragma once

#include "Platform/MessageBox.h"

namespace kvt {

// Shows request with MessageBoxA (owner request.hOwner) and returns the answer;
// the default answer when the box cannot be shown.
EMsgAnswer ShowSystemMessageBox(const MsgRequest &request);

}  // namespace kvt
