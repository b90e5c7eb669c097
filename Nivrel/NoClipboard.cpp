// The clipboard of the library: a library loaded into a trading platform has no
// window of its own, so it has no clipboard to read (the foundation sources built
// into it refer to one).
#include "Platform/Clipboard.h"

namespace kvt {

int ReadClipboardText(std::string *text) {
    if (text != nullptr) text->clear();
    return -1;
}

}  // namespace kvt
