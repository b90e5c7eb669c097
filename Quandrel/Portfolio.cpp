// The portfolio's construction, list operations and sort.
#include <string>

#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/System/FileUtil.h"
#include "Quandrel/Portfolio.h"
#include "Platform/Ascii.h"

namespace {

// Builds and tears down the portfolio and keeps its position list: adding, removing, reading and
// sorting. Changes to the list happen under the recursive mutex, while the busy flag tells the
// price threads to skip their work. Adding and removing also save, but only after the mutex is
// released, so a message box never opens with the list locked. Sorting hands the sort type to a
// plain comparison function through a thread-local variable, and a process-wide variable remembers
// the type last chosen.
constexpr char kLogChannel[] = "Portfolio";
// The line at the bottom of the window.
constexpr char kPortfolioFooter[] = "Quandrel - Live Portfolio";

// Atomic because the static accessors read and write it without a lock.
std::atomic<int> g_iSortType{kSortProfitAsc};

// The sort type of the comparison that SortList runs on this thread.
thread_local int t_iCompareType = kSortProfitAsc;

// Compares instead of subtracting: a difference of 0.3 converted to int would be 0 and make
// unequal profits look equal.
int CompareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Symbols in ascending order without regard to case.
int CompareSymbols(const CKVTPosition &a, const CKVTPosition &b) {
    // Unsigned bytes keep characters above 127 behind the ASCII ones. The terminating zero takes
    // part in the comparison, so "IB" sorts before "IBM": at the third character 0 is less than
    // 'M'.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(TxtStr(a.m_sSymbol));
    const unsigned char *q = reinterpret_cast<const unsigned char *>(TxtStr(b.m_sSymbol));
    for (;; ++p, ++q) {
        const int c = static_cast<unsigned char>(kvt::ToUpperA(static_cast<char>(*p)));
        const int d = static_cast<unsigned char>(kvt::ToUpperA(static_cast<char>(*q)));
        if (c != d) return c < d ? -1 : 1;
        if (c == 0) return 0;
    }
}

int CompareSlots(const void *a, const void *b) {
    // The sorted elements are themselves pointers, so each argument is the address of a slot and
    // needs one more dereference to reach the position.
    const CKVTPosition *p = *static_cast<CKVTPosition *const *>(a);
    const CKVTPosition *q = *static_cast<CKVTPosition *const *>(b);
    return CKVTPortfolio::ComparePositions(*p, *q, t_iCompareType);
}

}  // namespace

// ---- Construction ----

CKVTPortfolio::CKVTPortfolio() {
    m_dPercentTarget = ReadIniDouble("Portfolio", "PercentTarget", 3.0);
    m_dPercentStop = ReadIniDouble("Portfolio", "PercentStop", 2.0);
    m_sQuotesFolder.Format("%s/Quotes", kPortfolioDataFolder);
    m_sBackupFolder.Format("%s/Backup", kPortfolioDataFolder);
    m_sMirrorPath.Format("%s/Mirror.quma", kPortfolioDataFolder);
    // Needs the mirror path formatted above, from which the data folder to create is taken.
    MakeDirs(TxtStr(m_sMirrorPath), 1);
    m_sFooter = kPortfolioFooter;
    m_iShowDetails = ReadIniBool("Portfolio", "ShowTT", 1);
    m_iDataSource = ReadIniInt("Portfolio", "DataSource", 1);
    m_iRefMode = ReadIniInt("Portfolio", "RefMode", 1);
    InitWindowObjects();
}

CKVTPortfolio::~CKVTPortfolio() {
    // The order matters: the director thread works on the positions, so it is told to stop and
    // joined before they are deleted.
    m_iStop = 1;
    StopDemo();
    DeleteAllPositions();
    ReleaseWindowObjects();
}

// ---- List operations ----

int CKVTPortfolio::AddPosition(CKVTPosition *pos) {
    if (pos == nullptr) return -1;
    CBusyHold busy(*this);
    // Done before the position enters the list, so other threads cannot find it there without its
    // multiplier.
    pos->LoadMultiplier();
    {
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        m_arrPositions.Add(pos);
    }
    CTxt msg;
    // A failed save is shown but not undone: the position stays in the list and the result is
    // still 0.
    if (SavePortfolio(msg) < 0) ShowMsg(TxtStr(msg), 2);
    return 0;
}

int CKVTPortfolio::RemovePosition(CKVTPosition *pos) {
    CTxt msg;
    return RemovePositionMsg(pos, msg);
}

