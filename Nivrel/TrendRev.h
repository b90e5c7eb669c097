// CTrendRev: one instance of the trend reversal score, a ladder of simple moving
// averages of one price series from a fast to a slow length.
#pragma once

#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Nivrel/PtrList.h"

// The instance key is the symbol (compared without regard to case) with the bar and
// the key as the caller passes them. The instance owns the stacks of its ladder
// (CalcPack, shortest first). One thread at a time.
class CTrendRev {
  public:
    // Version shown in the creation line.
    static constexpr char kVersion[] = "1.2c";
    // Number of steps between Fast and Slow, and the EMA flag: no export sets them.
    static constexpr int kSteps = 11;
    static constexpr int kEmaFlag = 0;

    // An instance with these keys and lengths and an empty ladder (BuildLadder makes
    // it). REQUIRES: symbol not null.
    CTrendRev(const char *symbol, int bar, int key, int fast, int slow);
    // Deletes the stacks.
    ~CTrendRev();
    CTrendRev(const CTrendRev &) = delete;
    CTrendRev &operator=(const CTrendRev &) = delete;

    // Builds the ladder: the lengths Fast, Fast + step, ... up to Slow, step being
    // (Slow - Fast) / Steps (Steps of 0 or less counting as 10) and at least 1; no
    // stack when Slow is below Fast. A length of 0 or less gives a stack without
    // slots, which never has a value. A stack that cannot be had is left out.
    // Result: 0.
    int BuildLadder();

    // Pushes price onto every stack (simple average, shortest first) and scores it
    // against the averages that have a value, as Score does with the smallest and
    // the largest of them; *score and *spread (not null) receive the results.
    // Result: Score's, or -1 when no average has a value (the outputs untouched).
    int Compute(float price, float factor, float *score, float *spread);

    // The score of price in the band lo..hi (single precision): w = hi - lo; w of 0
    // or less gives 0 and leaves the outputs untouched. Otherwise *spread := w *
    // factor * 10000 / lo (1e9 when lo is 0), and price below lo gives *score -100
    // and result 1, above hi +100 and result 2; inside the band *score :=
    // trunc((price - lo) * 200 / w * 0.04f) * 25 - 100, the product formed in long
    // double, so a price on a boundary between two of the eight parts falls into the
    // lower one (hi itself scores +75), and result 0. REQUIRES: score and spread not
    // null.
    static int Score(float lo, float hi, float price, float factor, float *score, float *spread);

    // Number of stacks in the ladder.
    int GetLadderSize() const { return ladder.GetSize(); }

    CTxt sSymbol;
    int iBar = 99;
    int iKey = 0;
    CKVTDateTime dtLast;  // date and time of the last call
    int nFast = 10;
    int nSlow = 120;
    int nSteps = kSteps;
    int iEma = kEmaFlag;
    SPtrList ladder;  // CalcPack, owned, shortest first
};
