// CVoice: the speech object of the library. It checks its arguments and its
// initialisation; no speech engine is part of the library, so nothing is heard.
#pragma once

// One object per process, used under the library lock.
class CVoice {
  public:
    CVoice() = default;
    // Stops speaking and forgets the last initialisation result.
    ~CVoice();
    CVoice(const CVoice &) = delete;
    CVoice &operator=(const CVoice &) = delete;

    // Result: 1 when already initialised; else the component model is
    // initialised for the calling thread (Platform/ComInit.h): its failures
    // "unexpected", "out of memory" and "invalid argument" show "Cannot initialize
    // OLE (<NAME>,<code>) " in an error box titled "Voice Initializeion Failure"
    // and give -1; any other result makes the object initialised and gives 0.
    int Initialise();
    // Result: 1 for an empty (or null) text; else 0 when initialised, -1 when not.
    // wait is accepted for the speak-and-wait command; nothing is played.
    int Speak(const char *text, int wait);
    // Nothing is playing, so nothing stops.
    void Stop() {}
    int IsInitialised() const { return m_iInit; }

  private:
    int m_iResult = 0;
    int m_iInit = 0;
};
