/*
 * Fetches a web page that shows the current time, picks a date and time out of its text, and can
 * move the program's clock to such a reading. ReadTimePage drives the reading side: it builds the
 * URL from the settings, fetches in a retry loop and hands each page to ScanTimePage. Applying a
 * reading is a separate step that the caller starts with SyncGMT, which expects UTC and keeps its
 * state in the clock offset of kvt. The CKVTDateTime members at the end forward to the free
 * functions with *this.
 */
#include "Core/Time/TimeSync.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Core/Time/EasternTime.h"
#include "Core/Text/Fields.h"
#include "Core/System/HttpGet.h"
#include "Core/Text/LineReader.h"
#include "Core/System/Settings.h"
#include "Platform/Ascii.h"
#include "Platform/Clock.h"
#include "Platform/SysError.h"

namespace {

constexpr int kPageLimit = 10000;
constexpr int kLineLimit = 1000;
constexpr const char *kNoTime = "SetGMT:  Clould not find Universal time";

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

std::string TimePageUrl(const char *query) {
    std::string base;
    const char *def = "https://www.time.gov/timezone.cgi";
    ReadIniStr("INTERNET", "TimeServiceURL", def, base);
    InitIniTxt("INTERNET", "TimeServiceURL", def, 0);
    return base + "?" + query;
}

// Field n of a comma-separated line, without blanks around it.
std::string TrimmedField(const char *line, int n) {
    CTxt field;
    strfld(line, ',', n, n, field);
    field.Trim(' ');
    return std::string(field);
}

}  // namespace

bool ScanTimePage(const CTxt &page, CKVTDateTime *pReading, CTxt &msg) {
    int size = page.GetLength() < kPageLimit ? page.GetLength() : kPageLimit;
    if (size <= 0) return false;
    CLineReader reader;
    reader.SetMemory(page.GetData(), size);
    char line[kLineLimit + 1];
    char dateLine[kLineLimit + 1];
    int n;
    while ((n = reader.GetLine(line, sizeof line)) >= 0) {
        if (n == 0) continue;
        kvt::MakeUpperA(line, static_cast<size_t>(n));
        int at = -1;
        // i is the second ':' of the time. Starting at 5 keeps line + at - 5 inside the buffer,
        // and i + 3 < n keeps the '<' inside the line. In "<B>14:05:09<" the match is i = 8, with
        // ':' at 5 and '<' at 11, so the text starts at 3 and is 8 long.
        for (int i = 5; i + 3 < n; ++i) {
            if (line[i] == ':' && line[i - 3] == ':' && line[i + 3] == '<') {
                at = i;
                break;
            }
        }
        if (at < 0) continue;
        std::string timeText(line + at - 5, std::strchr(line + at, '<') - (line + at - 5));
        int time = CKVTDateTime::GetTimeAlpha(timeText.c_str());
        int m;
        // The date line is consumed here, so after a rejected pair the scan goes on with the line
        // behind it.
        do {
            m = reader.GetLine(dateLine, sizeof dateLine);
        } while (m == 0);  // empty lines are skipped here too
        if (m < 0) break;
        std::string dateText = TrimmedField(dateLine, 2) + " " + TrimmedField(dateLine, 3);
        // 3, 1, 2 are the places of year, month and day among the words of a text like "March 6
        // 2007".
        int date = CKVTDateTime::GetDateAlpha(dateText.c_str(), 3, 1, 2, ' ');
        if (date <= 0 || time < 0) continue;
        CKVTDateTime reading;
        if (reading.SetDT(date, time) == 0 && reading.IsValid()) {
            *pReading = reading;
            return true;
        }
        msg.Format("Invalid date/time in %s (%d, %d)", dateLine, date, time);
    }
    return false;
}

