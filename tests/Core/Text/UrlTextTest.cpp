// Tests of percent-encoding and URL templates: what stays, what is encoded, and
// templates filled literally (never read as a printf format).
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Text/Txt.h"
#include "Core/Text/UrlText.h"

// Two tables drive PercentEncode and FillUrlTemplate with a CTxt as output, and each result is
// read back as a C string. The encoder must also return the encoded length, and it must clear old
// content when the input is null or empty.
TEST(UrlText, PercentEncodeKeepsOnlyUnreservedCharacters) {
    struct SCase {
        const char *pszText;
        const char *pszEncoded;
    } cases[] = {
        {"AAPL", "AAPL"},
        {"BRK.B-x_y~z09", "BRK.B-x_y~z09"},
        {"ES#Z5", "ES%23Z5"},
        {"a/../b?c=d&e f", "a%2F..%2Fb%3Fc%3Dd%26e%20f"},
        {"%s%n", "%25s%25n"},
        {"\xE4\x01", "%E4%01"},
        {"", ""},
        {nullptr, ""},
    };
    for (const SCase &c : cases) {
        CTxt out;
        out = "old";
        EXPECT_EQ(PercentEncode(c.pszText, out), static_cast<int>(std::strlen(c.pszEncoded)));
        EXPECT_STREQ(static_cast<const char *>(out), c.pszEncoded);
    }
}

TEST(UrlText, FillUrlTemplateReplacesEveryPercentS) {
    struct SCase {
        const char *pszTemplate;
        const char *pszValue;
        const char *pszUrl;
    } cases[] = {
        {"http://h/q?s=%s", "IBM", "http://h/q?s=IBM"},
        {"http://h/%s/%s", "A", "http://h/A/A"},
        {"http://h/%d%n%%x%", "A", "http://h/%d%n%%x%"},
        {"http://h/%%s", "A", "http://h/%A"},
        {"no symbol", "A", "no symbol"},
        {"%s", nullptr, ""},
        {nullptr, "A", ""},
    };
    // In "%%s" the first '%' is plain text and the following "%s" is the placeholder, giving "%A";
    // printf rules would have given "%s". A null value fills in as nothing.
    for (const SCase &c : cases) {
        CTxt out;
        FillUrlTemplate(c.pszTemplate, c.pszValue, out);
        EXPECT_STREQ(static_cast<const char *>(out), c.pszUrl);
    }
}
