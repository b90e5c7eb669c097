// The system's settings file: its location next to the program, and the reads and
// writes of keys in it (or in another settings file) with typed values, default
// values and write-back of the normal form.
//
// Every function below takes the section, the key and, last, the settings file to
// use; a null file means the system's own settings file (GetIniFile). Keys and
// sections compare without regard to case (Platform/Profile.h). Values are written
// in normal form: integers "%d", booleans "YES" or "NO", floats with a fixed number
// of decimals, always in the C locale whatever the user's locale is.
#pragma once

#include <string>

#include "Core/Text/Txt.h"

// Size of the buffers that GetExeDir and GetIniFile fill.
constexpr int kIniPathBufSize = 1000;
// Most characters of a value that the text reads take.
constexpr int kIniTxtMaxLen = 999;
// Most characters of a value that the typed reads take.
constexpr int kIniTypedMaxLen = 99;

// ---- Program folder and settings file ----

// Copies the program folder into out: the drive and folder of the running
// program's file with '/' separators, without a trailing separator and without
// a last folder named "Debug" or "Release" (in any case), e.g. "C:/Tools" for
// 'C:\Tools\Debug\app.exe', "C:" for a program in the root of drive C.
// Worked out on the first call (thread-safe) and kept for the life of the process.
// Result: its length. A longer folder is cut to kIniPathBufSize - 1 characters.
// REQUIRES: out holds kIniPathBufSize bytes.
int GetExeDir(char *out);

// Copies the settings file path into out: "<program folder>/<program name>.ini",
// where the program name is the program file's name without folder and
// extension, with a trailing "Debug" and then a trailing "Release" cut (in any
// case). Kept like GetExeDir. Result: its length (cut as in GetExeDir).
// REQUIRES: out holds kIniPathBufSize bytes.
int GetIniFile(char *out);

// The program folder and settings file that GetExeDir and GetIniFile derive from
// a program file path (drive letter optional, '\' or '/' separators).
std::string ExeDirOfProgram(const std::string &programFile);
std::string IniFileOfProgram(const std::string &programFile);

// ---- Text reads (they never write) ----

// Reads the value of key (at most kIniTxtMaxLen characters) into out; def (null
// counts as "") when the key or the file is missing. Result: the number of
// characters read.
int ReadIniTxt(const char *section, const char *key, const char *def, CTxt &out,
               const char *file = nullptr);
// ReadIniTxt into a std::string.
int ReadIniStr(const char *section, const char *key, const char *def, std::string &out,
               const char *file = nullptr);
// ReadIniTxt into the caller's buffer of size bytes (at most size - 1 characters
// and a terminator). Result: the number of characters read; 0 when out is null
// or size is below 1.
int ReadIniBuf(const char *section, const char *key, const char *def, char *out, int size,
               const char *file = nullptr);

// ---- Typed reads with write-back ----
//
// A typed read takes at most kIniTypedMaxLen characters of the value. A missing or
// empty key reads as the default. The value read is converted and formatted in
// normal form, which is written to the key when the key was missing or empty or
// when the stored text differs from the normal form other than in case; a key
// already in normal form is not written. The key is judged again under the
// write's lock before it is written back, so a concurrent write of the key is
// never undone. Failed write-backs are not reported.
// A null section or key reads as the default and writes nothing.

// Result: 1 when the value is "YES" or "TRUE" (any case), else 0; normal form
// "YES"/"NO". def: 0 for NO, anything else for YES.
int ReadIniBool(const char *section, const char *key, int def, const char *file = nullptr);

// Result: the value as a decimal integer (leading blanks, an optional sign and the
// digits up to the first other character; no digits give 0), clamped to the
// range of int. Normal form "%d".
int ReadIniInt(const char *section, const char *key, int def, const char *file = nullptr);

// Result: the value as a floating-point number the way atof reads it in the C
// locale (leading blanks, then the longest decimal number, or hexadecimal one
// after "0x", at the start; none gives 0), rounded to float. Normal form
// "%.4f" of the full-precision value; a value whose "%.4f" text is longer than
// kIniTypedMaxLen characters (beyond about 1e94) in the shortest form that reads
// back as the same number ("1e+308").
float ReadIniFloat(const char *section, const char *key, float def, const char *file = nullptr);

// ReadIniFloat in double precision: the same reading and normal form, the value
// not rounded to float (so "3.3" gives the double 3.3). For numbers that reach
// prices, money or files.
double ReadIniDouble(const char *section, const char *key, double def, const char *file = nullptr);

// ---- Writes ----
//
// Each write is committed to the disk before it returns (settings hold the user's
// state) and gives 0 on success, else the negative system error code (its text is
// kvt::SysErrorText(-result)); the file then keeps its old content. -EINVAL for a
// null or empty section or key, or a section, key or value that holds a line
// break (see Platform/Profile.h).

// force not 0: WriteIniTxt(value). force 0: makes the key exist: a missing key
// gets value (at most kIniTxtMaxLen characters; null counts as ""), a present
// key keeps its value untouched.
int InitIniTxt(const char *section, const char *key, const char *value, int force,
               const char *file = nullptr);
// Writes value unchanged; a null value removes the key.
int WriteIniTxt(const char *section, const char *key, const char *value,
                const char *file = nullptr);
// Writes value as "%d".
int WriteIniInt(const char *section, const char *key, int value, const char *file = nullptr);
// Writes "YES" for a value other than 0, else "NO".
int WriteIniBool(const char *section, const char *key, int value, const char *file = nullptr);
// Writes value as "%.*f" with decimals (a negative count gives 6, as printf does).
int WriteIniFloat(const char *section, const char *key, float value, const char *file,
                  int decimals);
