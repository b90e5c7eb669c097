// The portfolio's demo director: the demo script, its build and its steps, the
// generated price path along the way points, and the director's thread.
#include <chrono>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Quotes/SymbolCheck.h"
#include "Core/System/Progress.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/TxtArray.h"
#include "Platform/GuiBackend.h"
#include "Platform/UiThread.h"
#include "Quandrel/DemoScript.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/QuotePage.h"

namespace {

// x truncated toward zero as an int, held to the int range (NaN gives 0): a share
// count from a script never overflows.
int TruncToShares(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    // The limit is -2147483647 and not the smallest int, so a later sign change or std::abs cannot
    // overflow.
    if (x <= -2147483647.0) return -2147483647;
    return static_cast<int>(x);
}

bool IsKey(const CTxt &name, const char *key) {
    return CompareNoCase(TxtStr(name), key, 1) == 0;
}

// The real waits and boxes of the director thread. Stop ends every wait at once;
// a box is shown on the user-interface thread while the director waits for it
// or for Stop, so a box that is still open never holds up the join.
class CDemoRunEnvironment : public CKVTPortfolio::CDemoEnvironment {
  public:
    // wait_for returns the predicate's value, so the result is true after the full time and false
    // once Stop was called, even if that was before the wait.
    bool Sleep(int ms) override {
        std::unique_lock<std::mutex> lock(m_mtx);
        return !m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this]() { return m_bStop; });
    }

    void ShowMessage(const char *text) override {
        // Waiting on the user-interface thread would block the very thread that has to run the
        // posted call, so the message is shown directly there.
        if (!kvt::IsGuiRunning() || kvt::IsUiThread()) {
            ShowMsg(text, 1);
            return;
        }
        struct SBox {
            std::string sText;
            bool bDone = false;
        };
        // The posted call holds the box only weakly. When Stop ends the director's wait, the box
        // goes away and a call still queued finds nothing to show.
        auto box = std::make_shared<SBox>();
        box->sText = text != nullptr ? text : "";
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (m_bStop) return;
        }
        // The environment outlives the post: the portfolio keeps it in a shared
        // pointer that the posted call holds too.
        std::weak_ptr<SBox> weak = box;
        kvt::GetGuiBackend()->Post([self = m_pSelf.lock(), weak]() {
            std::shared_ptr<SBox> pending = weak.lock();
            if (!self || !pending) return;
            {
                // The lock is released before ShowMsg; held across an open box, it would block
                // Stop and with it the join.
                std::lock_guard<std::mutex> lock(self->m_mtx);
                if (self->m_bStop) return;
            }
            ShowMsg(pending->sText.c_str(), 1);
            {
                // Set under the waiter's mutex, so the change cannot fall between the waiter's
                // test and its sleep, which would lose the wake-up.
                std::lock_guard<std::mutex> lock(self->m_mtx);
                pending->bDone = true;
            }
            self->m_cv.notify_all();
        });
        std::unique_lock<std::mutex> lock(m_mtx);
        m_cv.wait(lock, [this, &box]() { return m_bStop || box->bDone; });
    }

    // Ends every wait, now and later.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            m_bStop = true;
        }
        m_cv.notify_all();
    }

    // The shared pointer that owns this object, for the posted box calls.
    void SetSelf(const std::shared_ptr<CDemoRunEnvironment> &self) { m_pSelf = self; }

  private:
    std::mutex m_mtx;
    std::condition_variable m_cv;
    bool m_bStop = false;
    std::weak_ptr<CDemoRunEnvironment> m_pSelf;
};

// Today as YYYYMMDD.
std::string TodayText() {
    CKVTDateTime now;
    now.SetNow();
    CTxt text;
    now.GetTxt(text, 1);
    return TxtStr(text);
}

}  // namespace

// ---- Environment and thread ----

CKVTPortfolio::CDemoEnvironment &CKVTPortfolio::DemoEnv() {
    if (m_pDemoEnvOverride != nullptr) return *m_pDemoEnvOverride;
    if (!m_pDemoRunEnv) {
        auto env = std::make_shared<CDemoRunEnvironment>();
        env->SetSelf(env);
        m_pDemoRunEnv = env;
    }
    return *m_pDemoRunEnv;
}

// Returns 0 when the thread was started now or earlier, and -1 when the script has fewer than two
// lines or the thread cannot start. A short script still starts the thread, and msg then carries
// the load message; a failed thread start leaves msg empty. A finished thread counts as started
// until it is joined.
int CKVTPortfolio::StartDemo(CTxt &msg) {
    msg.Empty();
    if (m_thrDemo.joinable()) return 0;
    CTxt loadMsg;
    const int lines = LoadDemoScript(nullptr, loadMsg);
    // The environment exists before the thread, so StopDemo always reaches it.
    DemoEnv();
    if (lines < 2) m_iDemoState = kDemoStarted;
    try {
        m_thrDemo = std::thread([this]() { DemoDirectorLoop(); });
    } catch (const std::system_error &) {
        m_iDemoState = kDemoNone;
        LogTrace("BkBld", 1, "View Thread start failed");
        return -1;
    }
    if (lines < 2) {
        msg = loadMsg;
        return -1;
    }
    return 0;
}

