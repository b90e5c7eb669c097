// The bar exports (KVT_SaveDataToCsv, KVT_SaveDataToTxt, KVT_SaveDataToCsv2), which
// append the platform's bars to files in the CSV folder beside the host's folder,
// and the column-file export KVT_LoadCol.
#include <exception>
#include <map>
#include <string>

#include "Core/Quotes/SymbolCheck.h"
#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Nivrel/ColumnReader.h"
#include "Nivrel/Exports.h"
#include "Nivrel/FloatSlots.h"
#include "Nivrel/Frame.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"

namespace {

constexpr int kDateBase = 19000000;
constexpr int kNoSymbol = -9;
constexpr int kCannotOpen = -10;

// Slots of the KVT_SaveDataToCsv2 block.
enum {
    kSlotDate = 0,
    kSlotTime = 1,
    kSlotOpen = 2,
    kSlotHigh = 3,
    kSlotLow = 4,
    kSlotClose = 5,
    kSlotUpVolume = 6,
    kSlotDownVolume = 11,
    kSlotAppend = 12,
    kSlotTimeColumn = 13,
    kSlotSymbolColumn = 14,
    kSlotLayout = 15,
};
// Slots of the KVT_LoadCol block.
enum { kSlotBar = 7, kSlotColumn = 11, kSlotValue = 12 };

// Rows written per symbol (compared without regard to case). Guarded by the
// library lock.
class CRowCounter {
  public:
    // Counts one more row of symbol; the count, 1 for its first row.
    int Count(const char *symbol) { return ++m_mapRows[kvt::UpperA(symbol)]; }

  private:
    std::map<std::string, int> m_mapRows;
};

// KVT_SaveDataToCsv and KVT_SaveDataToCsv2 write the same files, so they count
// together; KVT_SaveDataToTxt counts its own.
CRowCounter g_csvRows;
CRowCounter g_txtRows;
// The column-file reader of KVT_LoadCol.
CColumnReader g_columnReader;

// A symbol that may become a file name; else false.
bool SymbolUsable(const char *symbol) {
    CTxt msg;
    return CheckFileSymbol(symbol, msg) == kSymbolOk;
}

// The CSV folder beside the host's folder, made when missing.
std::string CsvFolder() {
    const std::string folder = nivrel::BaseFolder() + "/../CSV";
    MakeDirs(folder.c_str(), 0);
    return folder;
}

// Writes text as the whole new file (bReplace) or at the end of the file.
// Result: 0, or the system error of the open, the write or the close.
int WriteRows(const std::string &path, const std::string &text, bool bReplace) {
    kvt::CFileWriter writer;
    int err = writer.Open(path, bReplace ? kvt::CFileWriter::kReplace : kvt::CFileWriter::kAppend,
                          kvt::ESync::kNoCommit);
    if (err != 0) return err;
    err = writer.Write(text);
    const int closeErr = writer.Close();
    return err != 0 ? err : closeErr;
}

int Value(const int *p) { return p != nullptr ? *p : 0; }

// The price value / divisor in single precision.
double SinglePrice(const int *value, int divisor) {
    return static_cast<double>(static_cast<float>(Value(value)) / static_cast<float>(divisor));
}

std::string Fixed(double value, int decimals) { return FormatFixedC(value, decimals); }

// The bar's date-time from the platform's date and time; a negative time (a daily
// bar) counts as midnight.
CKVTDateTime BarTime(int date, int time) {
    CKVTDateTime dt;
    dt.SetDT(date + kDateBase, time < 0 ? 0 : time * 100);
    return dt;
}

std::string TimeText(const CKVTDateTime &dt, int code) {
    std::string text;
    dt.GetStr(text, code);
    return text;
}

}  // namespace

