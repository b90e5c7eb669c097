#include "Core/System/Launch.h"

#include <algorithm>
#include <cerrno>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/Text/Fields.h"
#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/Launch.h"
#include "Platform/MessageBox.h"
#include "Platform/Registry.h"
#include "Platform/Spawn.h"
#include "Platform/SysError.h"

namespace {

std::string SlashesOf(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool HasDrive(const std::string &path) {
    return path.size() >= 2 && path[1] == ':' && kvt::IsAlphaA(path[0]);
}

// The text of a setting (at most maxLen characters); the default is written back
// when the key is missing.
std::string ReadSetting(const char *section, const char *key, const char *def, size_t maxLen) {
    std::string value;
    ReadIniStr(section, key, def, value);
    InitIniTxt(section, key, def, 0);
    if (value.size() > maxLen) value.resize(maxLen);
    return value;
}

// The program of an argument vector as this machine names it.
std::string MapProgram(const std::string &program) {
    std::string path = SlashesOf(program);
    if (HasDrive(path) || path.find('/') != std::string::npos) return kvt::NativePath(path);
    return path;
}

void ShowLaunchError(int code, const std::string &what) {
    CTxt msg;
    msg.Format("File Launch Error (%d) in:\r\n%s\r\n%s", code, what.c_str(),
               kvt::SysErrorText(code).c_str());
    ShowMsg(msg, 2);
}

void ShowBox(const std::string &text, const char *caption) {
    kvt::MsgRequest request;
    request.sText = text;
    request.sCaption = caption;
    request.eIcon = kvt::EMsgIcon::kError;
    request.bTopmost = true;
    kvt::ShowMessage(request);
}

// path as an argument that no program takes for an option: a name starting with
// '-' or '+' gets "./" in front.
std::string AsOperand(std::string path) {
    if (!path.empty() && (path[0] == '-' || path[0] == '+')) path.insert(0, "./");
    return path;
}

// "%s \"%s\"" of a program text and an argument, as the error boxes show it.
std::string Quoted(const std::string &program, const std::string &arg) {
    return program + " \"" + arg + "\"";
}

// The editor's argument vector for file: SYS/EDITOR split into arguments, the
// name NOTEPAD standing for the desktop's editor.
int StartEditor(const std::string &file, int showErrors) {
    std::string editor = ReadSetting("SYS", "EDITOR", "NOTEPAD", 1000);
    std::vector<std::string> args;
    if (kvt::EqualNoCaseA(editor, "NOTEPAD") || kvt::EqualNoCaseA(editor, "NOTEPAD.EXE")) {
        args = kvt::DesktopEditorCommand();
    } else {
        SplitCommandLine(editor.c_str(), args);
    }
    args.push_back(AsOperand(kvt::NativePath(file)));
    return StartProgram(args, Quoted(editor, file).c_str(), false, showErrors);
}

// The viewer file name of the current folder, as a path of this machine.
std::string InCurrentFolder(const std::string &name) {
    std::string path = SlashesOf(name);
    if (HasDrive(path) || (!path.empty() && path[0] == '/')) return kvt::NativePath(path);
    return kvt::NativePath("./" + path);
}

// Starts viewer with the CSV file path as its one argument.
int StartViewer(const std::string &viewer, const char *path, int showErrors) {
    std::vector<std::string> args = {viewer, AsOperand(kvt::NativePath(path))};
    return StartProgram(args, Quoted(viewer, path).c_str(), false, showErrors);
}

// The browser command rebuilt from the registry's http open command: its
// blank-separated fields without the placeholders and URL fields, each followed
// by one blank, with backslashes as '/'.
std::string BrowserFromRegistryCommand(const std::string &command) {
    std::string result;
    size_t pos = 0;
    while (pos <= command.size()) {
        size_t end = command.find(' ', pos);
        if (end == std::string::npos) end = command.size();
        std::string field = command.substr(pos, end - pos);
        pos = end + 1;
        bool placeholder = field.compare(0, 2, "\"%") == 0 || field.compare(0, 1, "%") == 0;
        bool url = CompareNoCase(field.c_str(), "http:", 0) == 0;  // starts it or is its start
        if (placeholder || url) continue;
        result += SlashesOf(field) + " ";
    }
    return result;
}

// An http, https or file URL, or an absolute path (also a drive path).
bool IsBrowserTarget(const std::string &target) {
    if (target.empty() || target[0] == '-') return false;
    for (const char *scheme : {"http://", "https://", "file://"}) {
        if (kvt::StartsNoCaseA(target, scheme)) return true;
    }
    return target[0] == '/' || (HasDrive(target) && target.size() > 2 && target[2] == '/');
}

}  // namespace

int SplitCommandLine(const char *cmdLine, std::vector<std::string> &args) {
    args.clear();
    if (cmdLine == nullptr) return 0;
    const std::string s(cmdLine);
    size_t i = 0;
    const size_t n = s.size();
    for (;;) {
        while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n) {
            char c = s[i];
            if (!quoted && (c == ' ' || c == '\t')) break;
            if (c == '\\') {
                size_t k = 0;
                while (i + k < n && s[i + k] == '\\') ++k;
                if (i + k < n && s[i + k] == '"') {
                    arg.append(k / 2, '\\');
                    if (k % 2 == 1) {
                        arg += '"';
                        i += k + 1;
                    } else {
                        i += k;
                    }
                } else {
                    arg.append(k, '\\');
                    i += k;
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && s[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += c;
                ++i;
            }
        }
        args.push_back(arg);
    }
    return static_cast<int>(args.size());
}

int StartProgram(const std::vector<std::string> &args, const char *shownCmd, bool bWait,
                 int showErrors) {
    std::vector<std::string> argv = args;
    if (!argv.empty()) argv[0] = MapProgram(argv[0]);
    int exitCode = 0;
    int err = argv.empty() || argv[0].empty() ? EINVAL : kvt::SpawnProgram(argv, bWait, &exitCode);
    if (err == kvt::kSpawnWaitFailed) return 1;  // started; its exit code cannot be read
    if (err != 0) {
        if (showErrors == 1) ShowLaunchError(err, shownCmd != nullptr ? shownCmd : "");
        return -err;
    }
    return bWait ? exitCode : 1;
}

int OpenDocument(const char *name, bool bWait, int showErrors) {
    std::string given = name != nullptr ? name : "";
    std::string native = kvt::NativePath(given);
    kvt::FileInfo info;
    int err = given.empty() ? ENOENT : kvt::GetFileInfo(native, &info);
    if (err == 0 && info.eKind == kvt::EFileKind::kNone) err = ENOENT;
    if (err != 0) {
        ShowLaunchError(err, given);
        return -1;
    }
    std::string opener = kvt::DesktopOpenProgram();
    native = AsOperand(native);
    return StartProgram({opener, native}, Quoted(opener, native).c_str(), bWait, showErrors);
}

int LaunchFile(const char *command, int showErrors) {
    const char *p = command != nullptr ? command : "";
    if (*p == '^') return StartEditor(p + 1, showErrors);
    bool wait = false;
    if (*p == '<') {
        wait = true;
        ++p;
    }
    for (char showFlag : {'#', '~', '@'}) {
        if (*p == showFlag) ++p;
    }
    if (*p != '!') return OpenDocument(p, wait, showErrors);
    ++p;
    std::vector<std::string> args;
    SplitCommandLine(p, args);
    return StartProgram(args, p, wait, showErrors);
}

int EditFile(const char *path) {
    kvt::FileInfo info;
    if (path == nullptr || *path == '\0' || kvt::GetFileInfo(kvt::NativePath(path), &info) != 0 ||
        info.eKind == kvt::EFileKind::kNone) {
        return -1;
    }
    return StartEditor(path, 1);
}

int ViewCsvFile(const char *path, int showErrors, char mode) {
    if (path == nullptr) path = "";
    mode = kvt::ToUpperA(mode);
    switch (mode) {
        case 'D':
            return OpenDocument(path, false, showErrors);
        case 'I':
        case 'S': {
            std::string name = mode == 'I' ? ReadSetting("SYS", "Trabicer", "Trabic.exe", 261)
                                           : std::string("Trabic.exe");
            std::string viewer = InCurrentFolder(name);
            if (!name.empty() && kvt::IsRegularFile(viewer)) {
                return StartViewer(viewer, path, showErrors);
            }
            return OpenDocument(path, false, showErrors);
        }
        case 'N':
            EditFile(path);
            return -1;
        case 'X':
            break;
        default:
            return -1;
    }

    std::string exe = ReadSetting("SYS", "CSVEXE", "", kIniTxtMaxLen);
    if (kvt::EqualNoCaseA(exe, "DEFAULT")) return OpenDocument(path, false, showErrors);
    if (exe.empty() || !kvt::IsRegularFile(kvt::NativePath(exe))) {
        LogTrace("ViewCSV", 1, "Initial search1 for EXCEL.EXE ...");
        exe = kvt::FindDesktopSpreadsheet();
        if (exe.empty()) {
            ShowBox("Cannot find the Microsoft Excel file (EXCEL.EXE) on the C Drive!", "");
            return -3;
        }
        WriteIniTxt("SYS", "CSVEXE", exe.c_str());
    }
    // The spreadsheet gets the file with its whole path.
    std::string file = kvt::NativePath(path);
    if (file.empty() || file[0] != '/') {
        file = kvt::CurrentFolder() + "/" + file;
    }
    std::string command = "!" + Quoted(exe, file);
    LogTrace("ViewCSV", 1, "Open: %s (%s)", path, command.c_str());
    StartProgram({exe, file}, command.c_str() + 1, false, 1);
    return -1;
}

int OpenInBrowser(const char *target, int wait) {
    std::string browser = ReadSetting("INTERNET", "Browser", "", 1001);
    kvt::CRegKey key;
    if (key.Open("HKEY_LOCAL_MACHINE\\Software\\Classes\\http\\shell\\open\\command",
                 kvt::CRegKey::kRead) == 0) {
        std::string command;
        if (key.QueryValue("", &command) == 0) {
            WriteIniTxt("INTERNET", "Browser", BrowserFromRegistryCommand(command).c_str());
        }
        key.Close();
        browser = ReadSetting("INTERNET", "Browser", "", 1001);
    }

    std::string url = SlashesOf(target != nullptr ? target : "");
    std::string program = SlashesOf(browser);
    std::vector<std::string> args;
    SplitCommandLine(program.c_str(), args);
    if (args.empty()) {
        program = kvt::DesktopOpenProgram();
        args.push_back(program);
    }
    CTxt cmdLine;
    cmdLine.Format("HELP: Cmd=%s<", Quoted(program, url).c_str());
    LogWrite("Test", cmdLine.GetData(), 0);

    int err = 0;
    if (!IsBrowserTarget(url)) {
        LogTrace("Browser", 0, "Not a URL or absolute path: %s", url.c_str());
        err = EINVAL;
    } else {
        args.push_back(HasDrive(url) ? kvt::NativePath(url) : url);
        int result = StartProgram(args, nullptr, wait == 1, 0);
        if (result < 0) err = -result;
    }
    if (err != 0) {
        CTxt msg;
        msg.Format("Cannot start '%s' (%d)\r\n", program.c_str(), err);
        ShowBox(std::string(msg), "View Error");
        return -1;
    }
    return 0;
}
