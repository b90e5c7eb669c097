// Test helper: the Turkish locale for the life of a scope, for tests that show that
// names and keys compare by ASCII rules whatever the user's locale is (in it, the C
// library does not pair 'I' with 'i').
#pragma once

#include <string>

namespace kvt_test {

// Sets the whole locale of the process (LC_ALL) to "tr_TR.UTF-8" while it lives and
// restores the one before when it ends. Not for tests that run threads meanwhile.
class CScopedTurkishLocale {
  public:
    CScopedTurkishLocale();
    ~CScopedTurkishLocale();
    CScopedTurkishLocale(const CScopedTurkishLocale &) = delete;
    CScopedTurkishLocale &operator=(const CScopedTurkishLocale &) = delete;

    // True when the locale could be set and the C library now gives the dotted
    // capital I (U+0130) as the upper case of 'i'; a test skips when it is false (the locale is not installed).
    bool IsActive() const { return m_bActive; }

  private:
    std::string m_sOld;
    bool m_bActive = false;
};

}  // namespace kvt_test
