// The desktop program's log sink, bound to the foundation library's log function.
#include "Core/System/Log.h"
#include "Quandrel/AppLogHook.h"

int LogHook(const char *channel, char *text, int level) {
    return AppLogHook(channel, text, level);
}
