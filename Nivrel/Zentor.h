// CZentor: one instance of the Zentor indicator, the balance of up-tick and
// down-tick volume of each bar weighted by the bar's volume against its average,
// with its bindings to the calling study.
#pragma once

#include "Core/Indicators/CalcPack.h"
#include "Core/Text/Txt.h"
#include "Nivrel/HostInterfaces.h"

class CZentor {
  public:
    // An instance with the given ID (copied), no bindings, last bar -1.
    explicit CZentor(const char *id);
    // Releases the bindings still held.
    ~CZentor();
    CZentor(const CZentor &) = delete;
    CZentor &operator=(const CZentor &) = delete;

    // Releases the three host bindings and forgets them, so the next call binds again.
    void DropBindings();
    // Releases the four stacks (keeping their last results) and sets them up again:
    // the volume stack with volLen slots, the other three with avgLen.
    void Restart(int avgLen, int volLen);
    // One calculation step for a bar's up and down volume: *result := the balance
    // (-1..+1) times the bar's total volume over the volume stack's average; styles
    // 1 to 4 also feed the positive, negative and Zentor average stacks (1 and 2
    // exponential, 3 and 4 moving; 1 and 3 only the side the value falls on, 2 and 4
    // both sides every bar). All in single precision. REQUIRES: result not null.
    void Calc(float up, float down, int style, float *result);

    CTxt sID;                  // "<key text>/<name>/<first key>/<second key>"
    int iLastBar = -1;         // absolute bar number of the previous binding call
    CalcPack stackVol;         // moving average of the total volume
    CalcPack stackAvg;         // exponential average of the Zentor value
    CalcPack stackPos;         // average of the positive part
    CalcPack stackNeg;         // average of the negative part, as a positive number
    IHostArray *pArray = nullptr;         // the study's arrZentor (one reference held)
    IHostSeries *pUpTicks = nullptr;      // up-tick volume series (one reference held)
    IHostSeries *pDownTicks = nullptr;    // down-tick volume series (one reference held)
};