namespace {

int ReadTimePage(CKVTDateTime &value, CTxt &msg, int confirm, const char *query) {
    value.Reset();
    const std::string url = TimePageUrl(query);
    // A setting of 0 still gives one fetch, and 500 gives 100.
    const int tries = Clamp(ReadIniInt("INTERNET", "TimeServiceTries", 5), 1, 100);
    const int waitMs = Clamp(ReadIniInt("INTERNET", "TimeServiceWaitMs", 1000), 0, 60000);
    CKVTDateTime remembered;
    bool haveRemembered = false;
    for (int fetch = 0; fetch < tries; ++fetch) {
        if (fetch > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        CTxt page;
        int rc = HttpGet(url.c_str(), page, 0);
        // Download errors end the call at once; the retries are for pages that arrive but give no
        // accepted reading.
        if (rc == 1) {
            msg = "SyncTime: Internet open error!";
            return -1;
        }
        if (rc > 1) {
            msg = "SyncTime: URL open error!";
            return -2;
        }
        msg = kNoTime;
        CKVTDateTime reading;
        if (!ScanTimePage(page, &reading, msg)) continue;
        reading.GetTxt(msg, 0);
        // With confirm 1 success takes at least two fetches, so a TimeServiceTries of 1 cannot
        // return 0.
        if (confirm == 1 && !haveRemembered) {
            remembered = reading;
            haveRemembered = true;
            continue;
        }
        // The comparison is with the first reading, which is not replaced: 14:05:09, 14:05:09,
        // 14:05:10 is accepted at the third fetch.
        if (haveRemembered && reading.Compare(&remembered) == 0) continue;
        value = reading;
        return 0;
    }
    // Replaces the text of a reading that was not accepted, which GetTxt may have left in msg.
    msg = kNoTime;
    return -5;
}

}  // namespace

// The result is UTC and so fits SyncGMT; the Eastern time of SetNowTimeGov does not.
int SetNowTimeEST(CKVTDateTime &value, CTxt &msg, int confirm) {
    return ReadTimePage(value, msg, confirm, "UTC/s/0");
}

int SetNowTimeGov(CKVTDateTime &value, CTxt &msg, int confirm) {
    return ReadTimePage(value, msg, confirm, "Eastern/d/-5%20EST");
}

// The return code and msg of the fetch are dropped, so all causes of failure become -2.
int SetNowURL(CKVTDateTime &value) {
    CTxt msg;
    SetNowTimeEST(value, msg, 0);
    return value.IsValid() ? 0 : -2;
}

int SyncGMT(const CKVTDateTime &utc, CTxt &msg, float *pAdjustSec) {
    if (pAdjustSec != nullptr) *pAdjustSec = 0;
    CKVTDateTime local = utc;
    if (local.AdjToLocal() != 0) {
        msg.Format("SetLocalTime failed (Error %d=%s)", EINVAL, kvt::SysErrorText(EINVAL).c_str());
        return -1;
    }
    CKVTDateTime nowLocal;
    nowLocal.SetNow();
    const int diffNow = nowLocal.GetDiffSec(&local);

    kvt::SysTime before = kvt::LocalTimeNow();
    // At 250 ms this sleeps 750 ms. The reading is then taken again, because before is also the
    // start point of the reported adjustment.
    if (before.iMilliseconds > 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 - before.iMilliseconds));
        before = kvt::LocalTimeNow();
    }

    const std::int64_t unixSec = UtcToUnixSeconds(utc.GetYear(), utc.m_nMonth, utc.m_nDay,
                                                  utc.m_nHour, utc.m_nMinute, utc.m_nSecond);
    const kvt::Clock::time_point target{std::chrono::seconds(unixSec)};
    // Measured after the sleep and against the program's clock, which already contains the earlier
    // offset; total therefore adds that offset back.
    const auto adjust =
        std::chrono::duration_cast<std::chrono::milliseconds>(target - kvt::ClockNow());
    // The bound holds for the program's whole move against the machine's clock, so
    // that several syncs cannot add up to more.
    const auto total = kvt::GetClockOffset() + adjust;
    // With an offset of 3000 s, a further 700 s is refused although it is small by itself; exactly
    // 3600 s in total is still accepted.
    if (std::chrono::abs(total) > std::chrono::seconds(kMaxClockAdjustSec)) {
        msg.Format(
            "SetLocalTime refused: adjustment of %lld Sec would move the clock %lld Sec from the "
            "machine's, beyond one hour",
            static_cast<long long>(adjust.count() / 1000),
            static_cast<long long>(total.count() / 1000));
        return -1;
    }
    kvt::SetClockOffset(total);

    const kvt::SysTime after = kvt::LocalTimeNow();
    const float adjustSec = CKVTDateTime::GetDiffSecsSYS(&before, &after);
    if (pAdjustSec != nullptr) *pAdjustSec = adjustSec;
    kvt::SysTime set;
    local.GetSYSTEMTIME(&set);
    msg.Format(
        "Adjusted %6.3f Sec to %d/%d/%d %02d:%02d:%02d.%03d (From %d/%d/%d %02d:%02d:%02d.%03d) "
        "DiffNow=%d",
        adjustSec, set.iMonth, set.iDay, set.iYear, set.iHour, set.iMinute, set.iSecond,
        set.iMilliseconds, before.iMonth, before.iDay, before.iYear, before.iHour, before.iMinute,
        before.iSecond, before.iMilliseconds, diffNow);
    return 0;
}

// The leading :: is needed: without it the name would find the member itself, whose parameters do
// not match.
int CKVTDateTime::SetNowTimeEST(CTxt &msg, int confirm) {
    return ::SetNowTimeEST(*this, msg, confirm);
}

int CKVTDateTime::SetNowTimeGov(CTxt &msg, int confirm) {
    return ::SetNowTimeGov(*this, msg, confirm);
}

int CKVTDateTime::SetNowURL() {
    return ::SetNowURL(*this);
}

int CKVTDateTime::SyncGMT(CTxt &msg, float *pAdjustSec) const {
    return ::SyncGMT(*this, msg, pAdjustSec);
}
