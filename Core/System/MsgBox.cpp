#include "Core/System/MsgBox.h"

#include "Platform/MessageBox.h"

int ShowMsg(const char *text, int kind, kvt::WindowHandle owner) {
    kvt::MsgRequest request;
    request.sText = text != nullptr ? text : "";
    request.sCaption = kvt::GetWindowTitle(owner);
    request.hOwner = owner;
    request.bTopmost = true;
    switch (kind) {
        case 2:
            request.eIcon = kvt::EMsgIcon::kError;
            break;
        case 3:
        case 4:
            request.eButtons = kvt::EMsgButtons::kYesNo;
            request.eIcon = kvt::EMsgIcon::kQuestion;
            request.eDefault = kind == 3 ? kvt::EMsgAnswer::kNo : kvt::EMsgAnswer::kYes;
            break;
        default:
            break;
    }
    kvt::EMsgAnswer answer = kvt::ShowMessage(request);
    if (request.eButtons == kvt::EMsgButtons::kOk) return 0;
    return answer == kvt::EMsgAnswer::kYes ? IDYES : IDNO;
}
