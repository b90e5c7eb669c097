#include "Platform/Win32/SystemMessageBox.h"

#include <windows.h>

namespace kvt {

EMsgAnswer ShowSystemMessageBox(const MsgRequest &request) {
    UINT flags = request.eButtons == EMsgButtons::kYesNo ? MB_YESNO : MB_OK;
    flags |= request.eIcon == EMsgIcon::kError      ? MB_ICONERROR
             : request.eIcon == EMsgIcon::kQuestion ? MB_ICONQUESTION
                                                    : MB_ICONINFORMATION;
    if (request.eButtons == EMsgButtons::kYesNo && request.eDefault == EMsgAnswer::kNo) {
        flags |= MB_DEFBUTTON2;
    }
    if (request.bTopmost) flags |= MB_TOPMOST;
    const int answer = MessageBoxA(static_cast<HWND>(request.hOwner), request.sText.c_str(),
                                   request.sCaption.c_str(), flags);
    if (answer == IDYES) return EMsgAnswer::kYes;
    if (answer == IDNO) return EMsgAnswer::kNo;
    if (answer == IDOK) return EMsgAnswer::kOk;
    return request.eButtons == EMsgButtons::kOk ? EMsgAnswer::kOk : request.eDefault;
}

}  // namespace kvt
