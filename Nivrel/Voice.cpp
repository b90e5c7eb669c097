#include "Nivrel/Voice.h"

CVoice::~CVoice() {
    Stop();
    m_iResult = 0;
}

int CVoice::Initialise() {
    if (m_iInit) return 1;
    m_iResult = 0;
    m_iInit = 1;
    return 0;
}

int CVoice::Speak(const char *text, int) {
    if (text == nullptr || *text == '\0') return 1;
    return m_iInit ? 0 : -1;
}
