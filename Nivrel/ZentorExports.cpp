// The exports of the Zentor indicator: KVT_Zentor binds an instance to the calling
// study and restarts it when the study starts again; KVT_ZentorCalc runs one
// calculation step on an instance.
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/HostInterfaces.h"
#include "Nivrel/ZentorMgr.h"

namespace {

constexpr char kChannel[] = "ZentorMgr";
constexpr int kKeyTextMax = kZentorBufferSize - 1;
constexpr int kFrameworkTextMax = 1000;

// a and b equal without regard to case (the exact match first, the common case).
bool SameNoCase(const char *a, const char *b) {
    return std::strcmp(a, b) == 0 || CompareNoCase(a, b, 1) == 0;
}

// The arguments of the last instance lookup and the index it gave. Arguments that
// equal them without regard to case form an ID equal to that one, so the lookup of
// a study calling bar after bar needs neither the ID text nor the scan.
struct SLastLookup {
    bool bValid = false;
    std::string sKey;
    std::string sName;
    int iFirstKey = 0;
    int iSecondKey = 0;
    int iIndex = -1;

    bool Matches(const char *key, const char *name, int firstKey, int secondKey) const {
        return bValid && firstKey == iFirstKey && secondKey == iSecondKey &&
               SameNoCase(key, sKey.c_str()) && SameNoCase(name, sName.c_str());
    }
};
SLastLookup g_lastLookup;

// Index of the instance of ID "<key>/<name>/<firstKey>/<secondKey>" (cut to
// kKeyTextMax characters), made when missing; -1 when none can be made. id becomes
// that ID when the lookup scans (and so whenever the result is -1).
int FindInstance(const char *key, const char *name, int firstKey, int secondKey, CTxt &id) {
    if (g_lastLookup.Matches(key, name, firstKey, secondKey)) return g_lastLookup.iIndex;
    id.Format("%s/%s/%d/%d", key, name, firstKey, secondKey);
    id.MakeLength(kKeyTextMax);
    const int index = g_ZentorMgr.FindOrAdd(id);
    if (index >= 0) {
        g_lastLookup.bValid = false;  // stays invalid if the copies throw
        g_lastLookup.sKey = key;
        g_lastLookup.sName = name;
        g_lastLookup.iFirstKey = firstKey;
        g_lastLookup.iSecondKey = secondKey;
        g_lastLookup.iIndex = index;
        g_lastLookup.bValid = true;
    }
    return index;
}

// A host operation that reported a failure, with the interface it belongs to.
struct CHostError {
    SHostIid iid;
    int iStatus;
};

void Check(int status, const SHostIid &iid) {
    if (status < 0) throw CHostError{iid, status};
}

// Holds the reference of an interface pointer that a host operation handed out, and
// releases it unless it is taken.
template <class T>
class CHostRef {
  public:
    explicit CHostRef(T *p) : m_p(p) {}
    ~CHostRef() {
        if (m_p != nullptr) m_p->Release();
    }
    CHostRef(const CHostRef &) = delete;
    CHostRef &operator=(const CHostRef &) = delete;
    T *Take() {
        T *p = m_p;
        m_p = nullptr;
        return p;
    }

