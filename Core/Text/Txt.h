// CTxt: the system's growable string of 8-bit characters, with editing, search,
// replacement, trimming, hexadecimal and number text, and formatting.
#pragma once

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

// The list of texts that FindStringArray searches.
using CStringArray = std::vector<std::string>;

// A zero-terminated 8-bit text in storage of its own (buffer, length, capacity).
//
// Storage comes from kvt::TaskMemAlloc and is grown to exactly length + 2 bytes
// whenever it must grow; it never shrinks except by release. An empty string either
// owns no storage (buffer null, the state after construction) or holds "".
// Editing operations return the new length (0 or more) or a negative code.
// Operations that build a new text do so in a scratch block first, so their text
// arguments may point into this string's own text.
// Positions are 0-based byte offsets unless stated otherwise. Letters, digits and case
// are the plain ASCII ones; bytes 128 to 255 are neither letters nor digits.
// Edits whose storage or scratch memory grows with the text (insertion, replacement,
// filling, hexadecimal and text conversions, loading from a list or a record) throw
// nothing: when that memory cannot be had they leave the text as it was and give the
// old length, unless their comment says otherwise.
// One object is used by one thread at a time.
class CTxt {
  public:
    // Largest text that Format, FormatV and Format(id) produce; longer output is cut.
    static constexpr int kFormatLimit = 100000;
    // Growth limit of ReplaceInText: a result that grows the text by this many
    // characters or more is cut to the old length + kScratchSlack - 1 characters.
    static constexpr int kScratchSlack = 1000;

    // ---- Lifetime and state ----

    // Empty, without storage.
    CTxt();
    // Copy of text; null gives an empty string without storage.
    CTxt(const char *text);
    // Deep copy of other's text; a copy of a string without storage owns none either.
    CTxt(const CTxt &other);
    // Takes over other's storage; other is left empty without storage.
    CTxt(CTxt &&other) noexcept;
    // Releases the storage.
    ~CTxt();

    // Releases the storage; afterwards empty without storage.
    void Empty();
    // The same as Empty.
    void ReleaseBuffer();
    // Forgets the storage without releasing it (for storage handed to another owner):
    // buffer null, length 0, capacity 0.
    void Reset();
    // End-of-process hook of the class. The class keeps no process-wide storage, so
    // this releases nothing.
    static void Shutdown();

    // Length of the text: the bytes before the terminator at that position (a zero byte
    // stored by ReadFromRam counts).
    int GetLength() const { return m_iLen; }
    // Size of the storage in bytes (0 without storage).
    int GetCapacity() const { return m_iSize; }
    // 1 when the length is 0 or less, else 0.
    int IsEmpty() const { return m_iLen <= 0 ? 1 : 0; }
    // 1 when the length is above 0, else 0.
    int IsFilled() const { return m_iLen > 0 ? 1 : 0; }

    // The text, never null: a string without storage first stores "" (2 bytes).
    operator const char *();
    // The text, never null: a string without storage gives a static "".
    operator const char *() const;
    // The raw buffer, null when the string owns no storage.
    char *GetData() { return m_pBuf; }
    const char *GetData() const { return m_pBuf; }

    // The character at pos. REQUIRES: the string owns storage and 0 <= pos <= length.
    char GetAt(int pos) const {
        assert(m_pBuf != nullptr && pos >= 0 && pos <= m_iLen);
        return m_pBuf[pos];
    }
    char operator[](int pos) const { return GetAt(pos); }
    // Writes ch at pos. REQUIRES: 0 <= pos < length.
    void SetAt(int pos, char ch) {
        assert(m_pBuf != nullptr && pos >= 0 && pos < m_iLen);
        m_pBuf[pos] = ch;
    }

    // ---- Setting and appending ----

