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
//
// Exports marked "not available in this build" have no engine behind them yet; they
// give the negative result (or 1e9) named in their comment, change nothing and
// compute nothing.
#pragma once

// Marks a function as one of the library's exports.
#define KVT_EXPORT __attribute__((visibility("default")))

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
// Result: 0; -2 name is null; -9 context is null (nothing read or created); a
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
KVT_EXPORT int KVT_Zentor(const char *name, int firstKey, int secondKey, char *buffer,
                          IHostContext *context, int unused);

// One calculation step of the instance with the given handle for one bar's up and
// down volume: *result := the bar's up/down balance (-1..+1) times its total volume
// over the instance's average volume; styles 1 to 4 also feed the instance's
// averages. Result 0; -1 for an unknown handle or a null result (nothing written).
KVT_EXPORT int KVT_ZentorCalc(int handle, float upVolume, float downVolume, int style,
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
KVT_EXPORT float KVT_Lumeth(const char *symbol, int nScopeRegr, int nScopeWgt, float value,
                            int date, int time, int nRespFac, int debugValue, int barType, int key,
                            int barCounter);

// ---- Trend reversal score ----

// The trend-reversal score of price. Not available in this build: -1 (no average
// has a value), with *score and *spread (when not null) set to 0.
KVT_EXPORT int KVT_TrendReversal(int unused, const char *symbol, int date, int time, int bar,
                                 int key, float price, float factor, int fast, int slow,
                                 float *score, float *spread);

// ---- Tovrik excursion statistics ----

// Adds one bar to the store; the number of stored points. Not available in this
// build: -1, nothing stored; the five values are not read.
KVT_EXPORT int KVT_TovrikAdd(int unused, const char *symbol, int date, int time, int divisor,
                             int *open, int *high, int *low, int *close, int *volume, int mode);

// The excursion statistics of a stored bar. Not available in this build: -1 (the bar
// is not stored), with the four results (when not null) set to 0.
KVT_EXPORT int KVT_TovrikCalc(int unused, int flag, int date, int time, int unused2, float *out1,
                              float *out2, float *out3, float *out4);

// ---- Bar export and column files ----

// Appends one bar to the symbol's CSV file; the row count. Not available in this
// build: -10 (the file cannot be opened), nothing written.
KVT_EXPORT int KVT_SaveDataToCsv(int unused, const char *symbol, int date, int time, int divisor,
                                 int *open, int *high, int *low, int *close, int *volume,
                                 int append);

// The text-file form of KVT_SaveDataToCsv (last argument: close prices only). Not
// available in this build: -10, nothing written.
KVT_EXPORT int KVT_SaveDataToTxt(int unused, const char *symbol, int date, int time, int divisor,
                                 int *open, int *high, int *low, int *close, int *volume,
                                 int closeOnly);

// Writes one row from a block of 8-byte slots (each a float in its first four
// bytes); the row count. Not available in this build: -10; errorText is not written.
KVT_EXPORT int KVT_SaveDataToCsv2(const char *symbol, void *slots, char *errorText);

// Reads the next line of a column file into a block of 8-byte slots. Not available
// in this build: -1 (load failed); errorText is not written.
KVT_EXPORT int KVT_LoadCol(const char *fileName, void *slots, char *errorText);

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
KVT_EXPORT int KVT_QUMA(const char *symbol, float price);

// The integer at the start of the file at path: leading white space, an optional
// sign and the digits (0 when no digit follows; clamped to the range of int).
// -1 when path is null or names no regular file that can be read.
KVT_EXPORT int KVT_ReadInt(const char *path);

// The first real-time bar. The first call of the process starts a monotonic
// stopwatch; the first call that comes more than seconds after it with a bar above
// 0 latches that bar. Result: the latched bar, for the rest of the process and for
// every caller; -1 while none is latched.
KVT_EXPORT int KVT_IfRealtime(int bar, int seconds);

// Scales five integer prices by factor: when factor is above 0 and not exactly 1,
// each value becomes factor x value in single precision, moved 0.51 away from zero
// and truncated toward zero (so a fraction of .49 or more moves one unit away from
// zero), clamped to the range of int. Any other factor leaves them unchanged; a
// null pointer is passed over. Result: 0.
KVT_EXPORT int KVT_F_PrcNorm(float factor, int *open, int *high, int *low, int *close, int *volume);

// ---- Tick sound and speech ----

// Plays a short note for a tick. Not available in this build: 0 and no sound (as
// when there is no MIDI device).
KVT_EXPORT int KVT_TickSound(int unused, int note, int velocity, int program);

// Speaks text. Not available in this build: -2 for a null command, -3 for a null
// text, else -1 (no speech object).
KVT_EXPORT int KVT_Speak(const char *command, const char *text, int unused);

// ---- Chart-event hooks ----

// Chart-event hooks of the platform; they do nothing. KVT_OnDestroy is the same
// function as KVT_OnCreate. Result: 0.
KVT_EXPORT int KVT_OnCreate(int unused);
KVT_EXPORT int KVT_OnDestroy(int unused);

}  // extern "C"