// The order matters: m_iStop keeps the loop from going on, Stop wakes a sleep or a wait for a box,
// and only then does the join wait. Without the wake-up the join would last as long as a message
// box stays open. The director thread must not call this, as it cannot join itself.
void CKVTPortfolio::StopDemo() {
    m_iStop = 1;
    if (m_pDemoRunEnv) static_cast<CDemoRunEnvironment &>(*m_pDemoRunEnv).Stop();
    if (m_thrDemo.joinable()) m_thrDemo.join();
}

// Returns the line count, or -1 for fewer than two lines. A null path selects the script in the
// data folder, with InstallDemoScript called first. m_iDemoState changes only on success.
int CKVTPortfolio::LoadDemoScript(const char *path, CTxt &msg) {
    CTxt file;
    if (path != nullptr) {
        file = path;
    } else {
        file.Format("%s/%s", kPortfolioDataFolder, kDemoScriptName);
        InstallDemoScript(TxtStr(file));
    }
    CTxt loadMsg;
    const int lines = m_arrDemoScript.LoadFromFile(TxtStr(file), loadMsg);
    if (lines < 2) {
        msg.Format("Missing demo file: %s", TxtStr(file));
        return -1;
    }
    m_iDemoState = kDemoLoaded;
    return lines;
}

// Builds the positions, then plays about one script line a second until Sleep reports a stop.
// While paused the loop keeps sleeping, so a stop still gets through and play later goes on with
// the next line.
int CKVTPortfolio::DemoDirectorLoop() {
    LogTrace("Quandrel", 1, "Starting Demo Director Loop");
    DemoBuild(0);
    while (DemoEnv().Sleep(1000) && !m_iStop) {
        if (!m_iDemoPaused) DemoStep();
    }
    LogTrace("Quandrel", 1, "Ending Demo Director Loop");
    return 0;
}

// ---- Build and steps ----

int CKVTPortfolio::DemoBuild(int mode) {
    // Mode 1 only rewinds and leaves the positions as they are. DemoStep advances before it reads,
    // so play resumes at the line after the saved one.
    if (mode == 1) {
        m_iDemoLine = m_iDemoSavedLine;
        ++m_iDemoLoop;
        return 0;
    }
    m_iDemoLine = -1;
    DeleteAllPositions();
    m_iDemoState = kDemoBuilding;
    ++m_iDemoLoop;
    m_iDemoInitSeen = 0;
    const int lines = m_arrDemoScript.GetSize();
    // Plays the setup lines up to and including the one with INIT; the line count bounds a script
    // without INIT. The flag is tested besides the result because a later command on the INIT line
    // can replace the result.
    for (int i = 0; i < lines; ++i) {
        if (DemoStep() < 0 || m_iDemoInitSeen) break;
    }
    CloseProgress();
    if (mode == 0) {
        m_iRefMode = 3;
        m_sFilePath.Format("%s/Demo_%s.quma", kPortfolioDataFolder, TodayText().c_str());
        RemoveFile(TxtStr(m_sFilePath), 1);
        CTxt msg;
        WritePortfolioFile(TxtStr(m_sFilePath), msg);
        LogTrace("Portfolio", 1, "Created %d demo positions: %s", GetPositionCount(), TxtStr(msg));
    }
    m_iDemoState = kDemoRunning;
    return 0;
}

int CKVTPortfolio::DemoStep() {
    if (m_iDemoLine + 1 >= m_arrDemoScript.GetSize()) {
        DemoEnv().Sleep(2000);
        LogTrace("Portfolio", 1, "Demo has ended (Loop#%d)", m_iDemoLoop);
        DemoBuild(1);
    }
    ++m_iDemoLine;
    const char *line = m_arrDemoScript.GetAtTxt(m_iDemoLine);
    if (line == nullptr) return kDemoStepNoLine;
    if (m_iStop) return kDemoStepStopped;
    std::vector<SDemoCommand> commands;
    SplitDemoCommands(line, commands);
    int result = 0;
    for (const SDemoCommand &command : commands) {
        // Each command gets the result of the one before it, so a command without a result of its
        // own passes the earlier one on.
        result = DemoCommand(command.sName, command.sArgs, result);
    }
    return result;
}

