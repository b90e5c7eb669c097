/*
 * Checks how ShowMsg turns a numeric kind into a box request and the answer back into its integer
 * result. The fixture puts its own sink in place of the current one, so a call ends in the
 * recording lambda: the request is kept in m_arrSeen, and the returned answer decides what ShowMsg
 * gives. The last test leaves the fixture out and runs the default sink, whose output it captures
 * from stderr.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/MsgBox.h"
#include "Platform/MessageBox.h"

namespace {

// Installs a sink that records every box and answers with the default button,
// or with the answer set for the test; the previous sink comes back at the end.
class MsgBoxTest : public ::testing::Test {
  protected:
    // The lambda holds this, so it must not stay installed once the test object is gone; TearDown
    // puts the old sink back before that.
    void SetUp() override {
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            // BoxesFromSeveralThreads reaches the sink from four threads, and an unguarded
            // push_back would be a data race on the vector.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrSeen.push_back(r);
            return m_bUseAnswer ? m_eAnswer : r.eDefault;
        });
    }
    void TearDown() override { kvt::SetMessageSink(m_oldSink); }

    std::mutex m_mutex;
    std::vector<kvt::MsgRequest> m_arrSeen;
    bool m_bUseAnswer = false;
    kvt::EMsgAnswer m_eAnswer = kvt::EMsgAnswer::kOk;
    kvt::MsgSink m_oldSink;
};

// Kinds 3 and 4 differ just in the default button: Enter gives IDNO for 3 and IDYES for 4. The
// unknown kinds 0 and 99 behave like kind 1, a plain information box.
TEST_F(MsgBoxTest, KindsButtonsIconsAndDefaults) {
    using kvt::EMsgAnswer;
    using kvt::EMsgButtons;
    using kvt::EMsgIcon;
    struct Case {
        int kind;
        EMsgButtons buttons;
        EMsgIcon icon;
        EMsgAnswer defaultAnswer;
        int result;  // answered with the default button (Enter)
    } cases[] = {
        {1, EMsgButtons::kOk, EMsgIcon::kInformation, EMsgAnswer::kOk, 0},
        {2, EMsgButtons::kOk, EMsgIcon::kError, EMsgAnswer::kOk, 0},
        {3, EMsgButtons::kYesNo, EMsgIcon::kQuestion, EMsgAnswer::kNo, IDNO},
        {4, EMsgButtons::kYesNo, EMsgIcon::kQuestion, EMsgAnswer::kYes, IDYES},
        {0, EMsgButtons::kOk, EMsgIcon::kInformation, EMsgAnswer::kOk, 0},
        {99, EMsgButtons::kOk, EMsgIcon::kInformation, EMsgAnswer::kOk, 0},
    };
    for (const Case &c : cases) {
        m_arrSeen.clear();
        EXPECT_EQ(ShowMsg("Are you sure you want to exit?", c.kind), c.result) << c.kind;
        ASSERT_EQ(m_arrSeen.size(), 1u);
        const kvt::MsgRequest &r = m_arrSeen[0];
        EXPECT_EQ(r.sText, "Are you sure you want to exit?");
        EXPECT_EQ(r.eButtons, c.buttons) << c.kind;
        EXPECT_EQ(r.eIcon, c.icon) << c.kind;
        EXPECT_EQ(r.eDefault, c.defaultAnswer) << c.kind;
        EXPECT_TRUE(r.bTopmost);
        // Without owner: no owner window and an empty caption.
        EXPECT_EQ(r.hOwner, nullptr);
        EXPECT_EQ(r.sCaption, "");
    }
}

TEST_F(MsgBoxTest, AnswersComeBack) {
    m_bUseAnswer = true;
    struct Case {
        int kind;
        kvt::EMsgAnswer answer;
        int result;
    } cases[] = {
        {3, kvt::EMsgAnswer::kYes, IDYES}, {3, kvt::EMsgAnswer::kNo, IDNO},
        {4, kvt::EMsgAnswer::kNo, IDNO},   {4, kvt::EMsgAnswer::kYes, IDYES},
        {1, kvt::EMsgAnswer::kYes, 0},     {2, kvt::EMsgAnswer::kNo, 0},
    };
    // An OK box has a single result: kinds 1 and 2 give 0 even when the sink answers kYes or kNo.
    for (const Case &c : cases) {
        m_eAnswer = c.answer;
        EXPECT_EQ(ShowMsg("q", c.kind), c.result) << c.kind;
    }
    EXPECT_EQ(ShowMsg(nullptr, 1), 0);
    EXPECT_EQ(m_arrSeen.back().sText, "");
    // The owner window is handed on (its title needs a window application).
    int window = 0;
    EXPECT_EQ(ShowMsg("owned", 2, &window), 0);
    EXPECT_EQ(m_arrSeen.back().hOwner, &window);
}

TEST_F(MsgBoxTest, BoxesFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t]() {
            for (int i = 0; i < 10; ++i) {
                EXPECT_EQ(ShowMsg(("t" + std::to_string(t)).c_str(), 4), IDYES);
            }
        });
    }
    // The joins must come before the size is read, since that read takes no lock; 4 threads with
    // 10 boxes each make 40 entries.
    for (std::thread &th : threads) th.join();
    EXPECT_EQ(m_arrSeen.size(), 40u);
}

TEST(MsgBoxDefault, HeadlessAnswersTheDefaultButton) {
    // No window application runs here: the default sink writes the text to stderr.
    kvt::MsgSink old = kvt::SetMessageSink(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMsg("Welcome", 1), 0);
    EXPECT_EQ(ShowMsg("Exit?", 3), IDNO);
    EXPECT_EQ(ShowMsg("Go on?", 4), IDYES);
    std::string err = testing::internal::GetCapturedStderr();
    // Each text ends in a line break, and the boxes appear in call order.
    EXPECT_EQ(err, "Welcome\nExit?\nGo on?\n");
    kvt::SetMessageSink(old);
}

}  // namespace
