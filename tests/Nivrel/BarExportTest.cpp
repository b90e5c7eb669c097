// The bar exports and the column reader as a strategy meets them: the library
// loaded in a host at C:/Platform/Host, so the bar files lie in C:/CSV.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

// A float-slot block of 16 slots (or 13 for the column reader), 8 bytes each.
struct SSlots {
    // Each slot is 8 bytes wide but carries a 4-byte float in its first half; the rest stays zero.
    // Set and Get copy the bytes, since assigning to the double would convert the number and store
    // another bit pattern. Slots run from 0 to 15 and are not checked.
    double arr[16] = {};
    void Set(int slot, float value) { std::memcpy(&arr[slot], &value, sizeof value); }
    float Get(int slot) const {
        float value;
        std::memcpy(&value, &arr[slot], sizeof value);
        return value;
    }
};

class NivrelBarExport : public CHostTest {
  protected:
    // The file is compared as raw bytes, so the \r\n line ends count too.
    std::string Csv(const std::string &name) const {
        return kvt_test::ReadFileBytes(Path("CSV/" + name));
    }
    bool WriteColumnFile(const std::string &name, const std::string &text) const {
        return kvt_test::WriteFileBytes(Path("Database/LoadCol/" + name), text);
    }
    // A Csv2 block with the bar 17 Nov 2015 9:30 and the given flags.
    static SSlots Csv2Block(int layout, bool bTime, bool bSymbol, bool bAppend = false) {
        SSlots s;
        // Platform dates are the year, month and day less 19000000, so 20151117 is 1151117. Below
        // 2^24 a float holds whole numbers exactly, so the date survives the slot.
        s.Set(0, 1151117);
        s.Set(1, 930);
        s.Set(2, 123.45f);
        s.Set(3, 124.0f);
        s.Set(4, 123.0f);
        s.Set(5, 123.5f);
        s.Set(6, 1000);
        // Slot 6 holds the volume written as VolUp and slot 11 the one written as VolDn; slots 7
        // to 10 stay zero. Slots 12 to 15 carry the switches: append, time column, symbol column
        // and layout.
        s.Set(11, 500);
        s.Set(12, bAppend ? 1 : 0);
        s.Set(13, bTime ? 1 : 0);
        s.Set(14, bSymbol ? 1 : 0);
        s.Set(15, static_cast<float>(layout));
        return s;
    }
    // One call of KVT_LoadCol for bar at date (platform number) and time HHMM.
    static int LoadCol(CNivrel &lib, const char *name, int bar, int date, int time, int column,
                       float *value = nullptr, char *error = nullptr) {
        SSlots s;
        s.Set(0, static_cast<float>(date));
        s.Set(1, static_cast<float>(time));
        s.Set(7, static_cast<float>(bar));
        s.Set(11, static_cast<float>(column));
        // -77 marks the result slot as untouched. A call that finds no more lines must leave it
        // there, which tells that case from a field that reads as 0.
        s.Set(12, -77);
        char own[256] = "";
        // The reader always gets an error buffer, the local one if the caller brings none. The
        // result slot is read back whatever the return code, so callers can check it after a
        // failure too.
        const int result = lib.KVT_LoadCol(name, s.arr, error ? error : own);
        if (value) *value = s.Get(12);
        return result;
    }
};

