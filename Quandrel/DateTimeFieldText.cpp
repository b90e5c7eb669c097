// The value behind a date-time picker shown as text.
#include "Quandrel/DateTimeFieldText.h"

#include "Core/Text/Txt.h"

CDateTimeFieldText::CDateTimeFieldText() {
    CKVTDateTime now;
    now.SetNow();
    SetValue(now);
}

// Value and shown text change together; ValueFor and Commit rely on this when they compare a text
// with m_sShown.
void CDateTimeFieldText::SetValue(const CKVTDateTime &value) {
    if (!value.IsValid()) return;
    m_dtValue = value;
    value.GetStr(m_sShown, kTextForm);
}

bool CDateTimeFieldText::Read(const std::string &text, CKVTDateTime *value) {
    if (text.find_first_not_of(" \t") == std::string::npos) return false;
    return value->SetDT(text.c_str()) == 0 && value->IsValid();
}

CKVTDateTime CDateTimeFieldText::ValueFor(const std::string &text) const {
    // Reading the shown text back would lose the seconds: 10:15:42 is shown as 10:15 and would no
    // longer equal the held value.
    if (text == m_sShown) return m_dtValue;
    CKVTDateTime typed;
    return Read(text, &typed) ? typed : m_dtValue;
}

std::string CDateTimeFieldText::Commit(const std::string &text) {
    if (text == m_sShown) return text;
    CKVTDateTime typed;
    if (!Read(text, &typed)) return m_sShown;
    SetValue(typed);
    return m_sShown;
}
