// The demo script "Demo.txt": its file names, the program's own script that is
// installed when the data folder has none, the split of a script line into
// commands, the entry offset of ADD and the price path along the way points.
#pragma once

#include <string>
#include <vector>

#include "Core/Text/Txt.h"

class CKVTPosition;

// The script in the data folder and the script with its generated lines.
constexpr char kDemoScriptName[] = "Demo.txt";
constexpr char kDemoScriptOutName[] = "DemoNew.txt";

// Most steps a position's price path has (a way point beyond it counts as there).
constexpr int kMaxDemoPathSteps = 36000;

// The program's own demo script (lines ended by CR LF).
extern const char kDefaultDemoScript[];

// Writes kDefaultDemoScript as path when no file is there, through a temporary
// file. Result: 1 written; 0 a file was there; -1 the write failed (logged on
// channel "Quandrel").
int InstallDemoScript(const char *path);

// One command of a script line: its name (trimmed) and its arguments (the text
// after the first ':', empty without one).
struct SDemoCommand {
    CTxt sName;
    CTxt sArgs;
};

// The commands of line: split at ';', each trimmed of blanks and TABs, empty
// ones dropped. A null line gives none. Result: their number.
int SplitDemoCommands(const char *line, std::vector<SDemoCommand> &commands);

// The offset x of an Entry value's rest (from its first '+' or '-' on): an
// optional '+', an optional '-' (negative), an optional '%' (x percent of entry),
// an optional '$', then the number (0 when none), read in the C locale.
double ReadDemoOffset(const char *offset, double entry);

// The price path of pos along params (way points "t/level" joined by '&'; the
// point "100/s" of its start is added last): for each point the level is reached
// in t x 1.2 - (steps so far) equal steps of its place s in the range
// (GetPriceAtRangePercent), each step "SYMBOL=price," with two decimals in the
// C locale, appended to steps. Result: the number of steps; -1 (nothing added)
// when the position has no percent range.
int BuildDemoPricePath(const CKVTPosition &pos, const char *params, std::vector<std::string> &steps);
