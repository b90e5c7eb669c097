/*
 * Checks how a file extension is tied to a program on a freedesktop.org desktop, first as text and
 * then on disk. The FileTypeEntries tests compare the texts of the MIME package, the desktop entry
 * and mimeapps.list without touching files. The FileTypeTest tests run RegisterFileType against a
 * temporary drive, with the XDG folders and PATH pointed into it, so the user's own settings stay
 * out of reach. Registration writes the package, the desktop entry and mimeapps.list in that
 * order, then runs the update tools if they are found. A second registration with the same type
 * name and command returns 2 and writes nothing unless it is forced.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/System/FileType.h"
#include "Platform/FileSystem.h"
#include "tests/Support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

// Compared byte by byte, both with the built text and with the file on disk, so the indentation
// and the final line break count.
const char kPackage[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-quma">
    <comment>Tessaly File</comment>
    <glob pattern="*.quma"/>
  </mime-type>
</mime-info>
)";

// The leading dot of the extension is dropped, and with a null name the entry is called after the
// program file, here Quandrel.
TEST(FileTypeEntries, ExactFilesForAnAwkwardProgramPath) {
    FileTypeEntries e;
    ASSERT_TRUE(BuildFileTypeEntries(".quma", "/opt/My Apps/100% \"Q\" $x`y`\\z/Quandrel",
                                     "Tessaly File", nullptr, &e));
    EXPECT_EQ(e.sMimeType, "application/x-quma");
    EXPECT_EQ(e.sPackageFile, "kvt-quma.xml");
    EXPECT_EQ(e.sDesktopFile, "kvt-quma.desktop");
    EXPECT_EQ(e.sPackageXml, kPackage);
    // Quoted for the Exec rules ('"', '`', '$', '\' escaped, '%' doubled), then
    // every backslash doubled again as in any string value.
    const char *exec = R"("/opt/My Apps/100%% \\"Q\\" \\$x\\`y\\`\\\\z/Quandrel" %f)";
    EXPECT_EQ(e.sExec, exec);
    EXPECT_EQ(e.sDesktopEntry, std::string("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Quandrel\n"
                                           "Exec=") +
                                   exec +
                                   "\n"
                                   "MimeType=application/x-quma;\n"
                                   "NoDisplay=true\n"
                                   "Terminal=false\n");
}

// The extension is folded to lower case. In the XML the control character 0x01 is dropped, as XML
// 1.0 does not allow it, while double quotes may stay in element text. In the desktop entry a tab,
// a line break and a backslash become \t, \n and \\, and a leading blank becomes \s so that it is
// not lost.
TEST(FileTypeEntries, NamesAndTexts) {
    FileTypeEntries e;
    ASSERT_TRUE(
        BuildFileTypeEntries("QUMA", "/p/Q.exe", "A<b> & \"c\"\x01", "Open\twith\n\\me", &e));
    EXPECT_EQ(e.sPackageFile, "kvt-quma.xml");
    EXPECT_NE(e.sPackageXml.find("<comment>A&lt;b&gt; &amp; \"c\"</comment>"), std::string::npos);
    EXPECT_NE(e.sPackageXml.find("<glob pattern=\"*.quma\"/>"), std::string::npos);
    EXPECT_NE(e.sDesktopEntry.find("\nName=Open\\twith\\n\\\\me\n"), std::string::npos);
    // Latin-1 texts become UTF-8; UTF-8 stays as it is.
    ASSERT_TRUE(BuildFileTypeEntries("quma", "/p/Q", "Caf\xe9", " lead", &e));
    EXPECT_NE(e.sPackageXml.find("<comment>Caf\xc3\xa9</comment>"), std::string::npos);
    EXPECT_NE(e.sDesktopEntry.find("\nName=\\slead\n"), std::string::npos);
    ASSERT_TRUE(BuildFileTypeEntries("quma", "/p/Q", "Caf\xc3\xa9", nullptr, &e));
    EXPECT_NE(e.sPackageXml.find("<comment>Caf\xc3\xa9</comment>"), std::string::npos);

    // Extensions that could change a path, a MIME type or a list are refused. One leading dot is
    // dropped, so ".quma" works but "..quma" does not. On a refusal the caller's entries keep
    // their old contents.
    for (const char *bad : {"", ".", "../x", "a/b", "q m", "x;y", "..quma"}) {
        FileTypeEntries untouched;
        untouched.sMimeType = "kept";
        EXPECT_FALSE(BuildFileTypeEntries(bad, "/p/Q", "T", nullptr, &untouched)) << bad;
        EXPECT_EQ(untouched.sMimeType, "kept");
    }
}

// In the default section the entry replaces what was there. In the added associations it moves to
// the front and other programs stay behind it: "old.desktop;kvt-quma.desktop;" becomes
// "kvt-quma.desktop;old.desktop;". A new line goes below the last entry of its section, before the
// blank line. Sections that are absent are added at the end. Untouched lines keep their CR LF or
// their missing line end, while written lines end in LF.
TEST(FileTypeEntries, MimeAppsKeepsOtherLines) {
    struct Case {
        const char *what, *in, *out;
    } cases[] = {
        {"empty", "",
         "[Default Applications]\napplication/x-quma=kvt-quma.desktop;\n\n"
         "[Added Associations]\napplication/x-quma=kvt-quma.desktop;\n"},
        {"others kept, no final line end",
         "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\napplication/x-quma = "
         "old.desktop;kvt-quma.desktop;\n\n[Default Applications]\ntext/html=firefox.desktop\n"
         "\n[Removed Associations]\nimage/png=gimp.desktop",
         "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\napplication/x-quma="
         "kvt-quma.desktop;old.desktop;\n\n[Default Applications]\ntext/html=firefox.desktop\n"
         "application/x-quma=kvt-quma.desktop;\n\n[Removed Associations]\nimage/png=gimp.desktop"},
        {"replaces the default", "[Default Applications]\r\napplication/x-quma=other.desktop\r\n",
         "[Default Applications]\r\napplication/x-quma=kvt-quma.desktop;\n\n"
         "[Added Associations]\napplication/x-quma=kvt-quma.desktop;\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SetMimeAppsDefault(c.in, "application/x-quma", "kvt-quma.desktop"), c.out)
            << c.what;
    }
}

// Sends everything the registration writes or runs into m_drive through environment variables.
// These belong to the whole process, so TearDown has to undo them before other tests run.
class FileTypeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char *path = std::getenv("PATH");
        m_sOldPath = path != nullptr ? path : "";
        m_sData = m_drive.Path("data");
        m_sConfig = m_drive.Path("config");
        m_sBin = m_drive.Path("bin");
        fs::create_directories(m_sBin);
        setenv("XDG_DATA_HOME", m_sData.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_sConfig.c_str(), 1);
        // PATH holds nothing but the still empty bin folder, so the update tools of the machine
        // cannot be found and run by accident.
        setenv("PATH", m_sBin.c_str(), 1);
        // The blank, the percent sign and the quotes make each registration with this path go
        // through the escaping as well. The file has to exist, because a missing program is
        // refused.
        m_sProgram = m_drive.Path("My Apps/100% \"Q\"/Quandrel");
        ASSERT_TRUE(kvt_test::WriteFileBytes(m_sProgram, "#!"));
    }
    void TearDown() override {
        kvt::SetWriteFailures(0, 0);
        setenv("PATH", m_sOldPath.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }

    // Puts stand-ins for the update tools in PATH that log their arguments.
    void InstallFakeTools() {
        for (const char *tool : {"update-mime-database", "update-desktop-database"}) {
            std::string script = "#!/bin/sh\necho \"$0 $*\" >> '" + Log() + "'\n";
            std::string path = m_sBin + "/" + tool;
            ASSERT_TRUE(kvt_test::WriteFileBytes(path, script));
            fs::permissions(path, fs::perms::owner_all);
        }
    }
    std::string Log() const { return m_drive.Path("tools.log"); }
    std::string Package() const {
        return kvt_test::ReadFileBytes(m_sData + "/mime/packages/kvt-quma.xml");
    }
    std::string Desktop() const {
        return kvt_test::ReadFileBytes(m_sData + "/applications/kvt-quma.desktop");
    }
    std::string MimeApps() const { return kvt_test::ReadFileBytes(m_sConfig + "/mimeapps.list"); }

    // Drops the message and returns just the result, for tests that look at the code and the
    // files. Tests that need the message or another entry name call RegisterFileType themselves.
    int Register(const std::string &program, const char *type, int force,
                 const char *ext = "quma") {
        CTxt msg;
        return RegisterFileType(ext, program.c_str(), type, msg, nullptr, force);
    }

    kvt_test::TempDrive m_drive;
    std::string m_sOldPath, m_sData, m_sConfig, m_sBin, m_sProgram;
};

// No tools are installed here: their absence is neither an error nor worth a message, as the three
// files are what counts.
TEST_F(FileTypeTest, RegistersWithoutTheUpdateTools) {
    CTxt msg;
    EXPECT_EQ(RegisterFileType(".quma", m_sProgram.c_str(), "Tessaly File", msg, nullptr, 0), 0);
    EXPECT_EQ(msg.GetLength(), 0);
    FileTypeEntries e;
    ASSERT_TRUE(BuildFileTypeEntries("quma", m_sProgram, "Tessaly File", nullptr, &e));
    EXPECT_EQ(Package(), kPackage);
    EXPECT_EQ(Desktop(), e.sDesktopEntry);
    EXPECT_EQ(MimeApps(), SetMimeAppsDefault("", "application/x-quma", "kvt-quma.desktop"));
}

TEST_F(FileTypeTest, AlreadyRegisteredUnlessMovedRenamedOrForced) {
    InstallFakeTools();
    ASSERT_EQ(Register(m_sProgram, "Tessaly File", 0), 0);
    std::string mime = "update-mime-database " + m_sData + "/mime\n";
    std::string apps = "update-desktop-database " + m_sData + "/applications\n";
    // The log of one full registration: the MIME database is updated first, then the desktop
    // database, each with its own folder.
    std::string once = m_sBin + "/" + mime + m_sBin + "/" + apps;
    EXPECT_EQ(kvt_test::ReadFileBytes(Log()), once);

    // The same type name (in any case) and command: nothing is written or run.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_sConfig + "/mimeapps.list", "[mine]\n"));
    EXPECT_EQ(Register(m_sProgram, "TESSALY file", 0), 2);
    EXPECT_EQ(Register(m_sProgram, "Tessaly File", 0, "QUMA"), 2);
    EXPECT_EQ(MimeApps(), "[mine]\n");
    EXPECT_EQ(kvt_test::ReadFileBytes(Log()), once);

    // Forced: written again and the desktop told.
    EXPECT_EQ(Register(m_sProgram, "Tessaly File", 1), 0);
    EXPECT_EQ(kvt_test::ReadFileBytes(Log()), once + once);
    // The forced run adds the entry to the marker file, which had no section for it.
    EXPECT_NE(MimeApps().find("application/x-quma=kvt-quma.desktop;"), std::string::npos);

    // A moved program registers again, with its new command.
    std::string moved = m_drive.Path("elsewhere/Quandrel");
    ASSERT_TRUE(kvt_test::WriteFileBytes(moved, "#!"));
    EXPECT_EQ(Register(moved, "Tessaly File", 0), 0);
    EXPECT_NE(Desktop().find("Exec=\"" + moved + "\" %f\n"), std::string::npos);
    // Returns 2 now, so the moved path has replaced the old command and is the one compared.
    EXPECT_EQ(Register(moved, "Tessaly File", 0), 2);

    // Another type name registers again.
    EXPECT_EQ(Register(moved, "Other File", 0), 0);
    EXPECT_NE(Package().find("<comment>Other File</comment>"), std::string::npos);
    // Four runs of the tools for the four calls that returned 0: first, forced, moved and renamed.
    // The calls that returned 2 ran none.
    EXPECT_EQ(kvt_test::ReadFileBytes(Log()), once + once + once + once);
}

TEST_F(FileTypeTest, OpenWithNameNamesTheEntry) {
    CTxt msg;
    EXPECT_EQ(RegisterFileType("quma", m_sProgram.c_str(), "Tessaly File", msg, "Tessaly", 0), 0);
    EXPECT_NE(Desktop().find("\nName=Tessaly\n"), std::string::npos);
}

// The desktop entry must hold the real path, since the desktop knows nothing of drive letters. The
// default name keeps the extension, QUMA.exe.
TEST_F(FileTypeTest, DrivePathsAreMapped) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/QUMA.exe"), "#!"));
    EXPECT_EQ(Register("C:\\Database\\QUMA\\QUMA.exe", "Tessaly File", 0), 0);
    EXPECT_NE(Desktop().find("Exec=\"" + m_drive.Path("Database/QUMA/QUMA.exe") + "\" %f\n"),
              std::string::npos);
    EXPECT_NE(Desktop().find("\nName=QUMA.exe\n"), std::string::npos);
}

TEST_F(FileTypeTest, Failures) {
    CTxt msg;
    EXPECT_EQ(RegisterFileType("quma", "/no/such/Quandrel", "T", msg, nullptr, 0), -1);
    EXPECT_STREQ(static_cast<const char *>(msg), "Cannot find EXE /no/such/Quandrel");
    msg.Empty();
    // A null program path is treated like an empty one and gives the same result as a missing
    // file.
    EXPECT_EQ(RegisterFileType("quma", nullptr, "T", msg, nullptr, 0), -1);
    EXPECT_STREQ(static_cast<const char *>(msg), "Cannot find EXE ");
    EXPECT_EQ(Register(m_sProgram, "T", 0, "../../x"), -4);
    // The bad extension is refused before any folder is made.
    EXPECT_FALSE(fs::exists(m_sData));

    // A program path that is not UTF-8 gives no desktop entry the desktop would refuse.
    const std::string latin1 = m_drive.Path("Programme f\xFCr/Quandrel");
    ASSERT_TRUE(kvt_test::WriteFileBytes(latin1, "#!"));
    msg.Empty();
    // Forced, so the refusal cannot be confused with an early return for a registered type. The
    // message carries the path with its bytes unchanged.
    EXPECT_EQ(RegisterFileType("quma", latin1.c_str(), "T", msg, nullptr, 1), -4);
    EXPECT_EQ(std::string(msg),
              "Cannot register " + latin1 + ": the program path is not valid UTF-8");
    EXPECT_FALSE(fs::exists(m_sData));

    // Write failures, in the order of the writes: package, desktop entry, mimeapps.list.
    struct Case {
        int skip, result;
        bool bPackage, bDesktop;
    } cases[] = {{0, -2, false, false}, {2, -5, true, false}, {4, -2, true, true}};
    for (const Case &c : cases) {
        // Both folders go, so that the files found afterwards come from this round alone.
        fs::remove_all(m_sData);
        fs::remove_all(m_sConfig);
        // With 1000 failures armed, no later write of the same call can succeed either.
        kvt::SetWriteFailures(c.skip, 1000);
        EXPECT_EQ(Register(m_sProgram, "T", 1), c.result) << c.skip;
        kvt::SetWriteFailures(0, 0);
        EXPECT_EQ(fs::exists(m_sData + "/mime/packages/kvt-quma.xml"), c.bPackage) << c.skip;
        EXPECT_EQ(fs::exists(m_sData + "/applications/kvt-quma.desktop"), c.bDesktop) << c.skip;
        EXPECT_FALSE(fs::exists(m_sConfig + "/mimeapps.list")) << c.skip;
    }

    // Folders that cannot be made.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("file"), "x"));
    setenv("XDG_DATA_HOME", m_drive.Path("file/data").c_str(), 1);
    EXPECT_EQ(Register(m_sProgram, "T", 1), -4);
    // The data folder works again, so the -1 below comes from the config folder alone.
    setenv("XDG_DATA_HOME", m_sData.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_drive.Path("file/config").c_str(), 1);
    EXPECT_EQ(Register(m_sProgram, "T", 1), -1);

    // A mimeapps.list that cannot be read is not replaced.
    setenv("XDG_CONFIG_HOME", m_sConfig.c_str(), 1);
    // A folder in place of the list makes reading fail while the path exists. Treating that as an
    // empty list would lose the user's other associations, so the call gives up with -2 and leaves
    // it in place.
    fs::create_directories(m_sConfig + "/mimeapps.list");
    EXPECT_EQ(Register(m_sProgram, "T", 1), -2);
    EXPECT_TRUE(fs::is_directory(m_sConfig + "/mimeapps.list"));
}

}  // namespace
