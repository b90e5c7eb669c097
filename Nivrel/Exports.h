// The exported functions of the Nivrel library, which a trading platform's strategy
// calls bar by bar. These are the library's only visible symbols.
//
// Shared conventions of the exports: integers are 32-bit signed; floats are single
// precision; texts are zero-terminated 8-bit strings; dates are the platform's date
// numbers (year - 1900) * 10000 + month * 100 + day (1151117 is 17 November 2015),
// times HHMM; a price passed as an integer comes with an integer divisor (the price
// is value / divisor). Failures are negative results; float results use 1e9 for
// "no value". Every export may be called from any of the platform's threads; those
// that keep or write state run one at a time under the library lock
// (Nivrel/Frame.h).
#pragma once

// Marks a function as one of the library's exports; KVT_CALL is the calling
// convention of the platforms' DLL calls (on 32-bit Windows __stdcall: the callee
// removes the arguments; the DLL exports the names undecorated).
#ifdef _WIN32
#define KVT_EXPORT __declspec(dllexport)
#define KVT_CALL __stdcall
#else
#define KVT_EXPORT __attribute__((visibility("default")))
#define KVT_CALL
#endif

// The platform's context interface of the calling study (the study's variables,
// arrays and price series).
class IHostContext;

extern "C" {

// ---- Zentor indicator ----

// Size of the text buffer of KVT_Zentor: the key text is read up to
// kZentorBufferSize - 1 characters, and an error text written back is cut to that.
constexpr int kZentorBufferSize = 1024;

// Binds the Zentor instance of ID "<key text>/<name>/<firstKey>/<secondKey>" (key
// text: buffer's text, "" for a null buffer; the ID cut to 1023 characters; IDs
// compare without regard to case) to the calling study, creating it on first use.
// On first use the instance binds the study's array variable "arrZentor" (one
// dimension of at least 10 elements; elements 2, 3 and 4 are AvgLen, VolLen and
// Style, read as numbers and truncated) and the up-tick and down-tick volume series
// of context, holding one reference to each. Each call reads the bar number (max
// bars back + current bar - 1); when it is the first or lower than the last one,
// the instance restarts with the parameters of the array.
// Result: 0; -2 name is null; -9 context is null or does not answer the ID of
// our context interface, kIidOwnHostContext (nothing read or created); a
// numbered error writes "KVT_UT64 Error#<n> occured - <message>[: <ID>]" into buffer
// (REQUIRES: buffer holds kZentorBufferSize bytes): -1 (1, "Zentor Initialization
// Error" or "Zentor Get Instance Error", with the ID), -3 (3, "UpTicks missing"),
// -4 (4, "DownTicks missing"), -6 (6, "arrZentor missing"), -7 (7, "arrZentor
// dimensions wrong"), -8 (8, "arrZentor Size wrong"); after errors 7 and 8 the array
// is not kept. -9 also when a host operation fails or an element cannot be read as
// a number: the instance then releases its bindings (the next call binds again),
// the text is logged on channel "ZentorMgr" and buffer is not written. The handle of
// an instance for KVT_ZentorCalc is its creation index + 1 (the "Idx=" of its
// "Added new Zentor Instance" log line, plus 1).
KVT_EXPORT int KVT_CALL KVT_Zentor(const char *name, int firstKey, int secondKey, char *buffer,
                                   IHostContext *context, int unused);

// One calculation step of the instance with the given handle for one bar's up and
// down volume: *result := the bar's up/down balance (-1..+1) times its total volume
// over the instance's average volume; styles 1 to 4 also feed the instance's
// averages. Result 0; -1 for an unknown handle or a null result (nothing written).
KVT_EXPORT int KVT_CALL KVT_ZentorCalc(int handle, float upVolume, float downVolume, int style,
                                       float *result);

// ---- Lumeth adaptive average ----

// The smoothed value of value for this bar: the adaptive average of the instance of
// symbol (compared without regard to case) with nScopeRegr, nScopeWgt, nRespFac,
// barType and key as passed (a nScopeWgt below 1 first becomes nScopeRegr / 3 above
// 12, else nScopeRegr / 2, at least 2). A negative date (taken as its magnitude) or
// a barCounter equal to the last call's replaces the newest value; bar types of 1
// or less with key 0 restart on each new date. nRespFac of 100 or more adds the
// value nRespFac / 100 times with the factor nRespFac % 100; -1818 and -1819 give
// the straight line and parabola fits, -1820 the value itself; nRespFac 61 logs a
// debug line. time is only stored; debugValue only printed. Result: the average;
// 1e9 during the warm-up of a bar type above 1, after a failed fit or an internal
// error; value itself for a null symbol or when no instance can be made.
KVT_EXPORT float KVT_CALL KVT_Lumeth(const char *symbol, int nScopeRegr, int nScopeWgt, float value,
                                     int date, int time, int nRespFac, int debugValue, int barType,
                                     int key, int barCounter);

// ---- Trend reversal score ----

// The trend-reversal score of price against the instance of symbol (compared
// without regard to case), bar and key: a ladder of simple moving averages of the
// prices of its calls, of the lengths fast, fast + step, ... up to slow, step being
// (slow - fast) / 11 and at least 1 (no average when slow is below fast; a length
// of 0 or less never has a value). bar is part of the key, so a study that passes
// its running bar number makes a new instance on every call; fast and slow count
// only when the instance is made; every call pushes price again, also a repeat of
// the same bar. A call earlier (date and time) than the instance's last starts a
// new instance; each new instance logs "AddSym (Ver=1.2c) ..." on channel
// "TrendRev". With lo and hi the smallest and largest average and w = hi - lo:
// *spread := w * factor * 10000 / lo (1e9 when lo is 0); *score := -100 below lo
// (result 1), +100 above hi (result 2), else -100, -75, ..., +75 by the eighth of
// the band price lies in, a boundary counting to the lower one (result 0).
// Result 0 also when w is 0 (score and spread 0); -1 date below 900000, price NaN
// or infinite (nothing pushed) or no average has a value yet; -2 symbol null.
// *score and *spread (when not null) are 0 unless set above.
KVT_EXPORT int KVT_CALL KVT_TrendReversal(int unused, const char *symbol, int date, int time, int bar,
                                 int key, float price, float factor, int fast, int slow,
                                 float *score, float *spread);

// ---- Tovrik excursion statistics ----

// The Tovrik store serves one symbol per process: a call for another symbol
// (without regard to case) empties it and takes that call's mode (below 0: the
// window does not stop at the day's end, else it does; magnitude above 1000:
// results in basis points; magnitude mod 1000: Scope, at least 2), logging
// "LoadDB done, ..." on channel "GRUVO_FUNC". It keeps one point per date and
// time (HHMM, so the first bar of a minute), in time order.

// Adds one bar (open, high, low, close over divisor in single precision, and the
// volume) to the store; a bar already stored changes nothing, an earlier bar than
// the newest goes in at its place. Logs "Add Max=... Idx=..." on channel "Tovrik".
// Result: the number of stored points; -1 date below 900000; -2 symbol or one of
// the five pointers null; -3 divisor 0 or less (nothing stored after an error).
KVT_EXPORT int KVT_CALL KVT_TovrikAdd(int unused, const char *symbol, int date, int time, int divisor,
                             int *open, int *high, int *low, int *close, int *volume, int mode);

// The excursions after the stored bar Scope points before the bar of date and time,
// over the points after it up to that bar (stopping at the first bar of another day
// unless the mode said otherwise), in price units or basis points of the start
// price: *out1 the largest fall of a low below the start bar's low, *out2 the
// largest rise of a high above it, *out3 the largest rise of a high above the start
// bar's high, *out4 the largest fall of a low below it (0 when none). Logs
// "ret=..., Long=..., Short=..." on channel "Tovrik". Result: Scope; -1 date below
// 900000, the bar not stored or fewer than Scope points after the first; -2 flag 0.
// The four results (when not null) are 0 unless set above.
KVT_EXPORT int KVT_CALL KVT_TovrikCalc(int unused, int flag, int date, int time, int unused2, float *out1,
                              float *out2, float *out3, float *out4);

// ---- Bar export and column files ----

// Bar files lie in "<base folder>/../CSV" (made when missing), named after the
// symbol with its case kept: "<symbol>.csv" for KVT_SaveDataToCsv and
// KVT_SaveDataToCsv2, "<symbol>.txt" for KVT_SaveDataToTxt. Rows end in CR LF,
// numbers are written in the C locale. Each export counts the rows of each symbol
// (without regard to case) for the process, KVT_SaveDataToCsv and
// KVT_SaveDataToCsv2 together, KVT_SaveDataToTxt apart: the first row of a symbol
// writes the header and replaces the file (unless appending), later rows append.
// A symbol that is null, empty or fails the file-symbol check (Core/Quotes/
// SymbolCheck.h) gives -9 and counts nothing; a file that cannot be written gives
// -10 (the row was counted, so the next row writes no header). A daily bar (time
// below 0) counts as midnight of its date. Error buffers hold 256 bytes; longer
// texts are cut to 255 characters.

// Writes one bar to "<symbol>.csv": header "\"Symbol\",Date,Time,Open,High,Low,Close,
// Volume" (daily: without Time); row "\"<symbol>\",YYYYMMDD,HHMMSS," (daily: without
// the time), open, high, low (value / divisor in single precision) and close
// (in double precision) with 4 decimals, and the volume. append not 0: the first
// row appends instead of replacing the file. Null price pointers count as 0.
// Result: the symbol's row count; -9; -10.
KVT_EXPORT int KVT_CALL KVT_SaveDataToCsv(int unused, const char *symbol, int date, int time,
                                          int divisor, int *open, int *high, int *low, int *close,
                                          int *volume, int append);

// Writes one bar to "<symbol>.txt": the quoted header "Date","Time","Open","High",
// "Low","Close","Volume" (daily: without "Time"; closeOnly not 0: without "Open",
// "High" and "Low"); the row starts with the date-time as "M/D/YYYY,HH:MM:SS"
// (daily: "M/D/YYYY 00:00:00"), then the prices (single precision, 4 decimals)
// and the volume. Result: the symbol's row count; -9; -10.
KVT_EXPORT int KVT_CALL KVT_SaveDataToTxt(int unused, const char *symbol, int date, int time,
                                          int divisor, int *open, int *high, int *low, int *close,
                                          int *volume, int closeOnly);

// Writes one row from a block of 8-byte slots (a float in the first four bytes of
// each; integers truncated): 0 date, 1 time (below 0 counts as 0), 2 to 5 open,
// high, low, close, 6 up volume, 11 down volume, 12 above 0 appends the first row,
// 13 above 0 adds a Time column, 14 above 0 a Symbol column, 15 the layout. Header
// ["\"Symbol\","]Date,[Time,]Open,High,Low,Close,VolUp,VolDn, (layout 2: Volume,
// instead of VolUp,VolDn,); row ["\"<symbol>\","]date,[time,] the prices with 2
// decimals, then up and down volume (layout 2: their sum). Dates and times:
// layouts 0 and 2 MM/DD/YYYY and HH:MM, layout 1 YYYYMMDD and HHMMSS, others empty.
// An unexpected failure logs "Internal Error occured (State=%d)" on channel "CSV2"
// and copies it into errorText. Result: the symbol's row count; -9 (also for a
// null block); -10.
KVT_EXPORT int KVT_CALL KVT_SaveDataToCsv2(const char *symbol, void *slots, char *errorText);

// Reads the next line of the column file "C:/Database/LoadCol/<fileName>" for the
// bar of the slot block (0 date, 1 time, 7 bar number, 11 column; the value goes
// into slot 12), as CColumnReader::Next (Nivrel/ColumnReader.h) describes. Result:
// the index of the next line (1 or more); -1 the file cannot be loaded (errorText
// receives the loader's text); -3 no line at or after the bar; -4 no more lines;
// -9 a null or empty name or a null block.
KVT_EXPORT int KVT_CALL KVT_LoadCol(const char *fileName, void *slots, char *errorText);

// ---- Quote hand-off and small exports ----

// Hands a price to the desktop program.
//
// Quote form (symbol not beginning with '*'): writes price (widened to double) as
// "%.*fT" and CR LF, with 5 decimals for a symbol of exactly 6 characters (a currency
// pair), else 4, as the whole content of "C:/Database/QUMA/Quotes/<SYMBOL>.txt", the
// symbol folded to upper case, the folder made when missing, the old file replaced
// at once. Result: the bytes written; -1 when the symbol fails the file-symbol
// check (null, empty, a character other than letters, digits and ".#@$", or ".."),
// when the price is NaN or infinite, or when the file cannot be written (the old
// file then stays).
//
// Multiplier form (symbol "*<root>" or "*@<root>", blanks around the root ignored):
// a price of exactly 1.0 writes nothing and gives 0. Otherwise stores price as the
// root's multiplier in section "Multiplier" of "C:/Database/QUMA/Multi.ini": the
// key is the root's first two characters when the root has more than two and ends
// in a digit (ESZ5 gives ES), else the whole root; the value is "%.*f" with 5
// decimals for a root of 6 or more characters, else 4. Result: 0 stored; -1 for an
// empty root, a key carrying ini syntax ('=', '[', ']', CR, LF, a leading ';'), a
// NaN or infinite price, or a failed write (the file then keeps its old content).
//
// Every -1 logs its reason on channel "QUMA", level 1, unless the previous -1 had
// the same reason (calls that succeed in between do not count).
KVT_EXPORT int KVT_CALL KVT_QUMA(const char *symbol, float price);

// The integer at the start of the file at path: leading white space, an optional
// sign and the digits (0 when no digit follows; clamped to the range of int).
// -1 when path is null or names no regular file that can be read.
KVT_EXPORT int KVT_CALL KVT_ReadInt(const char *path);

// The first real-time bar. The first call of the process starts a monotonic
// stopwatch; the first call that comes more than seconds after it with a bar above
// 0 latches that bar. Result: the latched bar, for the rest of the process and for
// every caller; -1 while none is latched.
KVT_EXPORT int KVT_CALL KVT_IfRealtime(int bar, int seconds);

// Scales five integer prices by factor: when factor is above 0 and not exactly 1,
// each value becomes factor x value in single precision, moved 0.51 away from zero
// and truncated toward zero (so a fraction of .49 or more moves one unit away from
// zero), clamped to the range of int. Any other factor leaves them unchanged; a
// null pointer is passed over. Result: 0.
KVT_EXPORT int KVT_CALL KVT_F_PrcNorm(float factor, int *open, int *high, int *low, int *close,
                                      int *volume);

// ---- Tick sound and speech ----

// Plays a short note for a tick on the first MIDI output device (the platform
// output that KVT_MIDI_OUT names, Platform/MidiOutput.h). While the remembered
// program is below 0 (the first call, or every call after a negative program), the
// device is opened (closed first when open), set to program 0 and then to program
// (its low 7 bits go out; program is remembered as passed); later calls keep the
// remembered program whatever they pass. Then note on with note held to 30..60 and
// velocity held to 20..127, a wait of 5 ms, note off with velocity 0, all on
// channel 0. Without a device nothing is sent. MIDI errors are never reported.
// Holds the player's own lock, not the library lock. Result: 0.
KVT_EXPORT int KVT_CALL KVT_TickSound(int unused, int note, int velocity, int program);

// Speech command: "Speak" and "SpeakWait" speak text, "Stop" stops (whole words,
// any case); any other command does nothing. No speech engine is part of the
// library, so nothing is heard. Result: -2 for a null command, -3 for a null
// text; 1 for Speak or SpeakWait with an empty text; else 0.
KVT_EXPORT int KVT_CALL KVT_Speak(const char *command, const char *text, int unused);

// ---- Chart-event hooks ----

// Chart-event hooks of the platform; they do nothing. KVT_OnDestroy is the same
// function as KVT_OnCreate. Result: 0.
KVT_EXPORT int KVT_CALL KVT_OnCreate(int unused);
KVT_EXPORT int KVT_CALL KVT_OnDestroy(int unused);

}  // extern "C"
