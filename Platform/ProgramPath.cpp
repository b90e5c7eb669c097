#include "Platform/ProgramPath.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <mutex>

namespace kvt {

namespace {
std::mutex g_mutex;
std::string g_override;

// The running executable's own file.
std::string ExecutableFile() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::string();
    return std::string(buf, static_cast<size_t>(n));
}

// Finds the loaded object whose segments hold pAddress; the loader lists the
// executable first.
struct SObjectSearch {
    const void *pAddress;
    int iIndex = 0;
    bool bMain = false;
};

int FindObject(struct dl_phdr_info *info, size_t, void *data) {
    SObjectSearch *search = static_cast<SObjectSearch *>(data);
    const ElfW(Addr) address = reinterpret_cast<ElfW(Addr)>(search->pAddress);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &seg = info->dlpi_phdr[i];
        if (seg.p_type != PT_LOAD) continue;
        const ElfW(Addr) start = info->dlpi_addr + seg.p_vaddr;
        if (address >= start && address < start + seg.p_memsz) {
            search->bMain = search->iIndex == 0;
            return 1;
        }
    }
    ++search->iIndex;
    return 0;
}
}  // namespace

std::string GetProgramFilePath() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    return ExecutableFile();
}

void SetProgramFilePath(const std::string &path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = path;
}

std::string GetModuleFilePath(const void *address) {
    Dl_info info;
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
    // The loader names the executable as it was started (argv[0], perhaps relative
    // to a folder that is no longer the working folder): take its own file.
    SObjectSearch search;
    search.pAddress = address;
    dl_iterate_phdr(FindObject, &search);
    if (search.bMain) return ExecutableFile();
    char buf[PATH_MAX];
    if (realpath(info.dli_fname, buf) != nullptr) return buf;
    return info.dli_fname;
}

}  // namespace kvt
