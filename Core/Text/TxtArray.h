// CTxtArray: an ordered list of text lines, each an owned CTxt, with loaders from
// text files, CSV files, texts and folder listings, key|value lookups, sorting
// and saving.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Platform/WindowHandle.h"

namespace kvt {
enum class ESync;
}

// The lines are CTxt objects created and deleted by the list. A slot may be null
// (skipped by SetAt beyond the end) and an entry may own no storage (added from a
// null text): GetAtTxt gives null for both, such a line never compares equal in
// FindString, Compare and the key|value operations, and counts as an empty line
// everywhere else. An entry pointer equal to 0xFEEEFEEE is taken as already
// deleted.
//
// Loaders and savers report failures by a negative result and write the message
// into the caller's msg, ending with the system's error text
// ("Cannot open %s (%s)"). One list is used by one thread at a time.
class CTxtArray {
  public:
    // Keys of directory listings, by sort style: 0 the path; 1 creation time and
    // path, "%04d%02d%02d|%02d%02d%02d.%03d|%s" in local time; 2 the same with the
    // last-write time; 3 "%09u|%s" with the modification time in seconds since 1970.
    enum { kSortPath = 0, kSortCreated = 1, kSortLastWrite = 2, kSortModSeconds = 3 };

    // Empty list, process id 0, sort style 0.
    CTxtArray();
    // Deletes every entry.
    ~CTxtArray();
    CTxtArray(const CTxtArray &) = delete;
    CTxtArray &operator=(const CTxtArray &) = delete;

    // ---- Access and editing ----

    // Number of lines.
    int GetSize() const { return m_arrLines.GetSize(); }
    // Passes both to the slot array's SetSizeInit.
    void SetSizeInit(int size, int grow);
    // The entry at index; null when index is outside 0..count-1 or the slot is empty.
    // The list keeps owning it.
    CTxt *GetAt(int index) const;
    // The entry's text; null when index is outside the list, the slot is empty or the
    // entry owns no storage.
    const char *GetAtTxt(int index) const;
    // Appends an entry holding a copy of text (an entry without storage for null).
    // Result: the new index.
    int Add(const char *text);
    // Inserts a new entry before index; an index beyond the end stores it there (the
    // slots between stay null), a negative index inserts at the front.
    void Insert(int index, const char *text);
    // Replaces the text of the entry at index (null releases its storage), or stores a
    // new entry there, growing the list when index is beyond its end (skipped slots
    // stay null). Result: 0; -1 for a negative index.
    int SetAt(int index, const char *text);
    // Deletes the entry at index and closes the gap. Result: 0; -1 when index is
    // outside the list.
    int RemoveAt(int index);
    // Deletes every entry and releases the slot storage.
    void RemoveAll();
    // out becomes every line followed by delim. Result: the number of lines.
    int GetDelimTxt(CTxt &out, char delim) const;
    // Compares line by line, whole and ignoring case. Result: 0 equal; -1 the counts
    // differ or other is null; -2 a line differs.
    int Compare(const CTxtArray *other) const;

    // Process whose list view LoadFromLC reads (0: the window's own).
    int GetProcessId() const { return m_iProcessId; }
    void SetProcessId(int id) { m_iProcessId = id; }
    // Key form of later directory listings (kSort...).
    int GetSortStyle() const { return m_iSortStyle; }
    void SetSortStyle(int style) { m_iSortStyle = style; }

    // ---- Searching (ignoring case; -1 when nothing is found) ----

    // Index of the first line equal to text as a whole.
    int FindString(const char *text) const;
    // Index of the first line that begins with text; flag not 0 searches from the
    // last line backwards.
    int FindStringStart(const char *text, int flag) const;
    // Index of the first line that holds text anywhere.
    int FindStringSegment(const char *text) const;
    // Adds text unless FindString finds it. Result: 1 added; 0 already present.
    int AddIfNew(const char *text);
    // The same. Result: the index of the present or the added line.
    int AddIfNewIdx(const char *text);

    // ---- key|value lines ----
    // A line's key is its first '|' field (at most 99 characters, compared whole and
    // ignoring case); its value is the rest after the first bar.

    // Puts the value of the first line with key into value. When none is found and
    // report is 1, value becomes "<key> to found"; otherwise it is left as it was.
    // Result: the line's index; -1.
    int FindValue(const char *key, CTxt &value, int report);
    // Empties value, then FindValue.
    int FindValueReset(const char *key, CTxt &value, int report);
    // The key's value as an integer (atoi); -1 when the key is absent.
    int FindValueInt(const char *key);
    // value not null: the key's line becomes "key|value" (replaced in place or
    // appended). value null: the key's line is removed. Result: the index of the key's
    // line; -1 when value is null and the key is absent.
    int SetValue(const char *key, const char *value);
    // The key's line becomes "key|n" with n its present integer value + 1 (1 for a new
    // key), in place or appended. Result: the index of the key's line.
    int AddCnt(const char *key);

    // ---- Sorting ----

    // Sorts ascending, comparing bytes after turning A..Z into a..z; the order of
    // equal lines is undefined. The list is rebuilt with initial size and grow-by of
    // count + 100. Entries without text become empty lines.
    void Sort();
    // The same with compare, which gets the addresses of two zero-terminated lines.
    // The list's sizing is kept.
    void SortCust(int (*compare)(const void *, const void *));
    // Sort's comparison: the zero-terminated texts at a and b, A..Z as a..z.
    static int CompareTxtSlotNoCase(const void *a, const void *b);

    // ---- Saving ----