    // Null releases the storage. Otherwise copies text with its terminator, reusing the
    // storage when the capacity is at least strlen + 2, else allocating exactly that.
    void SetTxt(const char *text);
    // SetTxt(text).
    CTxt &operator=(const char *text);
    // Copies other's text. Assigning a string that owns no storage makes this string
    // empty without storage; assigning the string to itself changes nothing.
    CTxt &operator=(const CTxt &other);
    // Takes over other's storage (releasing this string's own); other is left empty
    // without storage.
    CTxt &operator=(CTxt &&other) noexcept;
    // AddTxt(text).
    CTxt &operator+=(const char *text);
    // Appends text; grows the storage to exactly the new length + 2 when it is short.
    // Result: the new length (null appends nothing).
    int AddTxt(const char *text);
    // Appends ch; grows the storage to exactly the new length + 2 when the capacity is
    // below length + 3. Result: the new length.
    int Add(char ch);
    // Replaces the text by count copies of ch (a count below 1 counts as 1).
    // Result: the new length; the old one, with the text unchanged, when no storage
    // for count characters can be had.
    int FillChar(char ch, int count);
    // The first width characters of text (padded with blanks to width when shorter),
    // then trailing blanks removed. A negative width counts as 0; null text counts as "".
    void SetTxtFixLen(const char *text, int width);
    // Replaces the text by the count bytes at data and a terminator. Result: count (also
    // when the bytes hold a zero byte, which then ends the visible text); a count below 0
    // or null data counts as 0 bytes.
    int ReadFromRam(const void *data, int count);
    // The text becomes "" (a string without storage gets 2 bytes holding "").
    void MakeEmpty();
    // Cuts the text at pos when pos is less than the length; a negative pos counts as 0.
    void MakeLength(int pos);
    // Cuts the text at width when it is longer, appends blanks up to width when it is
    // shorter. A negative width counts as 0.
    void MakeFixedLength(int width);

    // ---- Insertion ----

    // Inserts text before position pos: a pos beyond the length appends, a negative pos
    // inserts at the front. Null or "" changes nothing.
    // Result: the new length (the old length for null or "").
    int InsertAt(int pos, const char *text);
    // Inserts ch before pos in the same way. Result: the new length.
    int InsertAt(int pos, char ch);

    // ---- Search (the text is not changed) ----

    // First position of ch. Result: the index; -1 the string is empty; -2 ch does not
    // occur.
    int FindChar(char ch) const;
    // First position of any character of list. Result: the index; -1 the string is
    // empty; -2 none occurs (also for a null list).
    int FindCharList(const char *list) const;
    // First position where text occurs, ignoring case; "" is found at 0.
    // Result: the index; -1 when it does not occur or text is null.
    int FindTextA(const char *text) const;
    // Index of the first element of array equal to text ignoring case; -1 when the
    // array is empty, text is null or nothing matches.
    static int FindStringArray(CStringArray &array, const char *text);

    // ---- Replacing and removing (all give -1 and change nothing when empty) ----

    // Every from becomes to, in place. Result: the number of replaced characters
    // (0 when the string is empty).
    int Replace(char from, char to);
    // Scans the text once: every occurrence of find (ignoring case) becomes repl (null
    // or "" removes it); other characters are copied. The result is cut at the old
    // length + kScratchSlack - 1 characters. Result: the new length; -1 empty;
    // -2 find is null or "" (nothing changes).
    int ReplaceInText(const char *find, const char *repl);
    // ReplaceInText(find, "").
    int RemoveFromText(const char *find);
    // Removes every ch. Result: the new length; -1 empty.
    int RemoveChar(char ch);
    // Removes every character of list (null counts as ""). Result: the new length;
    // -1 empty.
    int RemoveCharList(const char *list);
    // Keeps only the characters of list (null counts as ""). Result: the new length;
    // -1 empty.
    int ExtractChar(const char *list);
    // Removes count characters from start (up to the end when count reaches past it).
    // Result: the new length; -1 start negative; -2 start not below the length;
    // -3 count below 1; -4 empty (tested in this order).
    int RemoveRange(int start, int count);
    // Keeps the characters at the 1-based positions first..last inclusive.
    // Result: the new length; -1 empty; -2 first beyond the length; -3 last beyond the
    // length; -4 last before first (in this order); -5 first below 1.
    int ExtractRange(int first, int last);
    // Replaces the text by the characters of src before the first delim (delim 0 takes
    // all of src); trim not 0 drops trailing blanks of the piece. An empty piece (or null
    // src) leaves the string empty without storage. Result: the new length.
    int GetField(const char *src, char delim, int trim);

    // ---- Trimming, case and masks ----

