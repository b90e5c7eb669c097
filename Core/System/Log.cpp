#include "Core/System/Log.h"

#include <cstdarg>
#include <cstdio>

#include "Core/System/LogWriter.h"
#include "Platform/MessageBox.h"

namespace {

constexpr int kBufferSize = kLogMessageLimit + 1;

// Formats into buf (kBufferSize bytes). A message that does not fit is cut to its
// first kLogMessageLimit characters and shown in an error box titled overrunTitle.
// Returns the length of the text in buf (0 also for a formatting error).
int FormatMessageText(char *buf, const char *overrunTitle, const char *format, va_list args) {
    buf[0] = '\0';
    if (format == nullptr) return 0;
    int n = std::vsnprintf(buf, kBufferSize, format, args);
    if (n < 0) {
        buf[0] = '\0';
        return 0;
    }
    if (n >= kBufferSize) {
        kvt::MsgRequest request;
        request.sText = buf;
        request.sCaption = overrunTitle;
        request.eIcon = kvt::EMsgIcon::kError;
        kvt::ShowMessage(request);
        return kLogMessageLimit;
    }
    return n;
}

}  // namespace

int LogTrace(const char *channel, int level, const char *format, ...) {
    char buf[kBufferSize];
    va_list args;
    va_start(args, format);
    int n = FormatMessageText(buf, "LOGTRACE Buffer overrun!", format, args);
    va_end(args);
    if (n == 0) return 0;
    int result = LogHook(channel, buf, level);
    if (result >= 0) return result;
    if (LogFileIsOpen()) return LogWrite(channel, buf, level);
    return 0;
}

void LogBox(const char *title, const char *format, ...) {
    char buf[kBufferSize];
    va_list args;
    va_start(args, format);
    int n = FormatMessageText(buf, "LOGBOX Buffer overrun!", format, args);
    va_end(args);
    if (n == 0) return;
    if (title == nullptr) title = "";
    LogTrace("MessageBox", 0, "%s: %s", title, buf);
    kvt::MsgRequest request;
    request.sText = buf;
    request.sCaption = title;
    kvt::ShowMessage(request);
}
