/*
 * Finds installed XML files and turns a text into a flat list of elements by way of expat, which
 * serves as the reference reader. Three callbacks share one state: the start callback appends an
 * element and opens it, the text callback adds to the innermost open one, and the end callback
 * closes it. A separate helper makes texts with bare ampersands acceptable to expat.
 */
#include "tests/Core/Xml/RealXmlFiles.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kvt_test {

std::string MimeDatabasePath() {
    return "/usr/share/mime/packages/freedesktop.org.xml";
}

std::vector<std::string> IsoCodesPaths() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto &e : std::filesystem::directory_iterator("/usr/share/xml/iso-codes", ec)) {
        if (e.is_symlink() || e.path().extension() != ".xml") continue;
        out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

struct ExpatState {
    XML_Parser parser = nullptr;
    std::vector<XmlElement> *pOut = nullptr;
    // Indexes, because pointers into *pOut would dangle when it grows.
    std::vector<std::size_t> arrOpen;  // indexes of the open elements
};

void XMLCALL OnStart(void *user, const XML_Char *name, const XML_Char **atts) {
    auto *st = static_cast<ExpatState *>(user);
    if (!st->arrOpen.empty()) (*st->pOut)[st->arrOpen.back()].bHasChildren = true;
    XmlElement e;
    e.sName = name;
    e.iLine = static_cast<int>(XML_GetCurrentLineNumber(st->parser));
    // Names and values are counted separately, so two attributes give 4 and the loop steps by 2.
    const int n = XML_GetSpecifiedAttributeCount(st->parser);
    for (int i = 0; i + 1 < n; i += 2) e.arrAttrs.emplace_back(atts[i], atts[i + 1]);
    st->arrOpen.push_back(st->pOut->size());
    st->pOut->push_back(std::move(e));
}

void XMLCALL OnEnd(void *user, const XML_Char *) {
    auto *st = static_cast<ExpatState *>(user);
    XmlElement &e = (*st->pOut)[st->arrOpen.back()];
    // Text collected before the first child or between children is dropped only here, once it is
    // known that there were children.
    if (e.bHasChildren) e.sText.clear();
    st->arrOpen.pop_back();
}

void XMLCALL OnText(void *user, const XML_Char *s, int len) {
    auto *st = static_cast<ExpatState *>(user);
    // expat may deliver one text in several pieces, hence the append.
    if (st->arrOpen.empty()) return;
    (*st->pOut)[st->arrOpen.back()].sText.append(s, static_cast<std::size_t>(len));
}

}  // namespace

bool ExpatElements(const std::string &text, std::vector<XmlElement> *out, std::string *error) {
    out->clear();
    ExpatState st;
    st.pOut = out;
    st.parser = XML_ParserCreate(nullptr);
    XML_SetUserData(st.parser, &st);
    XML_SetElementHandler(st.parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(st.parser, OnText);
    const bool ok =
        XML_Parse(st.parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    // The error must be read before the parser is freed. The elements read up to the fault stay in
    // *out.
    if (!ok && error != nullptr) {
        *error = std::string(XML_ErrorString(XML_GetErrorCode(st.parser))) + " at line " +
                 std::to_string(XML_GetCurrentLineNumber(st.parser));
    }
    XML_ParserFree(st.parser);
    return ok;
}

std::string EscapeBareAmpersands(const std::string &text) {
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] != '&') continue;
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '#') ++j;
        while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
        // Only the form is checked, not whether the entity exists: "a & b" becomes "a &amp; b",
        // while "&lt;" and "&#65;" stay.
        if (j == i + 1 || j >= text.size() || text[j] != ';') out += "amp;";
    }
    return out;
}

}  // namespace kvt_test
