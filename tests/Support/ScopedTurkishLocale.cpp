#include "tests/Support/ScopedTurkishLocale.h"

#include <strings.h>

#include <clocale>

namespace kvt_test {

CScopedTurkishLocale::CScopedTurkishLocale() : m_sOld(std::setlocale(LC_ALL, nullptr)) {
    m_bActive = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr && strcasecmp("I", "i") != 0;
}

CScopedTurkishLocale::~CScopedTurkishLocale() {
    std::setlocale(LC_ALL, m_sOld.c_str());
}

}  // namespace kvt_test