    // Writes each line and CR LF to path, as a new file (atomically replacing an old
    // one) or, append 1, at its end; max above 0 writes only the first max lines.
    // msg becomes "Saved %d lines to %s" ("Saved %d line to %s" for a count of 0 or
    // 1), the count being the whole list's. Result: 0; -1 when the file cannot be
    // opened or written, with msg "Cannot open %s (%s)" (an old file then stays).
    int SaveToFile(const char *path, CTxt &msg, int max = 0, int append = 0);
    // SaveToFile that also commits the lines to the disk before it reports success
    // (Platform/FileSystem.h, ESync::kCommit), for files that hold the user's state.
    int SaveToFileCommit(const char *path, CTxt &msg, int max = 0, int append = 0);
    // Saves all lines as a new file under the first free numbered name for pattern
    // (CTxt::GetNextFile). Result: as SaveToFile; -10 when pattern holds no "%%",
    // with msg "Missing Sequence Placeholder (%) in: <pattern>".
    int SaveToNextFile(const char *pattern, CTxt &msg);

    // ---- Loading (result: the number of lines afterwards, or negative) ----

    // Replaces the content by the file's lines (ReadFileLine, lines cut at 99 999
    // characters). The text after the last line break is added only when flag is not
    // 0, and then even when empty. Result: count; -1 with msg "Cannot open %s (%s)"
    // when the file cannot be opened (the list is unchanged then) or a read fails
    // (the list then holds the lines read before the failure).
    int LoadFromFile(const char *path, CTxt &msg, int flag = 0);
    // Reads the file's lines with the buffered reader (lines cut at 99 999
    // characters; a last line without line break counts). max >= 0 replaces the
    // content, max < 0 appends; max > 0 stops at max lines. Result: count; -1 with msg
    // "Cannot open %s (%s)" (the list is unchanged then).
    int LoadFromFileBuf(const char *path, CTxt &msg, int max = 0);
    // LoadFromFileBuf, then in every line each double quote is removed and switches
    // between inside and outside quotes, and a comma outside quotes becomes a TAB.
    int LoadFromCSV(const char *path, CTxt &msg);
    // Replaces the content by the lines of text: LF ends a line, CR is dropped, a last
    // line without LF counts only when not empty. A null text empties the list.
    int LoadFromTxt(const char *text);
    // clear 1 empties the list first; then adds every field of text (strfld with
    // delim), trimmed of blanks at both ends, that is not empty.
    int LoadFromFields(const char *text, char delim, int clear);
    // append 0 empties the list first; then adds a copy of every line of other.
    int LoadFromTxtArray(const CTxtArray *other, int append);
    // Replaces the content by copies of strings.
    int LoadFromStrArray(const CStringArray &strings);

    // Directory listing: appends a line per entry of folder Dir matching Path (null or
    // "" all, "!ext" all files of extension ext, else a wildcard pattern) and does not
    // sort. Desc 1 lists each matching subfolder the same way first (nLev + 1); a
    // folder is added as a line after that unless File is 1 or an "!ext" filter is
    // set. Files are added in '/' form with the key of the sort style. A folder
    // reached again below itself through a link is not entered again. log above 0
    // logs on channel "LoadFromDir" (above 1 also every entry). Folders that cannot be
    // listed add nothing. Result: count.
    int LoadFromDirNoSort(const char *Dir, int Desc, int File, const char *Path, int nLev, int log);
    // LoadFromDirNoSort, then at the top level (nLev 0) Sort.
    int LoadFromDir(const char *Dir, int Desc, int File, const char *Path, int nLev, int log);
    // Sort style := 1, then LoadFromDir with the listing itself unlogged.
    int LoadFromDirSortTime(const char *Dir, int Desc, int File, const char *Path, int nLev,
                            int log);
    // Sort style := style, then LoadFromDir with the listing itself unlogged.
    int LoadFromDirSortTimeStyle(int style, const char *Dir, int Desc, int File, const char *Path,
                                 int nLev, int log);
    // Appends every file of folder Dir whose extension is Ext (null or "" all), with
    // the key of the sort style; subfolders are entered when flag is 1, never added.
    // Logs on channel "LoadFromTree". Result: count.
    int LoadFromFilesFromTree(const char *Dir, const char *Ext, int nLev, int log, int flag);

    // Reads another program's list-view rows. This platform has no list-view windows
    // of other programs, so the list is emptied and the result is -1 with msg
    // "HWND %p not SysListView32".
    int LoadFromLC(kvt::WindowHandle window, CTxt &msg, int columns);

  private:
    struct FolderChain;

    CTxt *Entry(int index) const;
    static void DeleteEntry(CTxt *entry);
    // SaveToFile, committed to the disk as eSync says.
    int SaveLines(const char *path, CTxt &msg, int max, int append, kvt::ESync eSync);
    // Adds the line for file path in the list's sort style; false when the file's
    // times cannot be read.
    bool AddFileLine(const char *path);
    int ListDir(const char *Dir, int Desc, int File, const char *Path, int nLev, int log,
                FolderChain *chain);
    int ListTree(const char *Dir, const char *Ext, int nLev, int log, int flag, FolderChain *chain);
    int SortedListing(const char *Dir, int Desc, int File, const char *Path, int nLev, int log,
                      int listLog);

    int m_iProcessId;      // process whose list view LoadFromLC reads (0: the window's own)
    SPtrArray m_arrLines;  // the lines: CTxt objects this list owns, null for none
    int m_iSortStyle;      // key form of directory listings (kSort...)
};
