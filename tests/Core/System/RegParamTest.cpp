/*
 * Runs RegGetParam and RegSetParam against a registry store kept in a temporary folder and reads
 * the outcome back through CRegKey. SetUp points KVT_REGISTRY at the store and sets the program
 * path, which supplies the key name when a caller gives none. The tests cover the create argument,
 * names in other case, names that look like paths, and stores that cannot be written. Stored looks
 * at the result with a plain read open, so those checks do not rely on the functions under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Core/System/RegParam.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"
#include "Platform/Registry.h"
#include "tests/Support/TempDrive.h"

namespace {

const char kKey[] = "HKEY_LOCAL_MACHINE\\Software\\KVT\\Tool";

class RegParamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable is set before the first access. StoreFailures changes it halfway through,
        // and the next call already uses the new store.
        setenv("KVT_REGISTRY", m_drive.Path("registry.ini").c_str(), 1);
        kvt::SetProgramFilePath("/opt/kvt/Quandrel.exe");
    }
    void TearDown() override {
        kvt::SetProgramFilePath("");
        unsetenv("KVT_REGISTRY");
    }

    // The stored value, or "<missing>" / "<no key>".
    static std::string Stored(const std::string &key, const std::string &name) {
        // A read open does not create the key, so a key that was never made stays visible as "<no
        // key>".
        kvt::CRegKey reg;
        if (reg.Open(key, kvt::CRegKey::kRead) != 0) return "<no key>";
        std::string value;
        return reg.QueryValue(name, &value) == 0 ? value : "<missing>";
    }

    kvt_test::TempDrive m_drive;
};

// Only a create argument of 1 stores the default; 2 reads like 0. When nothing is created, a
// missing key gives -1 with an empty text, and a missing value gives -2 with the default text.
TEST_F(RegParamTest, OpenModesAndResults) {
    struct Case {
        const char *what;
        bool bKey;           // the key exists beforehand
        const char *stored;  // the value beforehand, null: missing
        int create;
        int result;
        const char *out;
        const char *after;  // the stored value afterwards
    } cases[] = {
        {"no key, create", false, nullptr, 1, 0, "dflt", "dflt"},
        {"no key, read", false, nullptr, 0, -1, "", "<no key>"},
        {"no value, read", true, nullptr, 0, -2, "dflt", "<missing>"},
        {"no value, create", true, nullptr, 1, 0, "dflt", "dflt"},
        {"value, read", true, "kept", 0, 0, "kept", "kept"},
        {"value, create", true, "kept", 1, 0, "kept", "kept"},
        {"empty value", true, "", 0, 0, "", ""},
        {"create other than 1 reads", true, nullptr, 2, -2, "dflt", "<missing>"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case has a key of its own, Tool1 to Tool8, so what one case stores cannot change
        // the next.
        std::string key = std::string(kKey) + std::to_string(++n);
        std::string keyName = "Tool" + std::to_string(n);
        if (c.bKey) {
            kvt::CRegKey reg;
            ASSERT_EQ(reg.Create(key, "C"), 0);
            if (c.stored != nullptr) {
                ASSERT_EQ(reg.SetValue("Param", c.stored), 0);
            }
        }
        // Starting from "garbage" shows that the text is replaced even when the call fails.
        CTxt out("garbage");
        EXPECT_EQ(RegGetParam("Param", out, "dflt", keyName.c_str(), c.create), c.result) << c.what;
        EXPECT_STREQ(static_cast<const char *>(out), c.out) << c.what;
        EXPECT_EQ(Stored(key, "Param"), c.after) << c.what;
    }
}

TEST_F(RegParamTest, NullDefaultStoresEmptyText) {
    CTxt out;
    // The create argument is left out here, and the default is stored all the same.
    EXPECT_EQ(RegGetParam("Param", out, nullptr, "Tool"), 0);
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_EQ(Stored(kKey, "Param"), "");
}

TEST_F(RegParamTest, KeyNameDefaultsToTheProgramName) {
    EXPECT_EQ(RegSetParam("Param", "q", nullptr), 0);
    // An empty name works like null: both writes go to the key Quandrel, so "empty name" replaces
    // "q" there.
    EXPECT_EQ(RegSetParam("Param", "empty name", ""), 0);
    kvt::SetProgramFilePath("/usr/bin/Other");
    EXPECT_EQ(RegSetParam("Param", "o", nullptr), 0);
    CTxt out;
    EXPECT_EQ(RegGetParam("Param", out, "dflt", nullptr, 0), 0);
    EXPECT_STREQ(static_cast<const char *>(out), "o");
    EXPECT_EQ(Stored("HKEY_LOCAL_MACHINE\\Software\\KVT\\Quandrel", "Param"), "empty name");
    EXPECT_EQ(Stored("HKEY_LOCAL_MACHINE\\Software\\KVT\\Other", "Param"), "o");
}

TEST_F(RegParamTest, SetParamWritesAndOverwrites) {
    EXPECT_EQ(RegSetParam("Param", "one", "Tool"), 0);
    // Key and value names ignore case, so this replaces "one" instead of adding a second value.
    EXPECT_EQ(RegSetParam("PARAM", "two", "tool"), 0);
    CTxt out;
    EXPECT_EQ(RegGetParam("param", out, "dflt", "TOOL", 0), 0);
    EXPECT_STREQ(static_cast<const char *>(out), "two");
    // A key name from outside stays a name: no file appears beside the store.
    EXPECT_EQ(RegSetParam("p", "x", "../../escape/file"), 0);
    EXPECT_EQ(RegSetParam("p", "x", "/tmp/abs"), 0);
    EXPECT_EQ(Stored("HKEY_LOCAL_MACHINE\\Software\\KVT\\../../escape/file", "p"), "x");
    std::vector<kvt::FolderEntry> entries;
    ASSERT_EQ(kvt::ListFolder(m_drive.Root(), "*", &entries), 0);
    for (const kvt::FolderEntry &e : entries) {
        EXPECT_EQ(e.sName.rfind("registry.ini", 0), 0u) << e.sName;
    }
}

TEST_F(RegParamTest, StoreFailures) {
    ASSERT_EQ(RegSetParam("Param", "old", "Tool"), 0);
    kvt::SetWriteFailures(0, 1000);
    // The key Tool exists, so it is the value that cannot be written, which gives -2. NewKey would
    // have to be created first, and that failure gives -1.
    EXPECT_EQ(RegSetParam("Param", "new", "Tool"), -2);
    EXPECT_EQ(RegSetParam("Param", "new", "NewKey"), -1);
    CTxt out;
    EXPECT_EQ(RegGetParam("Other", out, "dflt", "Tool", 1), -2);
    EXPECT_STREQ(static_cast<const char *>(out), "dflt");
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(Stored(kKey, "Param"), "old");
    EXPECT_EQ(Stored(kKey, "Other"), "<missing>");

    // A store that is a folder can be neither read nor written.
    ASSERT_EQ(kvt::MakeFolders(m_drive.Path("folder.ini")), 0);
    setenv("KVT_REGISTRY", m_drive.Path("folder.ini").c_str(), 1);
    EXPECT_EQ(RegGetParam("Param", out, "dflt", "Tool", 1), -1);
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_EQ(RegSetParam("Param", "x", "Tool"), -1);
}

}  // namespace
