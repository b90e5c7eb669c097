// Test helper: the German locale for the life of a scope, for tests that show that
// numbers in files stay in the C locale whatever the user's locale is.
#pragma once

#include <string>

namespace kvt_test {

// Sets the whole locale of the process (LC_ALL) to "de_DE.UTF-8" while it lives and
// restores the one before when it ends. Not for tests that run threads meanwhile.
class CScopedGermanLocale {
  public:
    CScopedGermanLocale();
    ~CScopedGermanLocale();
    CScopedGermanLocale(const CScopedGermanLocale &) = delete;
    CScopedGermanLocale &operator=(const CScopedGermanLocale &) = delete;

    // True when the locale could be set and printf now writes 1.5 as "1,5"; a test
    // skips when it is false (the locale is not installed).
    bool IsActive() const { return m_bActive; }

  private:
    std::string m_sOld;
    bool m_bActive = false;
};

}  // namespace kvt_test