int CKVTPortfolio::RemovePositionMsg(CKVTPosition *pos, CTxt &msg) {
    CBusyHold busy(*this);
    int removed = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        // The search compares pointers only, and pos is not dereferenced until it has been found.
        // Null or a stale pointer therefore gives -1 and changes nothing.
        const int index = pos != nullptr ? m_arrPositions.GetPtrIndex(pos) : -1;
        if (index >= 0) {
            CTxt text;
            pos->Format(text, 6, 0);
            LogTrace(kLogChannel, 1, "UpdatePortfolio: Deleting: %s", TxtStr(text));
            // Cleared before the delete, whichever position is hovered, so that no pointer to
            // freed memory remains.
            m_pHovered = nullptr;
            m_arrPositions.RemoveAt(index);
            delete pos;
            removed = 1;
        }
    }
    // Outside the lock but still under the busy hold. When nothing was removed, there is no save
    // and msg stays as the caller passed it.
    if (removed > 0 && SavePortfolio(msg) < 0) ShowMsg(TxtStr(msg), 2);
    return removed;
}

void CKVTPortfolio::DeleteAllPositions() {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    m_pHovered = nullptr;
    DestroyList(m_arrPositions);
}

// The lock ends on return. A caller that other threads could disturb must hold LockPositions for
// as long as it uses the pointer.
CKVTPosition *CKVTPortfolio::GetPosition(int index) const {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    if (index < 0 || index >= m_arrPositions.GetSize()) return nullptr;
    return static_cast<CKVTPosition *>(m_arrPositions.GetAt(index));
}

int CKVTPortfolio::GetPositionCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    return m_arrPositions.GetSize();
}

// ---- Sorting ----

void CKVTPortfolio::SortList(SPtrArray &list, int sortType) {
    // The comparison callback has no parameter for the sort type, so it travels in the
    // thread-local variable. Sorts on different threads do not disturb each other, and the former
    // value is put back afterwards.
    const int saved = t_iCompareType;
    t_iCompareType = sortType;
    list.Sort(CompareSlots);
    t_iCompareType = saved;
}

int CKVTPortfolio::SortPositions(int sortType) {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    // Returns before the sort type is stored: with one position, a request for 64007 leaves
    // GetSortType at its former value.
    if (m_arrPositions.GetSize() < 2) return 0;
    CBusyHold busy(*this);
    g_iSortType = sortType;
    SortList(m_arrPositions, sortType);
    return m_arrPositions.GetSize();
}

int CKVTPortfolio::GetSortType() {
    return g_iSortType;
}

void CKVTPortfolio::SetCurrentSortType(int sortType) {
    g_iSortType = sortType;
}

void CKVTPortfolio::DestroyList(SPtrArray &list) {
    // The array holds bare pointers, so the positions are deleted first. For the shared list the
    // caller must hold the lock.
    for (int i = 0; i < list.GetSize(); ++i) delete static_cast<CKVTPosition *>(list.GetAt(i));
    list.RemoveAll();
}

int CKVTPortfolio::ComparePositions(const CKVTPosition &a, const CKVTPosition &b, int sortType) {
    if (sortType == kSortSymbolAsc) return CompareSymbols(a, b);
    if (sortType == kSortSymbolDesc) return CompareSymbols(b, a);
    const double pa = a.GetProfit(a.m_dCurrent);
    const double pb = b.GetProfit(b.m_dCurrent);
    int result = 0;
    switch (sortType) {
        case kSortProfitAsc:
            result = CompareNumbers(pa, pb);
            break;
        case kSortProfitDesc:
            // Swapped operands give the descending order: profits 10 and 20 yield
            // CompareNumbers(20, 10) = 1, so b comes first.
            result = CompareNumbers(pb, pa);
            break;
        case kSortPercentAsc:
            result =
                CompareNumbers(a.GetProfitPercent(a.m_dCurrent), b.GetProfitPercent(b.m_dCurrent));
            break;
        default:
            result =
                CompareNumbers(b.GetProfitPercent(b.m_dCurrent), a.GetProfitPercent(a.m_dCurrent));
            break;
    }
    if (result != 0) return result;
    result = CompareSymbols(a, b);
    if (result != 0) return result;
    // Decides only for the percent sorts, since in a money sort equal profits were needed to get
    // here. Two positions of one symbol, both at 5 % with profits 100 and 50, give
    // CompareNumbers(50, 100) = -1, so the larger profit comes first.
    return sortType == kSortProfitAsc ? CompareNumbers(pa, pb) : CompareNumbers(pb, pa);
}