int CKVTPortfolio::DemoCommand(const CTxt &name, const CTxt &args, int result) {
    if (IsKey(name, "ADD")) {
        CTxt packed = args;
        packed.RemoveCharList(" \t");
        CTxtArray items;
        items.LoadFromFields(TxtStr(packed), ',', 1);
        CBusyHold busy(*this);
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        // This branch owns pos until Add puts it into the array; a failed parse deletes it here,
        // so no half-filled position gets in.
        auto *pos = new CKVTPosition();
        CTxt msg;
        if (DemoParseAdd(pos, items, msg) < 0) {
            LogTrace("Portfolio", 1, "Add Error: %s (%s)", TxtStr(msg), TxtStr(packed));
            delete pos;
        } else {
            LogTrace("Portfolio", 1, "DemoAdd: %s (%s)", TxtStr(msg), TxtStr(packed));
            pos->LoadMultiplier();
            m_arrPositions.Add(pos);
        }
        m_iDemoSavedLine = m_iDemoLine;
    } else if (IsKey(name, "UPD")) {
        CTxtArray items;
        items.LoadFromFields(TxtStr(args), ',', 1);
        CBusyHold busy(*this);
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        // DemoSetPrices locks the same mutex again, which works because it is recursive. Holding
        // it across the loop keeps other holders of the lock from seeing the line half applied.
        for (int i = 0; i < items.GetSize(); ++i) DemoSetPrices(items.GetAtTxt(i));
        result = items.GetSize();
    } else if (IsKey(name, "INIT")) {
        result = kDemoStepInit;
        m_iDemoSavedLine = m_iDemoLine;
        m_iDemoInitSeen = 1;
    } else if (IsKey(name, "DEMO") && m_iDemoLoop == 1) {
        CTxtArray generated;
        GenerateDemoPath(generated);
        m_iDemoSavedLine = m_iDemoLine;
        // DemoStep asks for the size at each step, so it reaches these lines after the script's
        // own. The saved line is already at DEMO, so a rewind replays them without generating them
        // again.
        for (int i = 0; i < generated.GetSize(); ++i) m_arrDemoScript.Add(generated.GetAtTxt(i));
        LogTrace("Quandrel", 1, "Generated %d Demo Price Updates", generated.GetSize());
        CTxt path;
        path.Format("%s/%s", kPortfolioDataFolder, kDemoScriptOutName);
        CTxt msg;
        if (m_arrDemoScript.SaveToFile(TxtStr(path), msg) < 0)
            LogTrace("Quandrel", 1, "%s", TxtStr(msg));
    } else if (IsKey(name, "MSG") && m_iDemoLoop == 1) {
        CTxt text = args;
        text.ConvCRLF(1);
        m_iDemoSavedLine = m_iDemoLine;
        CTxt box;
        box.Format("%s\n\nClick OK to start the demo!", TxtStr(text));
        DemoEnv().ShowMessage(TxtStr(box));
    }
    return result;
}

// ---- ADD and UPD ----

int CKVTPortfolio::DemoParseAdd(CKVTPosition *pos, const CTxtArray &items, CTxt &msg) {
    if (items.GetSize() == 0) {
        msg.Format(" Missing data items (%d)", items.GetSize());
        return -1;
    }
    int direction = 1;
    // Items take effect in their written order. Sym and Dir must come before Entry, which uses the
    // symbol and direction, and Entry before Size, Target and Stop wherever these are worked out
    // from the entry price. An error code can leave pos partly filled, and the caller discards it.
    for (int i = 0; i < items.GetSize(); ++i) {
        const char *item = items.GetAtTxt(i);
        CTxt key;
        CTxt value;
        strfld(item, '=', 1, 0, key);
        strfld(item, '=', 2, 0, value);
        key.Trim();
        value.Trim();
        if (IsKey(key, "Sym")) {
            value.MakeUpper();
            pos->m_sSymbol = value;
        } else if (IsKey(key, "Dir")) {
            value.MakeUpper();
            if (value.IsFilled() && TxtStr(value)[0] == 'S') direction = -1;
        } else if (IsKey(key, "Entry")) {
            if (CheckFileSymbol(TxtStr(pos->m_sSymbol), msg) != kSymbolOk) return -4;
            const int rc = ParseDemoEntry(pos, TxtStr(value), direction, msg);
            if (rc < 0) return rc;
        } else if (IsKey(key, "Size")) {
            if (value.IsEmpty()) value = "$10000";
            const char *text = TxtStr(value);
            if (text[0] == '$') {
                const double amount = ReadLeadingNumber(text + 1);
                // An entry price of zero would make the division meaningless, so the count falls
                // back to one share.
                pos->m_iShares = pos->m_dEntry == 0
                                     ? 1
                                     : TruncToShares(direction * std::trunc(amount / pos->m_dEntry) + 1);
            } else {
                // A sign in the text is dropped, as the direction alone decides: "-50" gives 50
                // for a long position and -50 for a short one.
                pos->m_iShares = direction * TruncToShares(std::fabs(ReadLeadingNumber(text)));
            }
        } else if (IsKey(key, "Target") || IsKey(key, "Stop")) {
            const bool target = IsKey(key, "Target");
            if (value.IsEmpty()) {
                value = ("%" + FormatFixedC(target ? m_dPercentTarget : m_dPercentStop, 2)).c_str();
            }
            const char *text = TxtStr(value);
            double price = 0.0;
            if (text[0] == '%') {
                const double p = ReadLeadingNumber(text + 1);
                // The sign turns with both the kind of price and the direction. For a short
                // position at 50, a target of %10 gives (100 - 10) * 50 * 0.01 = 45, and a stop of
                // %10 gives 55.
                const double sign = (target ? 1.0 : -1.0) * direction;
                price = (100 + sign * p) * pos->m_dEntry * 0.01;
            } else {
                price = ReadLeadingNumber(text);
            }
            (target ? pos->m_dTarget : pos->m_dStop) = price;
        } else if (IsKey(key, "Desc")) {
            if (value.IsFilled()) pos->SetDescription(TxtStr(value));
        } else if (IsKey(key, "Demo")) {
            if (value.IsFilled()) pos->m_sDemoParams = value;
        }
    }
    return 0;
}

