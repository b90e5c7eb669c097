// Test helpers: the real XML files that other packages install (shared-mime-info's
// database and the iso-codes tables) and what expat reports for a text, as the
// list of its elements, for comparison with what the system's reader reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvt_test {

// freedesktop.org.xml of shared-mime-info, in its documented install folder.
std::string MimeDatabasePath();
// Every XML file of iso-codes (its documented folder /usr/share/xml/iso-codes),
// sorted by name, links left out (they name the same files).
std::vector<std::string> IsoCodesPaths();

// One element as a reader reports it: its name, its attributes in order and, for
// an element without child elements, its text.
struct XmlElement {
    std::string sName;
    std::vector<std::pair<std::string, std::string>> arrAttrs;
    std::string sText;
    bool bHasChildren = false;
    int iLine = 0;
    bool operator==(const XmlElement &o) const {
        return sName == o.sName && arrAttrs == o.arrAttrs && sText == o.sText &&
               bHasChildren == o.bHasChildren;
    }
};

// The elements of text in document order as expat reports them: only specified
// attributes (no defaults of the document type); the text of elements without
// children. Result false, with *error set, when expat rejects the text.
bool ExpatElements(const std::string &text, std::vector<XmlElement> *out, std::string *error);

// text with every "&" that begins no entity reference written as "&amp;".
std::string EscapeBareAmpersands(const std::string &text);

}  // namespace kvt_test
