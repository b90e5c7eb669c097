// Time synchronisation: reading the current UTC or US Eastern time from the time
// page of a public time service, and moving the program's clock to a UTC value.
// CKVTDateTime offers each of these functions as a member of the same name on
// itself (implemented in Core/TimeSync.cpp).
//
// This program does not set the machine's clock: it moves its own clock
// (kvt::ClockNow of Platform/Clock.h, which every "now" of the system reads) by
// an offset, so no privilege is needed and other programs are not affected.
//
// Settings (section INTERNET; each read writes its default back when missing):
//   TimeServiceURL    the time page without query, default
//                     "https://www.time.gov/timezone.cgi"; the query "UTC/s/0"
//                     (universal time) or "Eastern/d/-5 EST" (US Eastern time) is
//                     appended after '?'.
//   TimeServiceTries  fetches before a page without a usable time gives up, 1..100
//                     (default 5).
//   TimeServiceWaitMs wait between two fetches in milliseconds, 0..60000 (default
//                     1000).
#pragma once

#include "Core/Time/KVTDateTime.h"
#include "Core/Text/Txt.h"

// Most the program's clock may be moved from the machine's by SyncGMT, in all,
// in seconds.
inline constexpr int kMaxClockAdjustSec = 3600;

// The reading of one time page as SetNowTimeEST takes it (the rules below): true
// with *pReading set to the first valid date and time of page; false when no line
// gives one, with msg as the last invalid line left it ("Invalid date/time in %s
// (%d, %d)") or unchanged.
bool ScanTimePage(const CTxt &page, CKVTDateTime *pReading, CTxt &msg);

// Sets value to the universal time that the time page shows. The page (its first
// 10000 bytes) is read line by line, empty lines skipped; in a line (upper-cased)
// the first "HH:MM:SS<" whose second ':' lies at the sixth character or later
// gives the time, and the next line "<week day>, <month name> <day>, <year>" the
// date. A line whose date and time do not make a valid value sets msg to
// "Invalid date/time in %s (%d, %d)" (the date line, date, time) and the scan goes
// on. confirm 1: the first reading is only remembered and the page is fetched
// again until a reading differs from it, so that a cached page is not taken.
// Fetches are TimeServiceWaitMs apart, at most TimeServiceTries of them.
// Result: 0, value set, msg the value in text form 0 ("20070306 14:05:09");
//  -1 the URL of the setting is not an http or https URL: msg "SyncTime: Internet
//     open error!";
//  -2 the download failed (connection, timeout, certificate, error status of a
//     redirect): msg "SyncTime: URL open error!";
//  -5 no usable (with confirm 1: no changing) time within the fetches: msg
//     "SetGMT:  Clould not find Universal time".
// On failure value is emptied. Blocks while downloading and between fetches.
int SetNowTimeEST(CKVTDateTime &value, CTxt &msg, int confirm);

// SetNowTimeEST with the query for US Eastern time: value holds Eastern time.
int SetNowTimeGov(CKVTDateTime &value, CTxt &msg, int confirm);

// SetNowTimeEST without confirmation into value (UTC). Result: 0 when value is
// valid afterwards, else -2.
int SetNowURL(CKVTDateTime &value);

// Moves the program's clock so that now is utc (taken as UTC), at a whole second:
// when the current milliseconds are above 100, it first sleeps up to the next
// second. *pAdjustSec (when not null) is set to 0, then to the seconds the clock
// moved. msg becomes "Adjusted %6.3f Sec to %d/%d/%d %02d:%02d:%02d.%03d (From
// %d/%d/%d %02d:%02d:%02d.%03d) DiffNow=%d" (the adjustment; the local time set
// and the local time before, each month/day/year; the whole seconds from local
// now to utc in local time).
// Result: 0 moved; -1 nothing changed: utc is not valid (msg "SetLocalTime failed
// (Error %d=%s)" with EINVAL and its text), or the program's clock would then lie
// more than kMaxClockAdjustSec from the machine's, counting earlier moves (msg
// "SetLocalTime refused: adjustment of %d Sec would move the clock %d Sec from the
// machine's, beyond one hour").
int SyncGMT(const CKVTDateTime &utc, CTxt &msg, float *pAdjustSec = nullptr);
