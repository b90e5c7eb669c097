/*
 * Copies the old locale name into a string before switching, because a later setlocale call may
 * overwrite the returned text.
 */
#include "tests/Support/ScopedTurkishLocale.h"

#include <clocale>
#include <cwctype>

namespace kvt_test {

CScopedTurkishLocale::CScopedTurkishLocale() : m_sOld(std::setlocale(LC_ALL, nullptr)) {
    m_bActive = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr && std::towupper(L'i') == 0x130;
}

CScopedTurkishLocale::~CScopedTurkishLocale() {
    std::setlocale(LC_ALL, m_sOld.c_str());
}

}  // namespace kvt_test