TEST_F(NivrelBarExport, FilesHoldHeaderAndRowByteForByte) {
    // The library is loaded only where RunInHost() gives false; otherwise the body below is left
    // out in this process.
    if (RunInHost()) return;
    // Prices go out with a point whatever the platform's locale.
    kvt_test::CScopedGermanLocale german;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // The divisor 100 turns 1234567 into 12345.67. The nearest float is 12345.669921875 and prints
    // as 12345.6699, while a double prints as 12345.6700. The expected rows show by this which
    // column goes through which type.
    int o = 1234567, h = 1240000, l = 1230000, c = 1234567, v = 1500;
    struct Case {
        const char *name;
        // The three kinds share one table, so fields change their meaning: a Csv2 case ignores
        // date and time here, because its bar comes from Csv2Block.
        int kind;  // 0 Csv, 1 Txt, 2 Csv2
        const char *symbol;
        int date, time, flag;  // Csv: append; Txt: close-only; Csv2: layout
        bool bTime, bSymbol;   // Csv2 columns
        const char *file, *content;
    };
    // Every case has a symbol of its own, since the header goes out only with a symbol's first
    // row; that is also why each call returns 1. A time of -1 marks a daily bar. Any flag other
    // than 0, such as 7, makes the Txt form close-only. Csv2 layout 2 writes 1000 + 500 as one
    // volume of 1500.
    const Case cases[] = {
        {"csv intraday: open single, close double precision", 0, "ES", 1151117, 930, 0, false,
         false, "ES.csv",
         "\"Symbol\",Date,Time,Open,High,Low,Close,Volume\r\n"
         "\"ES\",20151117,093000,12345.6699,12400.0000,12300.0000,12345.6700,1500\r\n"},
        {"csv daily", 0, "ESD", 1151117, -1, 0, false, false, "ESD.csv",
         "\"Symbol\",Date,Open,High,Low,Close,Volume\r\n"
         "\"ESD\",20151117,12345.6699,12400.0000,12300.0000,12345.6700,1500\r\n"},
        {"txt intraday, form 18 without padding", 1, "TXA", 1150105, 931, 0, false, false,
         "TXA.txt",
         "\"Date\",\"Time\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\r\n"
         "1/5/2015,09:31:00,12345.6699,12400.0000,12300.0000,12345.6699,1500\r\n"},
        {"txt intraday close-only", 1, "TXB", 1150105, 931, 1, false, false, "TXB.txt",
         "\"Date\",\"Time\",\"Close\",\"Volume\"\r\n1/5/2015,09:31:00,12345.6699,1500\r\n"},
        {"txt daily", 1, "TXC", 1151117, -1, 0, false, false, "TXC.txt",
         "\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\r\n"
         "11/17/2015 00:00:00,12345.6699,12400.0000,12300.0000,12345.6699,1500\r\n"},
        {"txt daily close-only", 1, "TXD", 1151117, -1, 7, false, false, "TXD.txt",
         "\"Date\",\"Close\",\"Volume\"\r\n11/17/2015 00:00:00,12345.6699,1500\r\n"},
        {"csv2 layout 1 with time and symbol", 2, "C1", 0, 0, 1, true, true, "C1.csv",
         "\"Symbol\",Date,Time,Open,High,Low,Close,VolUp,VolDn,\r\n"
         "\"C1\",20151117,093000,123.45,124.00,123.00,123.50,1000,500\r\n"},
        {"csv2 layout 1 bare", 2, "C1B", 0, 0, 1, false, false, "C1B.csv",
         "Date,Open,High,Low,Close,VolUp,VolDn,\r\n20151117,123.45,124.00,123.00,123.50,1000,500\r\n"},
        {"csv2 layout 0 with time", 2, "C0", 0, 0, 0, true, false, "C0.csv",
         "Date,Time,Open,High,Low,Close,VolUp,VolDn,\r\n"
         "11/17/2015,09:30,123.45,124.00,123.00,123.50,1000,500\r\n"},
        {"csv2 layout 2 sums the volumes", 2, "C2", 0, 0, 2, true, true, "C2.csv",
         "\"Symbol\",Date,Time,Open,High,Low,Close,Volume,\r\n"
         "\"C2\",11/17/2015,09:30,123.45,124.00,123.00,123.50,1500\r\n"},
        {"csv2 other layout leaves date and time empty", 2, "C7", 0, 0, 7, true, true, "C7.csv",
         "\"Symbol\",Date,Time,Open,High,Low,Close,VolUp,VolDn,\r\n"
         "\"C7\",,,123.45,124.00,123.00,123.50,1000,500\r\n"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        int result = 0;
        if (k.kind == 0) {
            result = lib.KVT_SaveDataToCsv(0, k.symbol, k.date, k.time, 100, &o, &h, &l, &c, &v,
                                           k.flag);
        } else if (k.kind == 1) {
            result = lib.KVT_SaveDataToTxt(0, k.symbol, k.date, k.time, 100, &o, &h, &l, &c, &v,
                                           k.flag);
        } else {
            SSlots s = Csv2Block(k.flag, k.bTime, k.bSymbol);
            char error[256] = "";
            result = lib.KVT_SaveDataToCsv2(k.symbol, s.arr, error);
            EXPECT_STREQ(error, "");
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Csv(k.file), k.content);
    }
}

TEST_F(NivrelBarExport, RowsAreCountedPerSymbol) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    int o = 100, h = 100, l = 100, v = 1;
    // The divisor is 1, so prices come out as whole numbers with four zeros. The close is the part
    // that changes, which lets the tests tell the rows apart.
    auto csv = [&](const char *symbol, int close, int append = 0) {
        return lib.KVT_SaveDataToCsv(0, symbol, 1151117, 930, 1, &o, &h, &l, &close, &v, append);
    };
    const std::string header = "\"Symbol\",Date,Time,Open,High,Low,Close,Volume\r\n";
    auto row = [](const char *symbol, int close) {
        return std::string("\"") + symbol + "\",20151117,093000,100.0000,100.0000,100.0000," +
               std::to_string(close) + ".0000,1\r\n";
    };
    EXPECT_EQ(csv("ES", 1), 1);
    EXPECT_EQ(csv("NQ", 2), 1);
    EXPECT_EQ(csv("ES", 3), 2);
    EXPECT_EQ(Csv("ES.csv"), header + row("ES", 1) + row("ES", 3));
    EXPECT_EQ(Csv("NQ.csv"), header + row("NQ", 2));
    // Another case of the symbol continues the count; the name keeps the case of
    // the first row's file.
    EXPECT_EQ(csv("es", 4), 3);
    // The row shows the symbol as the caller wrote it, "es", although it lands in ES.csv. No
    // second header appears, because the count went on from 2 to 3.
    EXPECT_EQ(Csv("ES.csv"), header + row("ES", 1) + row("ES", 3) + row("es", 4));
    // Csv2 counts with Csv; Txt counts apart.
    SSlots s = Csv2Block(1, true, true);
    char error[256] = "";
    // NQ already has one Csv row, so this is row 2. The Txt row for ES below is number 1, although
    // Csv has counted three for that symbol.
    EXPECT_EQ(lib.KVT_SaveDataToCsv2("NQ", s.arr, error), 2);
    EXPECT_EQ(lib.KVT_SaveDataToTxt(0, "ES", 1151117, 930, 1, &o, &h, &l, &o, &v, 1), 1);

    // Appending: the first row goes after what the file holds, with its header.
    ASSERT_TRUE(kvt_test::WriteFileBytes(Path("CSV/YM.csv"), "old\r\n"));
    EXPECT_EQ(csv("YM", 5, 1), 1);
    EXPECT_EQ(Csv("YM.csv"), "old\r\n" + header + row("YM", 5));
    // Without append, the first row replaces an old file.
    ASSERT_TRUE(kvt_test::WriteFileBytes(Path("CSV/RTY.csv"), "old\r\n"));
    EXPECT_EQ(csv("RTY", 6), 1);
    EXPECT_EQ(Csv("RTY.csv"), header + row("RTY", 6));

    // Missing and refused symbols: -9, nothing written, nothing counted.
    for (const char *bad : {"", "../ES", "a/b", "C:x", "E S", "..."}) {
        // The symbol becomes part of a file name, so separators, a drive colon, blanks and names
        // made of dots are refused before a file is opened.
        EXPECT_EQ(csv(bad, 7), -9) << bad;
        EXPECT_EQ(lib.KVT_SaveDataToTxt(0, bad, 1151117, 930, 1, &o, &h, &l, &o, &v, 0), -9) << bad;
        EXPECT_EQ(lib.KVT_SaveDataToCsv2(bad, s.arr, error), -9) << bad;
    }
    EXPECT_EQ(lib.KVT_SaveDataToCsv(0, nullptr, 1151117, 930, 1, &o, &h, &l, &o, &v, 0), -9);
    EXPECT_EQ(lib.KVT_SaveDataToCsv2(nullptr, s.arr, error), -9);
    EXPECT_EQ(lib.KVT_SaveDataToCsv2("ES", nullptr, error), -9);
    // "../ES" would have ended up one level above the CSV folder, and "a/b" would have made a
    // folder inside it. The listing below then proves that no other file appeared either.
    EXPECT_FALSE(std::filesystem::exists(Path("ES.csv")));
    EXPECT_FALSE(std::filesystem::exists(Path("CSV/a")));
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(Path("CSV")))
        names.push_back(e.path().filename().string());
    // A directory iterator gives the names in no fixed order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ES.csv", "ES.txt", "NQ.csv", "RTY.csv", "YM.csv"}));
}

