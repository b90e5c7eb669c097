// Fuzz target of the broker mirror: the input is the broker's account file at the
// start of broker-mirror mode; the mirror's portfolio is loaded back as the main
// dialog does, then synchronised with the input's second half and with the whole
// input again.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Writes the account file with a modification time a step later than the last.
void WriteAccount(const std::uint8_t *data, std::size_t size, int step) {
    kvt_fuzz::WriteInputFile("Database/QUMA/VQ_IB.txt", data, size);
    std::error_code ec;
    std::filesystem::last_write_time(kvt_fuzz::DriveRoot() + "/Database/QUMA/VQ_IB.txt",
                                     std::filesystem::file_time_type::clock::now() +
                                         std::chrono::seconds(step),
                                     ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    WriteAccount(data, size, 0);
    {
        CKVTPortfolio portfolio;
        CTxt path, msg;
        if (portfolio.LoadBrokerMirror(path, msg) >= 0)
            portfolio.LoadPortfolio(static_cast<const char *>(path), msg);
        WriteAccount(data + size / 2, size - size / 2, 1);
        portfolio.IBSync();
        WriteAccount(data, size, 2);
        portfolio.IBSync();
    }
    // Each input starts from an empty data folder.
    kvt_fuzz::RemoveFromDrive("Database");
    return 0;
}
