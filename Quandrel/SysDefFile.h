// The program's system-definition file "QUMA.xml", which drives the configuration
// dialog: its name, the program's own copy and its installation into the data
// folder.
#pragma once

// The definition in the data folder.
constexpr char kSysDefName[] = "QUMA.xml";

// The program's own definition (lines ended by CR LF).
extern const char kDefaultSysDef[];

// Writes kDefaultSysDef as path when no file is there, through a temporary file
// (a user's file is never replaced). Result: 1 written; 0 a file was there or path
// is null; -1 the write failed (logged on channel "Quandrel").
int InstallSysDef(const char *path);