TEST_F(NivrelBarExport, FailedOpenAndFailedWriteGiveMinusTen) {
    // The plain file named CSV has to exist before the host starts, since it keeps the library
    // from making the folder of that name. This is why the test calls InHost() and RunHost()
    // itself and not RunInHost().
    if (!InHost()) {
        ASSERT_TRUE(kvt_test::WriteFileBytes(Path("CSV"), "a file, not a folder"));
        ASSERT_EQ(RunHost(), 0);
        return;
    }
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    int o = 100, v = 1;
    EXPECT_EQ(lib.KVT_SaveDataToCsv(0, "ES", 1151117, 930, 1, &o, &o, &o, &o, &v, 0), -10);
    EXPECT_EQ(lib.KVT_SaveDataToTxt(0, "ES", 1151117, 930, 1, &o, &o, &o, &o, &v, 0), -10);
    SSlots s = Csv2Block(1, false, false);
    char error[256] = "";
    EXPECT_EQ(lib.KVT_SaveDataToCsv2("NQ", s.arr, error), -10);
    // The rows were counted: once the folder can be made, no header follows.
    std::filesystem::remove(Path("CSV"));
    // The failed call above was row 1, so this is row 2 although the file is new. It holds just
    // the 09:31 row, without a header. The count follows the calls, not what reached the disk.
    EXPECT_EQ(lib.KVT_SaveDataToCsv(0, "ES", 1151117, 931, 1, &o, &o, &o, &o, &v, 0), 2);
    EXPECT_EQ(Csv("ES.csv"), "\"ES\",20151117,093100,100.0000,100.0000,100.0000,100.0000,1\r\n");

    // A write that fails on a full disk is reported, not counted as written.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // This first row has to succeed, because the next one must be a later row that is added to an
    // existing file.
    EXPECT_EQ(lib.KVT_SaveDataToCsv(0, "YM", 1151117, 930, 1, &o, &o, &o, &o, &v, 0), 1);
    std::filesystem::remove(Path("CSV/YM.csv"));
    // /dev/full opens normally but refuses each write with "no space left", so the error shows
    // only when the data goes out. The link takes effect because the library opens the file by
    // name again for the next row.
    std::filesystem::create_symlink("/dev/full", Path("CSV/YM.csv"));
    EXPECT_EQ(lib.KVT_SaveDataToCsv(0, "YM", 1151117, 931, 1, &o, &o, &o, &o, &v, 0), -10);
}

