// Fuzz target of the column files of the trading-platform library: the input is
// written as a column file and read by the column reader for a run of bars, with
// the bar number going back once so that the file is loaded a second time.
#include <cstdint>
#include <string>

#include "Nivrel/ColumnReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    kvt_fuzz::WriteInputFile("Database/LoadCol/fuzz.csv", data, size);
    CColumnReader reader;
    std::string error;
    float value = 0;
    const int bars[] = {1, 2, 3, 4, 2, 3, 4, 5, 6};
    int time = 929;
    for (int bar : bars) {
        reader.Next("fuzz.csv", 1151117, time, bar, bar % 5 - 1, &value, &error);
        time += 1;
    }
    reader.Next("FUZZ.CSV", 1000101, 0, 1, 3, &value, &error);
    return 0;
}
