#include "Core/System/FileUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Platform/Environment.h"
#include "Platform/FileSystem.h"
#include "Platform/HostName.h"

namespace {

constexpr size_t kMaxPathText = 1000;

// Creates one folder; 0 when it exists afterwards, else -1.
int MakeOneDir(const std::string &path) {
    if (path.empty()) return 0;
    if (kvt::MakeFolder(path) == 0 || kvt::IsFolder(path)) return 0;
    return -1;
}

bool IsNulName(const char *path) {
    const char *name = path;
    for (const char *p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return CompareNoCase(name, "NUL", 1) == 0;
}

struct ScanJob {
    std::vector<std::string> arrExt;
    int iFlags = 0;
    CTxt *pCtx = nullptr;
    ScanFileFunc fn = nullptr;
    std::set<std::pair<std::uint64_t, std::uint64_t>> setSeen;  // folders scanned
};

bool PassesFilter(const ScanJob &job, const std::string &path) {
    if (job.arrExt.empty()) return true;
    std::vector<char> copy(path.begin(), path.end());
    copy.push_back('\0');
    std::vector<char> ext(copy.size());
    if (StrGetExt(copy.data(), ext.data(), static_cast<int>(ext.size())) <= 0) return false;
    for (const std::string &s : job.arrExt)
        if (CompareNoCase(ext.data(), s.c_str(), 1) == 0) return true;
    return false;
}

// Scans folder, whose identity is already in job.setSeen.
int ScanOneFolder(ScanJob &job, const std::string &folder) {
    std::vector<kvt::FolderEntry> entries;
    if (kvt::ListFolder(folder, "*", &entries) != 0) return 0;
    int count = 0;
    for (const kvt::FolderEntry &entry : entries) {
        if (entry.sName.empty() || entry.sName[0] == '.') continue;
        const std::string path = folder + "/" + entry.sName;
        // The listing carries each entry's status (kNone when it cannot be read).
        if (entry.eKind == kvt::EFileKind::kFolder) {
            if (!job.setSeen.insert({entry.nDevice, entry.nInode}).second) continue;
            LogTrace("ViewCSV", 1, "Scan: New Folder: %s", path.c_str());
            count += ScanOneFolder(job, path);
            if (count > 0 && (job.iFlags & 1) != 0) return count;
        } else if (entry.eKind == kvt::EFileKind::kFile && PassesFilter(job, path)) {
            if (job.fn != nullptr && job.fn(folder.c_str(), path.c_str(), *job.pCtx) >= 0) {
                ++count;
                if ((job.iFlags & 1) != 0) return count;
            }
        }
    }
    return count;
}

}  // namespace

int MakeDirs(const char *path, int flag) {
    if (path == nullptr) return -1;
    std::string p(path, std::min(std::strlen(path), kMaxPathText));
    int rc = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '\\') {
            if (i + 1 < p.size() && p[i + 1] == '\\') {
                ++i;  // a network path's pair is no split point
                continue;
            }
            p[i] = '/';
        } else if (p[i] != '/') {
            continue;
        }
        if (i > 0) rc = MakeOneDir(p.substr(0, i));
    }
    if (flag == 0 && !p.empty()) rc = MakeOneDir(p);
    return rc;
}

std::int64_t FileSizeOf(const char *path) {
    if (path == nullptr || *path == '\0') return -2;
    kvt::FileInfo info;
    if (kvt::GetFileInfo(path, &info) != 0) return -1;
    return info.nSize;
}

std::int64_t FileModTime(const char *path) {
    if (path == nullptr || *path == '\0') return -1;
    if (IsNulName(path)) return 0;
    kvt::FileInfo info;
    if (kvt::GetFileInfo(path, &info) != 0) return -1;
    return info.nModSeconds;
}

int ReadBlock(std::FILE *fp, void *buf, int size) {
    if (fp == nullptr || buf == nullptr || size < 1) return 0;
    return static_cast<int>(std::fread(buf, 1, static_cast<size_t>(size), fp));
}

namespace {

int CopyData(const char *src, const char *dst, kvt::ESync eSync) {
    if (src == nullptr || *src == '\0') return -1;
    if (dst == nullptr || *dst == '\0') return -5;
    if (std::strlen(src) == std::strlen(dst) && CompareNoCase(src, dst, 1) == 0) return 0;
    kvt::FileInfo srcInfo;
    if (kvt::GetFileInfo(src, &srcInfo) != 0 || srcInfo.eKind != kvt::EFileKind::kFile) return -1;
    kvt::FileInfo dstInfo;
    if (kvt::GetFileInfo(dst, &dstInfo) == 0) {
        if (dstInfo.nDevice == srcInfo.nDevice && dstInfo.nInode == srcInfo.nInode) return 0;
        if (dstInfo.eKind == kvt::EFileKind::kFolder) return -2;
    }

    kvt::ECopyStep step = kvt::ECopyStep::kNone;
    if (kvt::CopyFile(src, dst, eSync, &step) != 0) {
        switch (step) {
            case kvt::ECopyStep::kBuffer:
                return -3;
            case kvt::ECopyStep::kOpenSource:
                return -4;
            case kvt::ECopyStep::kCreateTarget:
                return -5;
            case kvt::ECopyStep::kRead:
                return -8;
            default:
                return -6;
        }
    }
    return kvt::PathExists(dst) ? 0 : -7;
}

}  // namespace

int CopyFileData(const char *src, const char *dst) {
    return CopyData(src, dst, kvt::ESync::kNoCommit);
}

int CopyFileDataCommit(const char *src, const char *dst) {
    return CopyData(src, dst, kvt::ESync::kCommit);
}

void *ZeroMalloc(std::size_t size) {
    return std::calloc(1, size == 0 ? 1 : size);
}

int GetUserDomainName(char *out) {
    if (out == nullptr) return -1;
    out[0] = '\0';
    std::string name;
    if (!kvt::GetEnvVar("USERDOMAIN", &name) && kvt::GetHostName(&name) != 0) return -2;
    const size_t len = std::min(name.size(), kMaxPathText - 1);
    std::memcpy(out, name.data(), len);
    out[len] = '\0';
    return static_cast<int>(len);
}

int ScanFolder(const char *folder, const char *list, int flags, CTxt &ctx, ScanFileFunc fn) {
    if (folder == nullptr) return 0;
    std::string sFolder(folder, std::min(std::strlen(folder), kMaxPathText));
    if (kvt::IsRegularFile(sFolder)) {
        const size_t cut = sFolder.find_last_of("/\\");
        sFolder = (cut == std::string::npos) ? std::string(".") : sFolder.substr(0, cut);
    }
    ScanJob job;
    job.iFlags = flags;
    job.pCtx = &ctx;
    job.fn = fn;
    const int n = std::min(StrCountFields(list, '|'), 100);
    if (n > 0) {
        std::vector<char> field(std::strlen(list) + 1);
        for (int k = 1; k <= n; ++k) {
            strfld(list, '|', k, k, field.data(), static_cast<int>(field.size()));
            job.arrExt.emplace_back(field.data());
        }
    }
    kvt::FileInfo self;
    if (kvt::GetFileInfo(sFolder, &self) == 0) job.setSeen.insert({self.nDevice, self.nInode});
    return ScanOneFolder(job, sFolder);
}
