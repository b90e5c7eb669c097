// The contract-multiplier file: section "Multiplier" of "C:/Database/QUMA/Multi.ini",
// one key per symbol root whose value, a decimal number, is the money value of one
// price unit per share or contract. Its key rule, its reader and its writer; the
// function library writes it, the desktop program reads it.
#pragma once

#include <string>
#include <unordered_map>

class CTxt;

// The multiplier file and its section.
constexpr char kMultiplierFile[] = "C:/Database/QUMA/Multi.ini";
constexpr char kMultiplierSection[] = "Multiplier";

// Results of WriteMultiplier.
enum EMultiplierResult {
    kMultiplierBadKey = -1,       // the key fails CheckMultiplierKey or CheckFileSymbol
    kMultiplierBadValue = -2,     // NaN or infinite
    kMultiplierWriteFailed = -3,  // the file could not be written (it keeps its old content)
};

// key becomes the multiplier key of symbol (or of a symbol root): the first two
// characters when the last character is a decimal digit and there are more than
// two (a futures contract: ESZ5 gives ES), else the whole text (CL, EURUSD, ES5).
// A null symbol gives "". Result: the length of key.
int GetMultiplierKey(const char *symbol, CTxt &key);

// The multiplier stored for symbol: the value of its key (GetMultiplierKey) in the
// multiplier file, read as text with the default "1.000" (the file is never
// written) and converted as the decimal number at its start in the C locale; text
// that is no number gives 0. A missing file or key, or a key that fails
// CheckMultiplierKey, gives 1.0.
double ReadMultiplier(const char *symbol);

// ReadMultiplier for the many symbols of one pass (a portfolio load): the
// multiplier file is read once, at the first Read, and every later Read gives
// what ReadMultiplier gave for the file as it was then, whatever the file holds
// by now. One object is used by one thread at a time.
class CMultiplierMemo {
  public:
    // ReadMultiplier(symbol) on the file as of the first Read.
    double Read(const char *symbol);

  private:
    bool m_bRead = false;  // the file was read
    // The values of the multiplier section by key in lower case (first key wins).
    std::unordered_map<std::string, std::string> m_mapValues;
};

// Stores value for the symbol root in the multiplier file: the key by
// GetMultiplierKey, the value as "%.*f" in the C locale with 5 decimals when the
// root has 6 or more characters, else 4 (so 50.0000 for ESZ5, 100000.00000 for
// EURUSD). The data folder is created when it is missing; the key's line is
// replaced or added and every other line of the file is kept; the file is not
// committed to the disk (the strategies' next writes rebuild it). REQUIRES: root is
// already trimmed. Result: 0 written; kMultiplierBadKey when the key fails
// CheckMultiplierKey, or else the shared symbol check CheckFileSymbol (msg holds
// the failing check's message); kMultiplierBadValue ("Invalid multiplier for %s: not a finite
// number"); kMultiplierWriteFailed ("Cannot write %s (%s)" with the file and the system's error
// text). Success leaves msg as it was.
int WriteMultiplier(const char *root, double value, CTxt &msg);