TEST_F(NivrelBarExport, BarSeriesRoundTrip) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    const std::vector<kvt_nivrel_test::SBar> bars = kvt_nivrel_test::MakeBarSeries(7, 400);
    std::string csv = "\"Symbol\",Date,Time,Open,High,Low,Close,Volume\r\n";
    std::string txt = "\"Date\",\"Time\",\"Close\",\"Volume\"\r\n";
    std::string csv2 = "Date,Open,High,Low,Close,Volume,\r\n";
    std::string columns;
    char buf[256];
    int row = 0;
    for (const kvt_nivrel_test::SBar &b : bars) {
        ++row;
        int o = b.iOpen, h = b.iHigh, l = b.iLow, c = b.iClose, v = b.iVolume;
        // The return value is the symbol's row number, so it must rise by one with each bar. Csv
        // and Txt can share the symbol SER because they count apart and write files with different
        // endings.
        ASSERT_EQ(lib.KVT_SaveDataToCsv(0, "SER", b.iDate, b.iTime, kvt_nivrel_test::kPriceDivisor,
                                        &o, &h, &l, &c, &v, 0),
                  row);
        ASSERT_EQ(lib.KVT_SaveDataToTxt(0, "SER", b.iDate, b.iTime, kvt_nivrel_test::kPriceDivisor,
                                        &o, &h, &l, &c, &v, 1),
                  row);
        SSlots s;
        s.Set(0, static_cast<float>(b.iDate));
        s.Set(1, static_cast<float>(b.iTime));
        s.Set(2, b.iOpen / 100.0f);
        s.Set(3, b.iHigh / 100.0f);
        s.Set(4, b.iLow / 100.0f);
        s.Set(5, b.iClose / 100.0f);
        s.Set(6, static_cast<float>(b.iUpTicks));
        // Layout 2 writes the sum of slots 6 and 11, while the expected row uses iVolume. The two
        // agree only if the series keeps iVolume equal to up ticks plus down ticks. The slots for
        // append, time and symbol stay 0.
        s.Set(11, static_cast<float>(b.iDownTicks));
        s.Set(15, 2);
        char error[256] = "";
        // Csv2 needs another symbol than Csv: both count together and write .csv files, so with
        // SER their rows would mix and the numbers would run ahead of row.
        ASSERT_EQ(lib.KVT_SaveDataToCsv2("SER2", s.arr, error), row);

        // 1151117 + 19000000 is 20151117, which splits into 2015, 11 and 17.
        const int ymd = b.iDate + 19000000;
        const int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
        // The close is divided by the double 100.0, the other prices by 100.0f, as the Csv export
        // does. Using one type for all would change the last digits of larger prices. The time 930
        // times 100 fills up to 093000.
        std::snprintf(buf, sizeof buf, "\"SER\",%08d,%06d,%.4f,%.4f,%.4f,%.4f,%d\r\n", ymd,
                      b.iTime * 100, b.iOpen / 100.0f, b.iHigh / 100.0f, b.iLow / 100.0f,
                      b.iClose / 100.0, b.iVolume);
        csv += buf;
        std::snprintf(buf, sizeof buf, "%d/%d/%04d,%02d:%02d:00,%.4f,%d\r\n", m, d, y,
                      b.iTime / 100, b.iTime % 100, b.iClose / 100.0f, b.iVolume);
        txt += buf;
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d,%.2f,%.2f,%.2f,%.2f,%d\r\n", m, d, y,
                      b.iOpen / 100.0f, b.iHigh / 100.0f, b.iLow / 100.0f, b.iClose / 100.0f,
                      b.iVolume);
        csv2 += buf;
        // The closes are stored as undivided whole numbers, so they can be compared exactly after
        // they come back as floats.
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d,%04d,%d\r\n", m, d, y, b.iTime, b.iClose);
        columns += buf;
    }
    EXPECT_EQ(Csv("SER.csv"), csv);
    EXPECT_EQ(Csv("SER.txt"), txt);
    EXPECT_EQ(Csv("SER2.csv"), csv2);

    // The closes come back bar by bar from a column file of the same series,
    // whose first lines lie before the strategy's first bar.
    ASSERT_TRUE(WriteColumnFile("series.csv", columns));
    // The strategy's bar 1 is the sixth bar of the series. The reader has to skip five lines by
    // date and time and return 6, the line number counted from 1; after that each bar takes the
    // next line, so bar 2 gives 7.
    const size_t first = 5;
    for (size_t i = first; i < bars.size(); ++i) {
        float value = 0;
        ASSERT_EQ(LoadCol(lib, "series.csv", static_cast<int>(i - first + 1), bars[i].iDate,
                          bars[i].iTime, 3, &value),
                  static_cast<int>(i + 1));
        ASSERT_EQ(value, static_cast<float>(bars[i].iClose)) << i;
    }
    // The last bar read was number size - 5 + 1, so this one is still a step forward and not a
    // reload. The lines are used up, hence -4, although the date lies in the past or future of no
    // line that is left.
    EXPECT_EQ(LoadCol(lib, "series.csv", static_cast<int>(bars.size()), 1151117, 930, 3), -4);
}

