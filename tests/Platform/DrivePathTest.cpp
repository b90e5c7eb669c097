/*
 * Checks how paths with drive letters become native paths, first by plain mapping and then by
 * matching each component against the names on disk. While a TempDrive lives, C: leads to its
 * root. Other letters follow a KVT_DRIVE_ variable, or a folder of that letter in the home folder
 * when the variable is unset.
 */
#include "Platform/DrivePath.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/Support/TempDrive.h"

namespace {

TEST(DrivePath, MapsDriveLettersAndSeparators) {
    kvt_test::TempDrive drive;
    // The value ends in a slash, yet D:/a/b must give /mnt/dd/a/b with no doubled separator.
    setenv("KVT_DRIVE_D", "/mnt/dd/", 1);
    struct Case {
        const char *in;
        std::string out;
    } cases[] = {
        {"C:/Database/QUMA/x.txt", drive.Root() + "/Database/QUMA/x.txt"},
        {"c:\\Database\\QUMA", drive.Root() + "/Database/QUMA"},
        {"C:", drive.Root()},
        {"C:x.txt", drive.Root() + "/x.txt"},
        {"D:/a/b", "/mnt/dd/a/b"},
        {"/usr/lib", "/usr/lib"},
        {"rel\\a", "rel/a"},
    };
    for (const Case &c : cases) EXPECT_EQ(kvt::MapDrivePath(c.in), c.out) << c.in;
    unsetenv("KVT_DRIVE_D");
}

TEST(DrivePath, OtherLettersDefaultToFolderInHome) {
    // An inherited KVT_DRIVE_Q would hide the default.
    unsetenv("KVT_DRIVE_Q");
    EXPECT_EQ(kvt::MapDrivePath("q:/x"), kvt::HomeFolder() + "/Q/x");
}

TEST(DrivePath, ResolvesComponentsWithoutRegardToCase) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Quotes/esz5.txt"), "1\r\n"));
    EXPECT_EQ(kvt::NativePath("C:/database/quma/QUOTES/ESZ5.txt"),
              drive.Root() + "/Database/QUMA/Quotes/esz5.txt");
    // A missing tail is kept as given, below the part that was found.
    EXPECT_EQ(kvt::NativePath("C:/DATABASE/quma/New/File.txt"),
              drive.Root() + "/Database/QUMA/New/File.txt");
    // An exact name wins over one that differs only in case.
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Quotes/ESZ5.txt"), "2\r\n"));
    // Both esz5.txt and ESZ5.txt exist by now.
    EXPECT_EQ(kvt::NativePath("C:/Database/QUMA/Quotes/ESZ5.txt"),
              drive.Root() + "/Database/QUMA/Quotes/ESZ5.txt");
}

}  // namespace
