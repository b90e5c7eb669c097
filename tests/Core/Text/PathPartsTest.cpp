#include <gtest/gtest.h>

#include <cstring>

#include "Core/Text/PathParts.h"
#include "Core/Text/Txt.h"

namespace {

TEST(PathParts, SplitPathPart) {
    struct Case {
        const char *path;
        const char *parts[7];
    } cases[] = {
        {"C:/Database/QUMA/Demo.quma",
         {"C:", "/Database/QUMA/", "Demo", "quma", "C:/Database/QUMA/", "Demo.quma",
          "C:/Database/QUMA/Demo"}},
        {"C:\\dir\\name", {"C:", "\\dir\\", "name", "", "C:\\dir\\", "name", "C:\\dir\\name"}},
        {"/opt/dir/", {"", "/opt/dir/", "", "", "/opt/dir/", "", "/opt/dir/"}},
        {"a.b/c.tar.gz", {"", "a.b/", "c.tar", "gz", "a.b/", "c.tar.gz", "a.b/c.tar"}},
        {"file.", {"", "", "file", "", "", "file.", "file"}},
        {"C:x.txt", {"C:", "", "x", "txt", "C:", "x.txt", "C:x"}},
        // Only an ASCII letter makes a drive, as for CTxt::GetFileTxt.
        {"1:x.txt", {"", "", "1:x", "txt", "", "1:x.txt", "1:x"}},
        {"", {"", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        for (int sel = 0; sel < 7; ++sel) {
            CTxt part("old");
            EXPECT_EQ(SplitPathPart(c.path, sel, part), static_cast<int>(std::strlen(c.parts[sel])))
                << c.path << " " << sel;
            EXPECT_STREQ(static_cast<const char *>(part), c.parts[sel]) << c.path << " " << sel;
        }
    }
    CTxt part("kept");
    EXPECT_EQ(SplitPathPart("C:/a/b.c", 7, part), 4);
    EXPECT_EQ(SplitPathPart("C:/a/b.c", -1, part), 4);
    EXPECT_STREQ(static_cast<const char *>(part), "kept");
}

}  // namespace
