// The separator forms of a path, made in place: the '/' form the system works in
// and the '\' form of Windows calls. One converter serves these functions and
// CTxt::MakeFn and CTxt::MakeFnDOS.
#pragma once

#include <cstddef>

class CTxt;

enum class ESlashForm {
    kSlash,      // every single '\' becomes '/', a doubled one stays; trailing '/' go
    kBackslash,  // every '/' becomes '\'; trailing '/' and '\' go
};

// Converts the len bytes at path to form in place and terminates them at the new
// length, which is the result. The first keep characters are never removed as
// trailing separators. REQUIRES: path holds len + 1 bytes (not null when len > 0).
std::size_t ConvertSlashes(char *path, std::size_t len, ESlashForm form, std::size_t keep);

// In place: every single backslash of path becomes '/', a doubled backslash stays
// as it is (so "\\server" keeps its start); then trailing '/' characters are
// removed, never the first character. Result: the new length; 0 for null.
int PathToSlash(char *path);
int PathToSlash(CTxt &path);

// In place: every '/' of path becomes a backslash; then trailing '/' and backslash
// characters are removed, never the first character. Result: the new length; 0
// for null.
int PathToBackslash(char *path);
int PathToBackslash(CTxt &path);
