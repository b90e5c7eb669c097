// CColumnReader: the column-file reader behind KVT_LoadCol, which feeds a strategy
// one value per bar from a prepared file under "C:/Database/LoadCol".
#pragma once

#include <string>

#include "Core/Text/TxtArray.h"

class CKVTDateTime;

// A column file holds one line per bar: field 1 the date, field 2 the time, then
// values; commas or tabs separate them, double quotes are dropped. The reader keeps
// the loaded lines, the file name, the last bar number and a cursor (the next line
// to give). One reader is used by one thread at a time.
class CColumnReader {
  public:
    // Result codes of Next.
    enum { kLoadFailed = -1, kNoStart = -3, kNoMoreLines = -4, kNoFileName = -9 };

    CColumnReader() = default;
    CColumnReader(const CColumnReader &) = delete;
    CColumnReader &operator=(const CColumnReader &) = delete;

    // One call of the strategy for bar number bar at the platform date and time
    // (date (year - 1900) * 10000 + MMDD, time HHMM), reading column (1-based field).
    // The file "C:/Database/LoadCol/<fileName>" is loaded (the folder made when
    // missing) on the first call, for another name (whole, any case) and when bar
    // goes back or the last bar is below 1; each load logs one line on channel
    // "LoadCol". After a load the first line whose date-time is valid and not before
    // the bar's is the start (logged); from then on each call takes the next line.
    // *value receives the column of the line taken as a number (0 when it is missing
    // or no number). Result: the index of the next line (1 or more); kNoFileName for
    // a null or empty name; kLoadFailed with *error the loader's text (the name is
    // forgotten, so the next call loads again); kNoStart when no line qualifies;
    // kNoMoreLines after the last line.
    int Next(const char *fileName, int date, int time, int bar, int column, float *value,
             std::string *error);

    // Stage Next had reached (1 start, 2 counted, 5 date-time set, 8 searching), for
    // the text of an unexpected failure.
    int GetStage() const { return m_iStage; }
    // Index of the next line to give; -1 before the start line is found.
    int GetCursor() const { return m_iCursor; }

  private:
    // The index of the start line for the bar's date-time, or -1.
    int FindStart(const CKVTDateTime &barTime) const;

    CTxtArray m_arrLines;
    std::string m_sName;
    bool m_bHaveName = false;
    int m_iLastBar = -1;
    int m_iCursor = -1;
    int m_iStage = 0;
};