    // Removes every ch at the end, then every ch at the start. Result: the new length;
    // 0 when empty.
    int Trim(char ch = ' ');
    // Removes every ch at the end, in place. Result: the number removed; 0 when empty.
    int TrimRight(char ch = ' ');
    // Keeps only the characters of "0123456789.E+-" (flag 0) or "0123456789.E+-()"
    // (other flags). Result: the new length; 0 without storage.
    int TrimNum(int flag);
    // ASCII case change in place; nothing when empty.
    void MakeUpper();
    void MakeLower();
    // Allowed: letters, digits, "~_+-#$(){}[]" and the characters of extra (may be null).
    // replace 0 changes nothing and gives 0 when every character is allowed, else the
    // code of the first one that is not (as a signed 8-bit value). replace not 0 turns
    // every character that is not allowed into '_' and gives the position of the first
    // one replaced, or -1 when none was. -1 when empty.
    int MaskNonFilename(int replace, const char *extra);
    // As MaskNonFilename with letters, digits, '_' and extra allowed.
    int MaskNonVar(int replace, const char *extra);
    // Every byte below 32 or above 126 becomes '+'. Result: the number replaced; 0 when
    // empty.
    int MaskNonPrintable();

    // ---- Hexadecimal and number text ----

    // flag not 0: every byte becomes two upper-case hexadecimal digits. flag 0: the text
    // is read as pairs of hexadecimal digits (either case), each pair becoming one byte;
    // a last single digit is read alone, and reading stops at the first character that
    // is not a hexadecimal digit (a single digit before it is read alone). A zero byte
    // ("00") ends the text.
    // Result: the new length; -1 when empty.
    int ConvHex(int flag);
    // value as eight upper-case hexadecimal digits; type 1 keeps the last 2, 2 the last
    // 4, 3 the last 6, other types all 8.
    void GetHex(unsigned long value, int type);
    // As GetHex with type 2, 4 or 6 keeping the last 2, 4 or 6 digits, others all 8.
    // Result: the new length.
    int MakeHexValue(int value, int type);
    // count 1..1000: each byte as two upper-case hexadecimal digits and a comma
    // ("0A,FF,"); any other count (or null bytes) gives "GetHexArray(<count>By)".
    void GetHexArray(const unsigned char *bytes, int count);
    // "%.*f" of value without trailing zeros after the decimal point, and without the
    // point when nothing follows it; leading blanks skipped. Result: the new length.
    int MakeValueTxt(double value, int precision);

    // ---- Formatting ----

    // printf-style formatting; the arguments may point into this string's own text.
    // Output beyond kFormatLimit characters is cut; an invalid format gives ""; a zero
    // byte in the output (a "%c" of 0) ends the text.
    void Format(const char *fmt, ...) __attribute__((format(KVT_PRINTF_KIND, 2, 3)));
    // Format with an argument list.
    void FormatV(const char *fmt, va_list args) __attribute__((format(KVT_PRINTF_KIND, 2, 0)));
    // Format with string id of the program's string table (Core/StringTable.h) as the
    // format; an unknown id formats "" (the text becomes "").
    void Format(unsigned int id, ...);
    // Message-style formatting of src. An insert %1..%99 takes argument number n of the
    // argument list, optionally with a printf format between exclamation marks ("%1!d!",
    // "%2!-8s!", "%3!04X!"); without one the format is "!s!", so such an argument must
    // be a char * text (null shows as "(null)"; an int needs "!d!"). Arguments are
    // numbered by their position in the list, one slot each; a slot that no insert
    // names is read as pointer-sized. '*' widths and precisions take the slots from the
    // insert's number on and the value the slot after them ("%1!*.*s! %4" reads width,
    // precision and text from arguments 1, 2 and 3, then argument 4). Conversions: d i u o x X c s
    // p with the length prefixes h hh l ll I32 I64; floating-point and wide conversions are not
    // supported. Escapes: "%%" '%', "%n" "\r\n", "%r" '\r', "%t" TAB, "%0" ends the text; '%'
    // before any other character that is not a digit gives that character ("%." '.', "%!" '!',
    // "% " a blank). Line breaks of src are kept as they are; a zero byte in the output
    // (a "!c!" insert of 0) ends the text.
    // Result: the new length (0 or more); -1 src is null; -2 the result would exceed
    // kFormatLimit characters; -3 an insert's format is malformed, unterminated or not
    // supported; -4 no storage could be had. On failure the string keeps its old text.
    // Never throws.
    int FormatMessageA(const char *src, ...);
    // FormatMessageA with string id of the program's string table as src; an unknown id
    // formats "" (result 0).
    int FormatMessageA(unsigned int id, ...);
    // Replaces the text by the system's message text (at most 999 characters) for the
    // calling thread's last error code; "" when the system has none.
    // Result: the new length.
    int GetSysErrMsg();
    // Appends the text of fmt formatted with file and line; null fmt means
    // "\r\n(File=%s, Line=%d)". REQUIRES: fmt takes a char * and an int, in that order.
    // Result: the new length.
    int AppendFileLocation(const char *file, int line, const char *fmt);
    // Treats the string as a template whose '@' followed by digits n stands for field n
    // of the delim-separated record data. Result: 0 filled; -1 data has no field (or is
    // null); -2 the template is empty; -3 '@' not followed by a digit; -4 field n does not
    // exist, or is empty, with flag 0 (other flags drop such placeholders); -5 memory
    // ran out. On a negative result the string is unchanged. Fields are numbered from
    // 1 as strfld numbers them; data may point into this string's text.
    int FillPlaceHolder(const char *data, int flag, char delim);

