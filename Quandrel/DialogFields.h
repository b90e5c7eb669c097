// CDialogFields: what the logic of a small modal dialog asks of its window on the
// screen: the texts and date-time values of its controls by id, its title, the
// wait cursor, the owner of its message boxes and the end of its modal run. The
// toolkit's dialog implements it; tests implement it with a fake field set.
#pragma once

#include <string>

#include "Core/Time/KVTDateTime.h"
#include "Platform/WindowHandle.h"

// Every operation runs on the user-interface thread. Texts are 8-bit (UTF-8 from
// the toolkit). An id that names no control of the dialog reads as "" (or an
// empty date-time) and takes nothing.
class CDialogFields {
  public:
    virtual ~CDialogFields() = default;

    // The text of control id (an edit, a button's label, a static text).
    virtual std::string GetText(int id) = 0;
    // Replaces the text of control id.
    virtual void SetText(int id, const std::string &text) = 0;
    // The value of date-time picker id; always a valid date-time for a picker.
    virtual CKVTDateTime GetDateTime(int id) = 0;
    // Shows value in date-time picker id (an invalid value changes nothing).
    virtual void SetDateTime(int id, const CKVTDateTime &value) = 0;
    // Enables or disables control id.
    virtual void EnableControl(int id, bool bEnable) = 0;
    // Gives control id the focus.
    virtual void FocusControl(int id) = 0;
    // Sets the dialog's title.
    virtual void SetTitle(const std::string &title) = 0;
    // Shows the wait cursor until the matching EndWaitCursor (calls may nest).
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The dialog's window, the owner of its message boxes.
    virtual kvt::WindowHandle Handle() = 0;
    // Ends the modal run with result (1 OK, 2 Cancel, or the id of another button).
    virtual void EndDialog(int result) = 0;
};

// Holds the wait cursor of fields for its lifetime.
class CWaitCursorHold {
  public:
    explicit CWaitCursorHold(CDialogFields &fields) : m_rFields(fields) {
        m_rFields.BeginWaitCursor();
    }
    ~CWaitCursorHold() { m_rFields.EndWaitCursor(); }
    CWaitCursorHold(const CWaitCursorHold &) = delete;
    CWaitCursorHold &operator=(const CWaitCursorHold &) = delete;

  private:
    CDialogFields &m_rFields;
};
