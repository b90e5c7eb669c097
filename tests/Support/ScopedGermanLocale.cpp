#include "tests/Support/ScopedGermanLocale.h"

#include <clocale>
#include <cstdio>

namespace kvt_test {

// A null locale only queries; the name is copied because later setlocale calls may overwrite it.
CScopedGermanLocale::CScopedGermanLocale() : m_sOld(std::setlocale(LC_ALL, nullptr)) {
    char buf[16] = "";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    }
    // buf stays empty when the locale is missing.
    m_bActive = std::string(buf) == "1,5";
}

CScopedGermanLocale::~CScopedGermanLocale() {
    std::setlocale(LC_ALL, m_sOld.c_str());
}

}  // namespace kvt_test
