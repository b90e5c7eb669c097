#include "Nivrel/ColumnReader.h"

#include <cstring>

#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"

namespace {

constexpr char kColumnFolder[] = "C:/Database/LoadCol";
constexpr int kDateBase = 19000000;

std::string Str(const CTxt &t) { return t.GetData() ? std::string(t.GetData(), t.GetLength()) : ""; }

// The date-time text of a line's date and time fields. A time without ':' is read
// as digit pairs (HHMM or HHMMSS); an odd count of 3 or 5 digits lacks its leading
// zero ("930" is 09:30).
std::string LineTimeText(const std::string &date, std::string time) {
    if (time.find(':') != std::string::npos) return date + " " + time;
    if (time.size() == 3 || time.size() == 5) time.insert(0, 1, '0');
    auto pair = [&time](size_t at) {
        std::string p = at < time.size() ? time.substr(at, 2) : std::string();
        p.resize(2, ' ');
        return p;
    };
    if (time.size() > 4) return date + " " + pair(0) + ":" + pair(2) + ":" + pair(4);
    return date + " " + pair(0) + ":" + pair(2) + ":00";
}

// Year, month, day, hour, minute and second of dt, for the log lines.
struct SParts {
    int y, mo, d, h, mi, s;
};
SParts Parts(const CKVTDateTime &dt) {
    const int date = dt.GetDate(-2);
    const int time = dt.GetTime();
    return {date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100};
}

}  // namespace

int CColumnReader::FindStart(const CKVTDateTime &barTime) const {
    for (int i = 0; i < m_arrLines.GetSize(); ++i) {
        const char *line = m_arrLines.GetAtTxt(i);
        if (line == nullptr) continue;
        CTxt date, time;
        strfld(line, '\t', 1, 0, date);
        strfld(line, '\t', 2, 0, time);
        CKVTDateTime dt;
        if (dt.SetDT(LineTimeText(Str(date), Str(time)).c_str()) != 0 || !dt.IsValid()) continue;
        if (dt.Compare(&barTime, 6) >= 0) {
            const SParts p = Parts(dt);
            LogTrace("LoadCol", 1, "Found Date=%04d-%02d-%02d %02d:%02d:%02d - Bar#%d", p.y, p.mo, p.d,
                     p.h, p.mi, p.s, i);
            return i;
        }
    }
    return -1;
}

int CColumnReader::Next(const char *fileName, int date, int time, int bar, int column, float *value,
                        std::string *error) {
    m_iStage = 1;
    if (fileName == nullptr || *fileName == '\0') return kNoFileName;
    m_iStage = 2;
    CKVTDateTime barTime;
    barTime.SetDT(date + kDateBase, time * 100);
    m_iStage = 5;
    if (!m_bHaveName || CompareNoCase(m_sName.c_str(), fileName, 1) != 0 || m_iLastBar < 1 ||
        bar < m_iLastBar) {
        m_sName = fileName;
        m_bHaveName = true;
        MakeDirs(kColumnFolder, 0);
        const std::string path = std::string(kColumnFolder) + "/" + fileName;
        CTxt msg;
        const int loaded = m_arrLines.LoadFromCSV(path.c_str(), msg);
        if (loaded < 1) m_arrLines.RemoveAll();
        const SParts p = Parts(barTime);
        LogTrace("LoadCol", 1,
                 "Bar#%06d Date=%04d-%02d-%02d %02d:%02d:%02d Col=%d, Load new File %s (Max=%d, "
                 "LastBar=%d) - Version 1.1",
                 bar, p.y, p.mo, p.d, p.h, p.mi, p.s, column, path.c_str(), m_arrLines.GetSize(),
                 m_iLastBar);
        m_iCursor = -1;
        if (loaded < 1) {
            m_bHaveName = false;
            if (error) *error = Str(msg);
            return kLoadFailed;
        }
    }
    m_iLastBar = bar;
    if (m_iCursor < 0) {
        m_iStage = 8;
        m_iCursor = FindStart(barTime);
        if (m_iCursor < 0) return kNoStart;
    }
    const char *line = m_arrLines.GetAtTxt(m_iCursor);
    if (m_iCursor >= m_arrLines.GetSize()) return kNoMoreLines;
    ++m_iCursor;
    if (value) *value = static_cast<float>(StrFldFloat(line ? line : "", '\t', column));
    return m_iCursor;
}