    // Paths, files and text conversions (Core/TxtFiles.cpp).
    // Path parts, as the Windows runtime splits a path: 0 drive ("C:" when the path
    // starts with a letter and ':'), 1 folder (up to and including the last '/' or
    // '\'), 2 name (up to the last '.'), 3 extension without its dot, 4 drive and
    // folder, 5 name, dot and extension, 6 drive, folder and name, 7 the whole path.
    // Each of the parts 0 to 3 holds at most 255 characters.

    // out becomes part code of this path; another code, or an empty string, gives "".
    // Result: the length of out.
    int GetFileTxt(int code, CTxt &out) const;
    // 1 when part code of this path and of other are equal ignoring case, else 0. For
    // code 7 both are first put into '/' form (MakeFn), and this string keeps it.
    int IsSameFileTxt(const char *other, int code);
    // '/' form: every '\' becomes '/' except a pair of backslashes (as at the start of
    // a network path); then all trailing '/' are removed.
    void MakeFn();
    // '\' form: every '/' becomes '\'; then all trailing '\' are removed ('C:/' gives
    // 'C:').
    void MakeFnDOS();
    // Gives the path the extension ext (replacing one it has; "" removes it with its
    // dot). Result: 1 when the extension already was ext ignoring case (unchanged),
    // else 0.
    int MakeFileExt(const char *ext);
    // The path becomes name with extension ext (null keeps this path's extension) in
    // this path's folder ('C:/d/old.txt' and 'new' give 'C:/d/new.txt', 'old.txt'
    // gives 'new.txt'), in '/' form. No dot is written for an empty extension.
    // Result: 0.
    int MakeFileName(const char *name, const char *ext);
    // Puts text after the name, before the dot and extension, with a '-' before it
    // when dash is not 0 ('C:/d/f.txt' and '2' give 'C:/d/f-2.txt'). Result: the new
    // length.
    int AddToFn(const char *text, int dash);
    // Puts text before the name, with a '-' after it when dash is not 0. Result: the
    // new length.
    int InsertToFn(const char *text, int dash);
    // out becomes part code of the program file's path (at most 259 characters), in
    // '/' form, with every "/Release/" folder (any case) cut out.
    static void GetExeName(CTxt &out, int code);
    // Numbered file names: the first run of two or more '%' in pattern is replaced by
    // n = 1, 2, ... written with as many digits (leading zeros) as the run has '%',
    // and the string becomes the first such name under which no file or folder
    // exists. Result: that n; -1 when pattern holds no "%%", and then the string is
    // "Missing Sequence Placeholder (%) in: <pattern>". The name is only tested,
    // not reserved.
    int GetNextFile(const char *pattern);

    // ---- Files (failures put their message into this string) ----

