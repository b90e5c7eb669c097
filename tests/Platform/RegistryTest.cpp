/*
 * Checks kvt::CRegKey, which keeps keys, their class and their values in one ini file found
 * through environment variables. Before each test the fixture points KVT_REGISTRY into a fresh
 * temporary drive, and it removes the variable afterwards, so no test sees another's store. Key
 * objects share nothing but that file: what one writes, another opened later must read back. Calls
 * answer 0 or an errno value, and a key has to be created or opened before its values can be
 * reached.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FileSystem.h"
#include "Platform/Registry.h"
#include "tests/Support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_sStore = m_drive.Path("store/registry.ini");
        // The last argument replaces a value inherited from the shell. The variable belongs to the
        // whole process, so two of these tests cannot run side by side in one process.
        setenv("KVT_REGISTRY", m_sStore.c_str(), 1);
    }
    void TearDown() override { unsetenv("KVT_REGISTRY"); }

    // Every file below the temporary drive, relative to it.
    std::vector<std::string> AllFiles() const {
        std::vector<std::string> files;
        for (const auto &e : fs::recursive_directory_iterator(m_drive.Root())) {
            // The path turns into a std::string by itself because POSIX paths are stored as plain
            // char strings.
            if (!e.is_directory()) files.push_back(fs::relative(e.path(), m_drive.Root()));
        }
        return files;
    }

    kvt_test::TempDrive m_drive;
    std::string m_sStore;
};

TEST_F(RegistryTest, OpenModesAndResults) {
    const std::string key = "HKEY_LOCAL_MACHINE\\Software\\KVT\\Test";
    kvt::CRegKey reg;
    std::string value;
    // Opening does not create: a missing key gives ENOENT even with full access, and the object
    // stays closed, so value calls then answer EBADF.
    EXPECT_EQ(reg.Open(key, kvt::CRegKey::kRead), ENOENT);
    EXPECT_EQ(reg.Open(key, kvt::CRegKey::kAllAccess), ENOENT);
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_EQ(reg.QueryValue("x", &value), EBADF);
    EXPECT_EQ(reg.SetValue("x", "1"), EBADF);

    ASSERT_EQ(reg.Create(key, "Application Global Data"), 0);
    EXPECT_TRUE(reg.IsOpen());
    EXPECT_EQ(reg.QueryValue("Level", &value), ENOENT);
    EXPECT_EQ(reg.SetValue("Level", "7"), 0);
    EXPECT_EQ(reg.QueryValue("level", &value), 0);
    EXPECT_EQ(value, "7");
    EXPECT_EQ(reg.QueryClass(&value), 0);
    EXPECT_EQ(value, "Application Global Data");
    // Closed before ro opens the key, so the "7" read below comes from the store and not from reg.
    reg.Close();

    // Key paths compare without regard to case; a key open for reading is not written.
    kvt::CRegKey ro;
    ASSERT_EQ(ro.Open("hkey_local_machine\\SOFTWARE\\kvt\\test", kvt::CRegKey::kRead), 0);
    EXPECT_EQ(ro.QueryValue("LEVEL", &value), 0);
    EXPECT_EQ(value, "7");
    EXPECT_EQ(ro.SetValue("Level", "8"), EACCES);
    EXPECT_EQ(ro.QueryValue("Level", &value), 0);
    EXPECT_EQ(value, "7");

    // Creating an existing key opens it and keeps its values and class.
    ASSERT_EQ(reg.Create(key, "Other"), 0);
    EXPECT_EQ(reg.QueryValue("Level", &value), 0);
    EXPECT_EQ(value, "7");
    EXPECT_EQ(reg.QueryClass(&value), 0);
    EXPECT_EQ(value, "Application Global Data");
}

TEST_F(RegistryTest, NamesAndValuesAreOpaque) {
    struct Case {
        std::string key, name, value;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\KVT\\../../evil", "a/../b", "../../x"},
        {"HKEY_LOCAL_MACHINE\\Software\\KVT\\/etc/passwd", "/", "/"},
        {"K]\r\n[Injected]\r\nName=1", "Name=2\r\n[Injected]", "v\r\n[Injected]\r\nName=3"},
        {"  Blank  ", "  n  ", "  padded value  "},
        {"Quotes", "\"q\"", "\"quoted\""},
        {"Quotes", "'s'", "'single'"},
        {"Percent %41", "%41", "100% %41 %"},
        {"Comment", ";name", "; not a comment = x"},
        {"Control", "tab\tname", "tab\tvalue\x7f\x01"},
        {"Empty", "", ""},
        {"Latin1", "caf\xe9", "\xe9t\xe9"},
    };
    // All cases are written before the first is read back, so an entry that overwrites an earlier
    // one is noticed. The two "Quotes" cases share a key; the second Create opens the existing
    // one.
    for (const Case &c : cases) {
        kvt::CRegKey reg;
        ASSERT_EQ(reg.Create(c.key, "C"), 0) << c.key;
        ASSERT_EQ(reg.SetValue(c.name, c.value), 0) << c.key;
    }
    for (const Case &c : cases) {
        kvt::CRegKey reg;
        ASSERT_EQ(reg.Open(c.key, kvt::CRegKey::kRead), 0) << c.key;
        std::string value;
        EXPECT_EQ(reg.QueryValue(c.name, &value), 0) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    // Nothing leaked into another key, value or file.
    kvt::CRegKey reg;
    // Written raw, the line breaks in the "K]" key would start a section of this name.
    EXPECT_EQ(reg.Open("Injected", kvt::CRegKey::kRead), ENOENT);
    EXPECT_EQ(reg.Open("Blank", kvt::CRegKey::kRead), ENOENT);
    ASSERT_EQ(reg.Open("K]\r\n[Injected]\r\nName=1", kvt::CRegKey::kRead), 0);
    std::string value;
    EXPECT_EQ(reg.QueryValue("Name", &value), ENOENT);
    std::vector<std::string> files = AllFiles();
    // A match is only looked for at position 0, so this is a prefix test: store/registry.ini with
    // a suffix passes too.
    for (const std::string &f : files) EXPECT_EQ(f.rfind("store/registry.ini", 0), 0u) << f;
}

TEST_F(RegistryTest, LongValuesAreReadWhole) {
    std::string big(25000, 'x');
    // In a run of equal characters a shifted or repeated piece would go unseen; this one byte
    // shows it.
    big[12345] = 'y';
    kvt::CRegKey reg;
    ASSERT_EQ(reg.Create("Big", "C"), 0);
    ASSERT_EQ(reg.SetValue("v", big), 0);
    std::string value;
    ASSERT_EQ(reg.QueryValue("v", &value), 0);
    EXPECT_EQ(value, big);
}

TEST_F(RegistryTest, StoreLocation) {
    EXPECT_EQ(kvt::RegistryFilePath(), m_sStore);
    unsetenv("KVT_REGISTRY");
    std::string config = m_drive.Path("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(kvt::RegistryFilePath(), config + "/kvt/registry.ini");
    kvt::CRegKey reg;
    ASSERT_EQ(reg.Create("K", "C"), 0);
    ASSERT_EQ(reg.SetValue("n", "v"), 0);
    EXPECT_TRUE(kvt::IsRegularFile(config + "/kvt/registry.ini"));
    // TearDown clears KVT_REGISTRY only, so this variable is removed here.
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryTest, FailuresLeaveTheStoreAsItWas) {
    kvt::CRegKey reg;
    ASSERT_EQ(reg.Create("K", "C"), 0);
    ASSERT_EQ(reg.SetValue("n", "old"), 0);
    kvt::SetWriteFailures(0, 1000);
    EXPECT_NE(reg.SetValue("n", "new"), 0);
    kvt::CRegKey other;
    EXPECT_NE(other.Create("New", "C"), 0);
    EXPECT_FALSE(other.IsOpen());
    // Failure injection is global and this fixture's TearDown does not reset it.
    kvt::SetWriteFailures(0, 0);
    std::string value;
    EXPECT_EQ(reg.QueryValue("n", &value), 0);
    EXPECT_EQ(value, "old");
    EXPECT_EQ(other.Open("New", kvt::CRegKey::kRead), ENOENT);

    // A store that cannot be read is not mistaken for a missing one.
    ASSERT_TRUE(kvt::MakeFolders(m_drive.Path("dir.ini")) == 0);
    setenv("KVT_REGISTRY", m_drive.Path("dir.ini").c_str(), 1);
    EXPECT_EQ(other.Open("K", kvt::CRegKey::kRead), EISDIR);
    // Create must not start an empty store where reading failed.
    EXPECT_NE(other.Create("K", "C"), 0);
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
    const int kThreads = 4, kValues = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t]() {
            kvt::CRegKey reg;
            // Inside the lambda a failed ASSERT ends this thread only.
            ASSERT_EQ(reg.Create("Shared", "C"), 0);
            for (int i = 0; i < kValues; ++i) {
                std::string n = std::to_string(t) + "_" + std::to_string(i);
                EXPECT_EQ(reg.SetValue(n, "v" + n), 0);
            }
        });
    }
    for (std::thread &th : threads) th.join();
    kvt::CRegKey reg;
    ASSERT_EQ(reg.Open("Shared", kvt::CRegKey::kRead), 0);
    // The names differ by thread and index, so all 4 * 15 = 60 values must be there. A write based
    // on a stale copy of the file would drop another thread's value.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValues; ++i) {
            std::string n = std::to_string(t) + "_" + std::to_string(i), value;
            EXPECT_EQ(reg.QueryValue(n, &value), 0) << n;
            EXPECT_EQ(value, "v" + n);
        }
    }
}

}  // namespace