  private:
    T *m_p;
};

// Builds the error text "KVT_UT64 Error#<number> occured[ - <message>][: <id>]",
// logs it as "sendError: %s" on channel "UTC", level 3, and copies it into buffer
// (when not null), cut to kZentorBufferSize - 1 characters.
void sendError(char *buffer, int number, const char *message, const char *id) {
    std::string text = "KVT_UT64 Error#" + std::to_string(number) + " occured";
    if (message != nullptr) text += std::string(" - ") + message;
    if (id != nullptr) text += std::string(": ") + id;
    LogTrace("UTC", 3, "sendError: %s", text.c_str());
    if (buffer == nullptr) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(kZentorBufferSize - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Element index of arr as a single precision number truncated to an int; a value
// that is not finite or lies beyond the int range gives 0. value is the scratch the
// element is read into. Throws CHostError when the host fails or the value cannot
// be converted.
int ReadElement(IHostArray *arr, int index, CHostValue &value) {
    Check(arr->SelectElement(0, index), kIidHostArray);
    Check(arr->GetSelectedValue(0, &value), kIidHostArray);
    float f = 0;
    if (value.ToSingle(&f) != 0) throw CHostError{kIidHostArray, kHostTypeMismatch};
    if (!std::isfinite(f) || f < -2147483648.0f || f >= 2147483648.0f) return 0;
    return static_cast<int>(f);
}

// Binds the array variable "arrZentor" to z. 0 bound; else the error result, the
// error sent to buffer.
int BindArray(CZentor *z, IHostContext *context, char *buffer) {
    IHostArray *raw = nullptr;
    Check(context->GetVariable("arrZentor", &raw), kIidHostContext);
    CHostRef<IHostArray> arr(raw);
    LogTrace(kChannel, 1, "pELVal=%p (ID=%s)", static_cast<void *>(raw),
             static_cast<const char *>(z->sID));
    if (raw == nullptr) {
        sendError(buffer, 6, "arrZentor missing", nullptr);
        return -6;
    }
    int dims = 0;
    Check(raw->GetDimensionCount(&dims), kIidHostArray);
    if (dims != 1) {
        sendError(buffer, 7, "arrZentor dimensions wrong", nullptr);
        return -7;
    }
    int size = 0;
    Check(raw->GetDimensionSize(0, &size), kIidHostArray);
    if (size < 10) {
        sendError(buffer, 8, "arrZentor Size wrong", nullptr);
        return -8;
    }
    z->pArray = arr.Take();
    return 0;
}

// The binding steps of KVT_Zentor after the instance lookup. Throws on host failures.
int BindAndRestart(CZentor *z, IHostContext *context, char *buffer) {
    if (z->pArray == nullptr) {
        const int err = BindArray(z, context, buffer);
        if (err != 0) return err;
    }
    if (z->pUpTicks == nullptr) {
        Check(context->GetUpTicks(255, &z->pUpTicks), kIidHostContext);
        if (z->pUpTicks == nullptr) {
            sendError(buffer, 3, "UpTicks missing", nullptr);
            return -3;
        }
    }
    if (z->pDownTicks == nullptr) {
        Check(context->GetDownTicks(255, &z->pDownTicks), kIidHostContext);
        if (z->pDownTicks == nullptr) {
            sendError(buffer, 4, "DownTicks missing", nullptr);
            return -4;
        }
    }
    int maxBarsBack = 0;
    int currentBar = 0;
    Check(context->GetMaxBarsBack(&maxBarsBack), kIidHostContext);
    Check(context->GetCurrentBar(255, &currentBar), kIidHostContext);
    long long bar = static_cast<long long>(maxBarsBack) + currentBar - 1;
    if (bar > 2147483647LL) bar = 2147483647LL;
    if (bar < -2147483647LL - 1) bar = -2147483647LL - 1;
    const int absBar = static_cast<int>(bar);

    float up = 0;
    float down = 0;
    Check(z->pUpTicks->GetValue(0, &up), kIidHostSeries);
    Check(z->pDownTicks->GetValue(0, &down), kIidHostSeries);

    CHostValue value;
    const int avgLen = ReadElement(z->pArray, 2, value);
    const int volLen = ReadElement(z->pArray, 3, value);
    const int style = ReadElement(z->pArray, 4, value);
    if (z->iLastBar < 0 || z->iLastBar > absBar) {
        LogTrace(kChannel, 1,
                 "Starting Zentor Manager (Ver=%s %s %s) for ID=%s, Bar=%d -> %d, AvgLen=%d, "
                 "VolLen=%d, Style=%d",
                 "1.2b", "Nov 13 2015", "09:05:05", static_cast<const char *>(z->sID), z->iLastBar,
                 absBar, avgLen, volLen, style);
        z->Restart(avgLen, volLen);
    }
    z->iLastBar = absBar;
    LogTrace(kChannel, 1, "KVT_ZentorCalc1 pZentor=%p ELVal=%p", static_cast<void *>(z),
             static_cast<void *>(z->pArray));
    return 0;
}

}  // namespace

extern "C" {

int KVT_CALL KVT_Zentor(const char *name, int firstKey, int secondKey, char *buffer,
                        IHostContext *context, int) {
    if (name == nullptr) return -2;
    nivrel::CLibraryLock lock;
    char key[kZentorBufferSize];
    size_t nKey = 0;
    if (buffer != nullptr) {
        while (nKey < static_cast<size_t>(kKeyTextMax) && buffer[nKey] != '\0') ++nKey;
        std::memcpy(key, buffer, nKey);
    }
    key[nKey] = '\0';
    if (context == nullptr) return -9;
    // A context of another layout (the platform's own) does not know our ID.
    void *own = nullptr;
    if (context->QueryInterface(kIidOwnHostContext, &own) < 0 || own == nullptr) return -9;
    CHostRef<IHostContext> ownContext(static_cast<IHostContext *>(own));
    context = static_cast<IHostContext *>(own);

    std::string failure;
    CZentor *z = nullptr;
    try {
        CTxt id;
        const int index = FindInstance(key, name, firstKey, secondKey, id);
        if (index < 0) {
            sendError(buffer, 1, "Zentor Initialization Error", id);
            return -1;
        }
        z = g_ZentorMgr.GetAt(index);
        if (z == nullptr) {
            sendError(buffer, 1, "Zentor Get Instance Error", id);
            return -1;
        }
        return BindAndRestart(z, context, buffer);
    } catch (const std::exception &e) {
        failure = std::string(e.what()).substr(0, kFrameworkTextMax);
    } catch (...) {  // a failed host operation (CHostError) or anything else
        CTxt text;
        text.Format("Internal Error occured (g_ZentorMgr=%p, pZentor=%p)",
                    static_cast<void *>(&g_ZentorMgr), static_cast<void *>(z));
        failure = static_cast<const char *>(text);
    }
    if (z != nullptr) z->DropBindings();
    LogTrace(kChannel, 1, "%s", failure.c_str());
    return -9;
}

int KVT_CALL KVT_ZentorCalc(int handle, float upVolume, float downVolume, int style,
                            float *result) {
    if (result == nullptr) return -1;
    nivrel::CLibraryLock lock;
    CZentor *z = g_ZentorMgr.GetAt(static_cast<long long>(handle) - 1);
    if (z == nullptr) return -1;
    z->Calc(upVolume, downVolume, style, result);
    return 0;
}

}  // extern "C"