    // Replaces the text by the file's bytes (length = size, zero bytes included;
    // readers of the text see it up to the first zero byte). Result: the length;
    // -1 when the file cannot be opened or read, with the text
    // "Cannot open '<path>' (<system error text>)".
    int LoadFromFile(const char *path);
    // Writes the length bytes of the text to path: mode 1 appends, any other mode
    // writes a new file (atomically replacing an old one). Every write and the close
    // are checked. Result: the length; -1 with the text "Missing filename" for a null
    // or empty path, or "Cannot open '<path>' (<system error text>)" (an old file
    // then stays as it was).
    int SaveToFile(const char *path, int mode = 0);
    // SaveToFile that also commits the data to the disk before it returns.
    int SaveToFileCommit(const char *path, int mode = 0);
    // The text becomes every line of lines followed by sep (null: "\r\n"); a line
    // without text gives only sep. An empty (or null) list leaves the string empty
    // without storage. Result: the number of lines; -1 when memory runs out (the
    // text is then unchanged).
    int LoadFromArray(class CTxtArray *lines, const char *sep);
    // Writes the record: a signed 32-bit little-endian n = length + 1, then the text
    // and its zero terminator (n = 1 and one zero byte without storage), at file's
    // position. Result: 4 + n; -1 the count cannot be written; -2 the text cannot.
    int BinarySave(std::FILE *file);
    // Reads one such record from file's position; the text becomes its n - 1
    // characters. Result: 0; -1 when the count is below 1 or the count or the n bytes
    // cannot be read (the string is then empty; the position is where reading stopped).
    int BinaryRead(std::FILE *file);
    // Reads one such record from the size bytes at memory (which may lie in this
    // string's own storage). Result: 4 + n, the bytes used; -1 when size is below 4,
    // the count is below 1 or the record reaches past size (the string is then empty).
    int BinaryRead(const unsigned char *memory, int size);
    // Dumps the file at path into '<name>-<width>.txt' beside it (extension txt):
    // "FILE:\t<path>", "LENGTH=<width>:", then items of width bytes (1 to 4) as
    // little-endian numbers in hexadecimal and decimal with their bytes as characters
    // ('?' outside 32..126), "POS<offset>:" before every item at a multiple of 1000,
    // each line led by "[<offset>]: " when mode is 1. Result: 0; -1 "Empty or missing
    // file <path> (<size code>)"; -2 "Cannot open file <path> (<error text>)";
    // -3 "Read error in workspace file <path>"; -4 the dump cannot be written ("Cannot
    // open file <dump> (<error text>)"); -5 width outside 1..4 ("Invalid item width
    // <width>"); -6 the file is larger than 2^31 - 1 bytes, whose offsets a dump
    // cannot write ("File too large to dump <path> (<size> bytes)"), or memory ran
    // out ("Not enough memory to dump file <path>"); the message goes into this
    // string. The file is read and dumped a block at a time; a failed read or write
    // leaves an older dump as it was.
    int PrintFile(const char *path, int width, int mode);

    // ---- Text conversions (each result is the new length) ----

    // Puts a CR before every LF that has none.
    int InsertCR();
    // mode 0: CR, LF and TAB become the two characters "\r", "\n", "\t". Other modes
    // turn these back; a backslash with any other character is dropped with it, and
    // one at the very end is dropped.
    int ConvCRLF(int mode);
    // XML entities: '"' "&quot;", '&' "&amp;", '\'' "&apos;", '<' "&lt;", '>' "&gt;",
    // and every byte below 32 or from 127 up "&#xHH;" (upper-case hexadecimal).
    int ConvTxt2XML();
    // Changes nothing. Result: 0.
    int ConvXML2Txt();
    // Decodes web-page and form text: "&nbsp;" (any case) a blank, "&amp;" (any case)
    // '&', '\' makes the next character literal, '+' a blank, "%%" '%', '%' and two
    // hexadecimal digits that byte. A '\' at the end, or a '%' with fewer than two
    // characters after it, ends the text there.
    int ConvHTM2TXT();

  private:
    // true when m_pBuf is a block of this string (not null, not the freed-block pattern).
    bool HasBlock() const;
    // Makes the storage hold at least size bytes, keeping the text; allocates exactly
    // size bytes when it must grow. false (nothing changed) when no block can be had.
    bool Reserve(int size);
    // Replaces the text by the len bytes at text, which may lie in this string's storage;
    // reuses the storage when it holds len + 2 bytes, else allocates exactly that.
    // false (nothing changed) when no block can be had.
    bool SetRaw(const char *text, int len);
    // Releases the storage and forgets it.
    void Free();
    // SaveToFile, committing the data to the disk first when bSync.
    int SaveText(const char *path, int mode, bool bSync);
    // Runs body, an edit that builds its new text in scratch memory first: when that
    // memory cannot be had, the edit ends there and the result is onFailure.
    template <typename F>
    static int NoThrowEdit(int onFailure, F body) noexcept {
        try {
            return body();
        } catch (const std::bad_alloc &) {
            return onFailure;
        }
    }

    char *m_pBuf;  // the storage (from kvt::TaskMemAlloc); null when none is owned
    int m_iLen;    // characters before the terminator at m_pBuf[m_iLen]
    int m_iSize;   // bytes of storage; 0 without storage
};

// The text of text, never null, without giving a string storage (the const
// conversion, by name).
inline const char *TxtStr(const CTxt &text) {
    return static_cast<const char *>(text);
}
