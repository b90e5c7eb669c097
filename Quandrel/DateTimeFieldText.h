// CDateTimeFieldText: the value behind a date-time picker that is shown as an
// edit field in text form 13 ("MM/dd/yyyy HH:mm"): the field always stands for a
// valid date-time.
#pragma once

#include <string>

#include "Core/Time/KVTDateTime.h"

// Starts with the present local time. Not thread-safe; the picker's thread only.
class CDateTimeFieldText {
  public:
    // The text form the field shows.
    enum { kTextForm = 13 };

    CDateTimeFieldText();

    // Holds value and shows it; an invalid value changes nothing.
    void SetValue(const CKVTDateTime &value);
    // The text that shows the held value.
    const std::string &GetShownText() const { return m_sShown; }

    // The value that text (the field's present text) stands for: the held value,
    // with its seconds, while text is the shown text; else text read by
    // CKVTDateTime::SetDT when that gives a valid date and time; else the held
    // value.
    CKVTDateTime ValueFor(const std::string &text) const;

    // The field lost the focus holding text: a text that reads as a valid
    // date-time becomes the held value. Result: the text the field is to show,
    // the held value's text (so a text that is no valid date-time goes back).
    std::string Commit(const std::string &text);

  private:
    // Reads text as a date-time into *value. Result: true when it is valid.
    static bool Read(const std::string &text, CKVTDateTime *value);

    CKVTDateTime m_dtValue;
    std::string m_sShown;
};
