#include "Core/System/SysHelpers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Platform/Clipboard.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"

namespace {

// One run of the three-way quicksort; the work buffers belong to the call.
class CSorter {
  public:
    CSorter(unsigned char *base, std::size_t size, int (*compare)(const void *, const void *))
        : m_pBase(base), m_nSize(size), m_pCompare(compare), m_arrPivot(size), m_arrSwap(size) {}

    // Sorts the elements lo..hi (inclusive).
    void Sort(std::ptrdiff_t lo, std::ptrdiff_t hi) {
        while (lo < hi) {
            // The pivot goes first and is never compared, so the equal run holds at
            // least it and every pass shrinks the range, whatever compare answers.
            Swap(lo, lo + (hi - lo) / 2);
            std::memcpy(m_arrPivot.data(), At(lo), m_nSize);
            // Invariant: [lo, lt) below the pivot, [lt, i) equal, (gt, hi] above.
            std::ptrdiff_t lt = lo, i = lo + 1, gt = hi;
            while (i <= gt) {
                int c = m_pCompare(At(i), m_arrPivot.data());
                if (c < 0) {
                    Swap(lt++, i++);
                } else if (c > 0) {
                    Swap(i, gt--);
                } else {
                    ++i;
                }
            }
            // The equal run [lt, gt] is in place; sort the smaller side first.
            if (lt - lo < hi - gt) {
                Sort(lo, lt - 1);
                lo = gt + 1;
            } else {
                Sort(gt + 1, hi);
                hi = lt - 1;
            }
        }
    }

  private:
    unsigned char *At(std::ptrdiff_t i) { return m_pBase + i * m_nSize; }

    void Swap(std::ptrdiff_t a, std::ptrdiff_t b) {
        if (a == b) return;
        std::memcpy(m_arrSwap.data(), At(a), m_nSize);
        std::memcpy(At(a), At(b), m_nSize);
        std::memcpy(At(b), m_arrSwap.data(), m_nSize);
    }

    unsigned char *m_pBase;
    std::size_t m_nSize;
    int (*m_pCompare)(const void *, const void *);
    std::vector<unsigned char> m_arrPivot;
    std::vector<unsigned char> m_arrSwap;
};

}  // namespace

int RemoveFile(const char *path, int clearReadOnly) {
    std::string native = kvt::NativePath(path != nullptr ? path : "");
    if (native.empty() || !kvt::PathExists(native)) return 1;
    kvt::FileInfo info;
    const bool bLinkOnly = kvt::GetFileInfo(native, &info) != 0 || info.bLink;
    if (!bLinkOnly && info.eKind == kvt::EFileKind::kFolder) return -EISDIR;
    if (clearReadOnly != 0 && !bLinkOnly && kvt::AddOwnerWrite(native) != 0) return -1;
    const int err = kvt::RemovePath(native);
    if (err == ENOENT) return 1;
    return err != 0 ? -err : 0;
}

int SpanChars(const char *text, const char *set) {
    if (text == nullptr) return 0;
    std::size_t pos = std::strspn(text, set != nullptr ? set : "");
    return text[pos] == '\0' ? 0 : static_cast<int>(pos) + 1;
}

int InvertFlag(int value) {
    return value == 0 ? 1 : 0;
}

int GetClipboardTextTo(kvt::WindowHandle window, CTxt &text) {
    (void)window;
    text.Empty();
    std::string content;
    int result = kvt::ReadClipboardText(&content);
    if (result < 0) return result;
    text.SetTxt(content.c_str());
    return text.GetLength();
}

int SpanToCount(int span, int step, int total, int noMinimum) {
    if (span >= 0) return span;
    double count = 0.0;
    if (step == 0) {
        if (total != 0) count = std::trunc(-static_cast<double>(span) / (total / 3.0) + 0.5);
    } else if (step > 0) {
        count = static_cast<double>(-(static_cast<long long>(span) / step));
    } else {
        count = noMinimum == 1 ? 0.0 : 1.0;
    }
    if (count < 0.0) count = 0.0;
    if (noMinimum == 0 && count < 1.0) count = 1.0;
    if (count > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(count);
}

std::int64_t RoundDecimals(float value, int scale) {
    if (scale == 0) return 0;
    float fScale = static_cast<float>(scale);
    float margin = 5.1f / (10.0f * fScale);
    float result = value > 0.0f ? fScale * (value + margin) : fScale * (value - margin);
    if (std::isnan(result)) return 0;
    // 2^63 is exactly representable; anything at or beyond it is clamped.
    const float kLimit = 9223372036854775808.0f;
    if (result >= kLimit) return INT64_MAX;
    if (result <= -kLimit) return INT64_MIN;
    return static_cast<std::int64_t>(result);
}

int IsYesText(const char *text) {
    if (text == nullptr) return 0;
    static const char *const kYes[] = {"Y", "YES", "TRUE", "ON"};
    for (const char *yes : kYes) {
        if (CompareNoCase(text, yes, 1) == 0) return 1;
    }
    long long value = std::strtoll(text, nullptr, 10);
    return value > 0 ? 1 : 0;
}

void SortArray(void *base, std::size_t count, std::size_t size,
               int (*compare)(const void *, const void *)) {
    if (base == nullptr || compare == nullptr || count < 2 || size == 0) return;
    CSorter sorter(static_cast<unsigned char *>(base), size, compare);
    sorter.Sort(0, static_cast<std::ptrdiff_t>(count) - 1);
}

int IsRegularFile(const char *path, int accessMode) {
    if (path == nullptr || (accessMode & ~6) != 0) return 0;
    return kvt::CanOpenFile(path, (accessMode & 4) != 0, (accessMode & 2) != 0) ? 1 : 0;
}