extern "C" {

int KVT_CALL KVT_SaveDataToCsv(int, const char *symbol, int date, int time, int divisor, int *open,
                      int *high, int *low, int *close, int *volume, int append) {
    nivrel::CLibraryLock lock;
    if (!SymbolUsable(symbol)) return kNoSymbol;
    const int row = g_csvRows.Count(symbol);
    const bool bDaily = time < 0;
    std::string text;
    if (row == 1)
        text = bDaily ? "\"Symbol\",Date,Open,High,Low,Close,Volume\r\n"
                      : "\"Symbol\",Date,Time,Open,High,Low,Close,Volume\r\n";
    text += StrPrintf("\"%s\",%08d,", symbol, date + kDateBase);
    if (!bDaily) text += StrPrintf("%06d,", time * 100);
    text += Fixed(SinglePrice(open, divisor), 4) + "," + Fixed(SinglePrice(high, divisor), 4) + "," +
            Fixed(SinglePrice(low, divisor), 4) + "," +
            Fixed(static_cast<double>(Value(close)) / divisor, 4) + "," +
            Fixed(Value(volume), 0) + "\r\n";
    const std::string path = CsvFolder() + "/" + symbol + ".csv";
    return WriteRows(path, text, row == 1 && append == 0) == 0 ? row : kCannotOpen;
}

int KVT_CALL KVT_SaveDataToTxt(int, const char *symbol, int date, int time, int divisor, int *open,
                      int *high, int *low, int *close, int *volume, int closeOnly) {
    nivrel::CLibraryLock lock;
    if (!SymbolUsable(symbol)) return kNoSymbol;
    const int row = g_txtRows.Count(symbol);
    const bool bDaily = time < 0;
    std::string text;
    if (row == 1) {
        if (bDaily)
            text = closeOnly ? "\"Date\",\"Close\",\"Volume\"\r\n"
                             : "\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\r\n";
        else
            text = closeOnly ? "\"Date\",\"Time\",\"Close\",\"Volume\"\r\n"
                             : "\"Date\",\"Time\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\r\n";
    }
    text += TimeText(BarTime(date, time), bDaily ? 9 : 18) + ",";
    if (!closeOnly)
        text += Fixed(SinglePrice(open, divisor), 4) + "," + Fixed(SinglePrice(high, divisor), 4) +
                "," + Fixed(SinglePrice(low, divisor), 4) + ",";
    text += Fixed(SinglePrice(close, divisor), 4) + "," + Fixed(Value(volume), 0) + "\r\n";
    const std::string path = CsvFolder() + "/" + symbol + ".txt";
    return WriteRows(path, text, row == 1) == 0 ? row : kCannotOpen;
}

int KVT_CALL KVT_SaveDataToCsv2(const char *symbol, void *slots, char *errorText) {
    nivrel::CLibraryLock lock;
    int stage = 1;
    int row = 0;
    try {
        if (!SymbolUsable(symbol) || slots == nullptr) return kNoSymbol;
        row = g_csvRows.Count(symbol);
        const bool bAppend = nivrel::GetSlot(slots, kSlotAppend) > 0;
        const bool bTimeColumn = nivrel::GetSlot(slots, kSlotTimeColumn) > 0;
        const bool bSymbolColumn = nivrel::GetSlot(slots, kSlotSymbolColumn) > 0;
        const int layout = nivrel::GetSlotInt(slots, kSlotLayout);
        stage = 3;
        const std::string path = CsvFolder() + "/" + symbol + ".csv";
        stage = 4;
        const CKVTDateTime dt =
            BarTime(nivrel::GetSlotInt(slots, kSlotDate), nivrel::GetSlotInt(slots, kSlotTime));
        stage = 5;
        std::string text;
        if (row == 1) {
            stage = 6;
            if (bSymbolColumn) text = "\"Symbol\",";
            text += "Date,";
            if (bTimeColumn) text += "Time,";
            text += layout == 2 ? "Open,High,Low,Close,Volume,\r\n"
                                : "Open,High,Low,Close,VolUp,VolDn,\r\n";
        }
        stage = 7;
        std::string dateText, timeText;
        if (layout == 0 || layout == 2) {
            const std::string both = TimeText(dt, 25);
            const size_t comma = both.find(',');
            dateText = both.substr(0, comma);
            timeText = comma == std::string::npos ? std::string() : both.substr(comma + 1);
        } else if (layout == 1) {
            dateText = StrPrintf("%08d", dt.GetDate(-2));
            timeText = StrPrintf("%06d", dt.GetTime());
        }
        if (bSymbolColumn) text += StrPrintf("\"%s\",", symbol);
        text += dateText + ",";
        if (bTimeColumn) text += timeText + ",";
        for (int slot = kSlotOpen; slot <= kSlotClose; ++slot)
            text += Fixed(nivrel::GetSlot(slots, slot), 2) + ",";
        const float up = nivrel::GetSlot(slots, kSlotUpVolume);
        const float down = nivrel::GetSlot(slots, kSlotDownVolume);
        if (layout == 2)
            text += Fixed(up + down, 0) + "\r\n";
        else
            text += Fixed(up, 0) + "," + Fixed(down, 0) + "\r\n";
        const int err = WriteRows(path, text, row == 1 && !bAppend);
        stage = 8;
        return err == 0 ? row : kCannotOpen;
    } catch (const std::exception &) {
        CTxt msg;
        msg.Format("Internal Error occured (State=%d)", stage);
        LogTrace("CSV2", 2, "%s", static_cast<const char *>(msg));
        nivrel::CopyErrorText(errorText, nivrel::kErrorTextSize, msg);
        return row;
    }
}

int KVT_CALL KVT_LoadCol(const char *fileName, void *slots, char *errorText) {
    nivrel::CLibraryLock lock;
    if (fileName == nullptr || *fileName == '\0' || slots == nullptr)
        return CColumnReader::kNoFileName;
    try {
        float value = 0;
        std::string error;
        const int result = g_columnReader.Next(
            fileName, nivrel::GetSlotInt(slots, kSlotDate), nivrel::GetSlotInt(slots, kSlotTime),
            nivrel::GetSlotInt(slots, kSlotBar), nivrel::GetSlotInt(slots, kSlotColumn), &value,
            &error);
        if (result == CColumnReader::kLoadFailed)
            nivrel::CopyErrorText(errorText, nivrel::kErrorTextSize, error.c_str());
        else if (result > 0)
            nivrel::SetSlot(slots, kSlotValue, value);
        return result;
    } catch (const std::exception &) {
        CTxt msg;
        msg.Format("Internal Error occured (State=%d)", g_columnReader.GetStage());
        nivrel::CopyErrorText(errorText, nivrel::kErrorTextSize, msg);
        return g_columnReader.GetCursor();
    }
}

}  // extern "C"
