// Parameters kept in the registry store under "HKEY_LOCAL_MACHINE\Software\KVT\<key
// name>", for settings that the system-definition file marks for the registry.
#pragma once

#include "Core/Text/Txt.h"

// The parameter valueName of key keyName (null or "" names the program's file name
// without folder and extension, so each program keeps its own parameters). value is
// emptied first. create 1: the key is made when missing and opened with full
// access; otherwise it is opened for reading. When the value exists, value receives
// its whole text. When it does not, value receives defaultValue (null counts as "")
// and that text is stored as the value. Result: 0; -1 the key cannot be opened
// (with create not 1: it does not exist); -2 the missing value cannot be stored
// (always so when the key was opened for reading; value holds the default).
int RegGetParam(const char *valueName, CTxt &value, const char *defaultValue = nullptr,
                const char *keyName = nullptr, int create = 1);

// Stores text (null counts as "") as the parameter valueName of key keyName (as in
// RegGetParam), making the key when missing. Result: 0; -1 the key cannot be made
// or opened; -2 the value cannot be written (the old one stays).
int RegSetParam(const char *valueName, const char *text, const char *keyName = nullptr);
