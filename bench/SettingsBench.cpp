// Settings reads from an unchanged file of 100, 1 000 and 10 000 keys beside the
// least such a read can cost: one status call of the file and a hash-map lookup.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <string>
#include <unordered_map>

#include "Core/System/Settings.h"
#include "bench/MedianRatios.h"
#include "tests/Support/TempDrive.h"

namespace {

// A settings file of n keys in ten sections; the key read lies in the middle.
struct SSettingsFile {
    std::string sPath;    // as the system names it
    std::string sNative;  // on this machine
    std::string sKey;
    std::unordered_map<std::string, std::string> mapValues;
};

const SSettingsFile &FileOf(int n) {
    static const kvt_test::TempDrive drive;
    static std::unordered_map<int, SSettingsFile> s_files;
    auto it = s_files.find(n);
    if (it != s_files.end()) return it->second;
    SSettingsFile f;
    f.sPath = "C:/keys" + std::to_string(n) + ".ini";
    f.sNative = drive.Path("keys" + std::to_string(n) + ".ini");
    std::string content;
    for (int s = 0; s < 10; ++s) {
        content += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = s; k < n; k += 10) {
            const std::string key = "Key" + std::to_string(k);
            const std::string value = "value of key " + std::to_string(k);
            content += key + "=" + value + "\r\n";
            f.mapValues.emplace(key, value);
        }
    }
    kvt_test::WriteFileBytes(f.sNative, content);
    f.sKey = "Key" + std::to_string(n / 2);
    return s_files.emplace(n, std::move(f)).first->second;
}

void BM_SettingsRead_Project(benchmark::State &state) {
    const SSettingsFile &f = FileOf(static_cast<int>(state.range(0)));
    const std::string section = "Section" + std::to_string(state.range(0) / 2 % 10);
    char buf[100];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ReadIniBuf(section.c_str(), f.sKey.c_str(), "", buf, sizeof buf, f.sPath.c_str()));
    }
}

void BM_SettingsRead_Reference(benchmark::State &state) {
    const SSettingsFile &f = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        struct stat st;
        benchmark::DoNotOptimize(stat(f.sNative.c_str(), &st));
        benchmark::DoNotOptimize(f.mapValues.find(f.sKey));
    }
}

BENCHMARK(BM_SettingsRead_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SettingsRead_Reference)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char **argv) {
    return kvt_bench::RunWithMedianRatios(argc, argv);
}