int CKVTPortfolio::ParseDemoEntry(CKVTPosition *pos, const char *value, int direction, CTxt &msg) {
    const std::string text = value;
    // The first sign splits the value: "Curr+5" gives the base "Curr" and the offset "+5". Without
    // a sign the whole text is the base and the offset is empty.
    const size_t sign = text.find_first_of("+-");
    CTxt base(text.substr(0, sign).c_str());
    base.Trim();
    const std::string offset = sign == std::string::npos ? std::string() : text.substr(sign);
    const char *symbol = TxtStr(pos->m_sSymbol);
    DeleteQuoteFile(symbol);
    double entry = 0.0;
    if (IsKey(base, "Curr")) {
        // The callback lets the price request see m_iStop, since StopDemo waits in its join for
        // this thread.
        entry = GetInternetPrice(symbol, 0, 0, [this]() { return m_iStop != 0; });
        if (!(entry > 0)) {
            msg.Format("Cannot get price for %s", symbol);
            return -2;
        }
        WriteQuoteFile(symbol, entry, pos->m_iPrecision);
    } else {
        entry = ReadLeadingNumber(value);
        if (!(entry > 0)) {
            msg.Format("Price missing for %s (%s)", symbol, value);
            return -3;
        }
    }
    const double x = ReadDemoOffset(offset.c_str(), entry);
    pos->m_dEntry = entry;
    // A positive x starts the position at a loss: with entry 100 and x 2, a long one starts at 98
    // and a short one at 102.
    pos->m_dCurrent = direction > 0 ? entry - x : entry + x;
    pos->m_dDemoBase = entry;
    return 0;
}

// Applies the price after '=' to each position with the symbol before it, and returns how many
// matched. An item without '=' passes on an empty price text.
int CKVTPortfolio::DemoSetPrices(const char *item) {
    CTxt symbol;
    strfld(item, '=', 1, 0, symbol);
    symbol.Trim();
    const char *eq = item != nullptr ? std::strchr(item, '=') : nullptr;
    const char *price = eq != nullptr ? eq + 1 : "";
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    int changed = 0;
    for (int i = 0; i < m_arrPositions.GetSize(); ++i) {
        CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos == nullptr || CompareNoCase(TxtStr(pos->m_sSymbol), TxtStr(symbol), 1) != 0)
            continue;
        pos->ApplyPriceUpdate(price);
        ++changed;
    }
    return changed;
}

// ---- Price path ----

void CKVTPortfolio::GenerateDemoPath(CTxtArray &lines) const {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    for (int i = 0; i < m_arrPositions.GetSize(); ++i) {
        const CKVTPosition *pos = static_cast<const CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos == nullptr || pos->m_sDemoParams.IsEmpty()) continue;
        std::vector<std::string> steps;
        if (BuildDemoPricePath(*pos, TxtStr(pos->m_sDemoParams), steps) < 0) continue;
        // Step k of each position goes onto generated line k, so the positions move side by side.
        // With 3 steps for one and 5 for another there are 5 lines, and the first 3 carry both.
        // Since k rises by one from 0, adding a single line is enough to make the index valid.
        for (size_t k = 0; k < steps.size(); ++k) {
            const int index = static_cast<int>(k);
            if (index >= lines.GetSize()) lines.Add("Upd:");
            CTxt *line = lines.GetAt(index);
            line->AddTxt(steps[k].c_str());
        }
    }
}
