/*
 * Holds a two-state speech object: Initialise moves it to initialised once, and from then on Speak
 * accepts text instead of returning -1.
 */
#include "Nivrel/Voice.h"

#include <cstdint>

#include "Core/Text/StrPrintf.h"
#include "Platform/ComInit.h"
#include "Platform/MessageBox.h"

CVoice::~CVoice() {
    Stop();
    m_iResult = 0;
}

int CVoice::Initialise() {
    if (m_iInit) return 1;
    m_iResult = kvt::InitComForThread();
    const char *failure = m_iResult == kvt::kComUnexpected    ? "UNEXPECTED"
                          : m_iResult == kvt::kComOutOfMemory ? "OUTOFMEMORY"
                          : m_iResult == kvt::kComInvalidArg  ? "INVALIDARG"
                                                              : nullptr;
    // Any result without a name here, other failure codes included, falls through and counts as
    // initialised.
    if (failure != nullptr) {
        kvt::MsgRequest box;
        box.sText = StrPrintf("Cannot initialize OLE (%s,%p) ", failure,
                              reinterpret_cast<void *>(static_cast<std::intptr_t>(m_iResult)));
        box.sCaption = "Voice Initializeion Failure";
        box.eIcon = kvt::EMsgIcon::kError;
        kvt::ShowMessage(box);
        // m_iInit stays 0, so a later call tries the initialisation again.
        return -1;
    }
    m_iInit = 1;
    return 0;
}

int CVoice::Speak(const char *text, int) {
    if (text == nullptr || *text == '\0') return 1;
    return m_iInit ? 0 : -1;
}