TEST_F(NivrelBarExport, ColumnReader) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    ASSERT_TRUE(WriteColumnFile("cols.csv",
                                "11/17/2015,0930,1.5,2.5\r\n"
                                "11/17/2015,0931,1.6,2.6\r\n"
                                "\"11/17/2015\",\"0932\",\"1.7\",x\r\n"));
    struct Step {
        int bar, time, column, result;
        float value;
    };
    // The result is the line number, counted from 1, and columns also count from 1 with the date
    // as the first. A field that is missing or no number gives 0 but still counts as a read line.
    // After the last line the result is -4 and the slot keeps -77.
    const Step steps[] = {
        {1, 929, 3, 1, 1.5f},   // the first line at or after the bar
        {2, 1500, 4, 2, 2.6f},  // then line by line, whatever the time
        {3, 930, 4, 3, 0.0f},   // a field that is no number
        {4, 930, 3, -4, -77},   // no more lines
        {2, 931, 9, 2, 0.0f},   // the bar went back: loaded again; column 9 is missing
        {3, 931, 3, 3, 1.7f},
    };
    for (const Step &s : steps) {
        float value = 0;
        EXPECT_EQ(LoadCol(lib, "cols.csv", s.bar, 1151117, s.time, s.column, &value), s.result)
            << "bar " << s.bar;
        EXPECT_EQ(value, s.value) << "bar " << s.bar;
    }
    // A first bar after the file's last line.
    EXPECT_EQ(LoadCol(lib, "COLS.CSV", 1, 1151118, 930, 3), -3);
    // Bar 2 gives -3 again, not the -4 of a file read to its end: a search that found no starting
    // line does not turn into reading line by line.
    EXPECT_EQ(LoadCol(lib, "COLS.CSV", 2, 1151118, 930, 3), -3);
    EXPECT_EQ(LoadCol(lib, nullptr, 1, 1151117, 930, 3), -9);
    EXPECT_EQ(LoadCol(lib, "", 1, 1151117, 930, 3), -9);

    // A missing file: -1 with the loader's text; once it is there, the same name
    // loads it instead of reading on in the old lines.
    char error[256] = "";
    EXPECT_EQ(LoadCol(lib, "late.csv", 3, 1151117, 930, 3, nullptr, error), -1);
    // Only the start of the text is compared, as the part in brackets is the system's own message.
    // rfind with position 0 matches at the beginning or not at all.
    EXPECT_EQ(std::string(error).rfind("Cannot open C:/Database/LoadCol/late.csv (", 0), 0u) << error;
    ASSERT_TRUE(WriteColumnFile("late.csv", "11/17/2015\t09:30:00\t9.5\r\n"));
    float value = 0;
    // Bar 4 follows bar 3 under the same name, which would normally mean the next line. The load
    // for bar 3 failed, so the file is opened now and the search begins at its first line.
    EXPECT_EQ(LoadCol(lib, "late.csv", 4, 1151117, 930, 3, &value), 1);
    EXPECT_EQ(value, 9.5f);

    const std::string log = LogText();
    EXPECT_NE(log.find("LoadCol         |"), std::string::npos);
    EXPECT_NE(log.find("Bar#000001 Date=2015-11-17 09:29:00 Col=3, Load new File "
                       "C:/Database/LoadCol/cols.csv (Max=3, LastBar=-1) - Version 1.1"),
              std::string::npos)
        << log;
    // The log counts lines from 0, so Bar#0 here is the line for which the call returned 1.
    EXPECT_NE(log.find("Found Date=2015-11-17 09:30:00 - Bar#0"), std::string::npos);
    EXPECT_NE(log.find("Bar#000002 Date=2015-11-17 09:31:00 Col=9, Load new File "
                       "C:/Database/LoadCol/cols.csv (Max=3, LastBar=4) - Version 1.1"),
              std::string::npos);
    // LastBar=2 comes from the second call on COLS.CSV. The two calls refused with -9 in between
    // asked for bar 1 and left no trace in it.
    EXPECT_NE(log.find("Load new File C:/Database/LoadCol/late.csv (Max=0, LastBar=2)"),
              std::string::npos);
}

TEST_F(NivrelBarExport, ColumnTimeForms) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    struct Case {
        const char *before, *at;
    };
    // Each pair writes 9:29 and 9:30 in one form: three or four digits are hours and minutes, five
    // or six include seconds, and colons may divide them. The hour needs no leading zero.
    const Case cases[] = {
        {"0929", "0930"}, {"092900", "093000"}, {"09:29:00", "09:30:00"}, {"929", "930"},
        {"92900", "93000"}, {"9:29", "9:30"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A new name for each form makes the reader load a new file, although every call asks for
        // bar 1.
        const std::string name = "forms" + std::to_string(n++) + ".txt";
        ASSERT_TRUE(WriteColumnFile(name, std::string("11/17/2015\t") + c.before + "\t1\r\n" +
                                              "11/17/2015\t" + c.at + "\t2\r\n"));
        float value = 0;
        // The result 2 checks both lines: the first must read as earlier than 9:30 to be skipped,
        // and the second as not earlier to be taken.
        EXPECT_EQ(LoadCol(lib, name.c_str(), 1, 1151117, 930, 3, &value), 2) << c.at;
        EXPECT_EQ(value, 2.0f) << c.at;
    }
}

}  // namespace
