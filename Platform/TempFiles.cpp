#include "Platform/TempFiles.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <set>

namespace kvt {

namespace {

constexpr size_t kMaxNameBytes = 255;
// ".~" + up to 8 hex digits of the process id + "-" + 6 hex digits of the tag.
constexpr size_t kTempTailBytes = 2 + 8 + 1 + 6;

// Temporary files that writers of this process hold open.
struct SOpenTemps {
    std::mutex mutex;
    std::set<std::string> setPaths;
    std::set<std::string> setCleaned;  // targets whose stale temporaries were removed
    std::mt19937 random{std::random_device{}()};
};

SOpenTemps &OpenTemps() {
    static SOpenTemps s_temps;
    return s_temps;
}

}  // namespace

std::string TempStem(const std::string &name) {
    std::string stem = "." + name;
    if (stem.size() > kMaxNameBytes - kTempTailBytes) stem.resize(kMaxNameBytes - kTempTailBytes);
    return stem + ".~";
}

std::string HoldNewTempName(const std::string &stemPath, unsigned long pid) {
    SOpenTemps &t = OpenTemps();
    std::lock_guard<std::mutex> lock(t.mutex);
    const unsigned int tag = static_cast<unsigned int>(t.random() & 0xFFFFFF);
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "%lX-%06X", pid, tag);
    std::string temp = stemPath + suffix;
    t.setPaths.insert(temp);
    return temp;
}

long TempOwner(const std::string &name, const std::string &stem) {
    if (name.size() > stem.size() + 8 + 1 + 6) return 0;
    if (name.compare(0, stem.size(), stem) != 0) return 0;
    const size_t dash = name.find('-', stem.size());
    if (dash == std::string::npos || dash == stem.size() || dash - stem.size() > 8) return 0;
    if (name.size() - dash - 1 != 6) return 0;
    long pid = 0;
    for (size_t i = stem.size(); i < name.size(); ++i) {
        if (i == dash) continue;
        char c = name[i];
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) return 0;
        if (i < dash) pid = pid * 16 + v;
    }
    return pid;
}

bool IsTempHeld(const std::string &path) {
    SOpenTemps &t = OpenTemps();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.setPaths.count(path) != 0;
}

void ForgetTemp(const std::string &path) {
    SOpenTemps &t = OpenTemps();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.setPaths.erase(path);
}

bool TakeFirstCleaning(const std::string &target) {
    SOpenTemps &t = OpenTemps();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.setCleaned.insert(target).second;
}

}  // namespace kvt
