// Tests of the percent-encoding of values and the literal filling of URL templates.
#include <gtest/gtest.h>

#include <string>

#include "Core/Text/UrlTemplate.h"

// Runs each row through FillUrlTemplate and then PercentEncode alone, checking both the text and
// the returned length. A '%' in the value is encoded before it lands in the URL, so "%n%s" arrives
// as "%25n%25s" and brings in no new placeholder.
TEST(UrlTemplate, ValuesAreEncodedAndPutInPlaceOfEachPercentS) {
    struct Case {
        const char *tmpl;
        const char *value;
        const char *url;
    } cases[] = {
        {"http://h/symbol/%s", "AAPL", "http://h/symbol/AAPL"},
        {"http://h/finance?q=%s", "ES#", "http://h/finance?q=ES%23"},
        {"http://h/symbol/%s", "../../etc", "http://h/symbol/..%2F..%2Fetc"},
        {"http://h/q?s=%s", "A&b=1 C?", "http://h/q?s=A%26b%3D1%20C%3F"},
        {"http://h/%s", "%n%s", "http://h/%25n%25s"},
        {"http://h/%s/%s", "x.y_z~-", "http://h/x.y_z~-/x.y_z~-"},
        {"http://h/100%/%d", "X", "http://h/100%/%d"},
        {"http://h/%s", "\xE4\x7F", "http://h/%E4%7F"},
        {"http://h/%s", nullptr, "http://h/"},
        {"http://h/%", "X", "http://h/%"},
        {nullptr, "X", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tmpl != nullptr ? c.tmpl : "(null)");
        // The preset text shows that output is replaced, not appended to, even for a null
        // template.
        std::string out = "old";
        EXPECT_EQ(FillUrlTemplate(c.tmpl, c.value, out), static_cast<int>(std::string(c.url).size()));
        EXPECT_EQ(out, c.url);
    }
    std::string encoded;
    EXPECT_EQ(PercentEncode(nullptr, encoded), 0);
    // '$' grows to "%24", so the length is 3 + 3 = 6.
    EXPECT_EQ(PercentEncode("$SPX", encoded), 6);
    EXPECT_EQ(encoded, "%24SPX");
}
