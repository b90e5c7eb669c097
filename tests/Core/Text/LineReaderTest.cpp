#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Text/LineReader.h"
#include "tests/Support/TempDrive.h"

namespace {

// One expected call: its result and the text left in the buffer.
struct Step {
    int iResult;
    std::string sText;
};

// A stream holding bytes, positioned at its start.
std::unique_ptr<std::FILE, int (*)(std::FILE *)> StreamOf(const std::string &bytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> fp(std::tmpfile(), &std::fclose);
    if (fp) {
        std::fwrite(bytes.data(), 1, bytes.size(), fp.get());
        std::rewind(fp.get());
    }
    return fp;
}

struct StreamCase {
    const char *sName;
    std::string sBytes;
    int nSize;
    std::vector<Step> arrSteps;
};

TEST(LineReader, ReadFileLineLineEnds) {
    const StreamCase cases[] = {
        {"CR LF, last line without end", "a\r\nb", 100, {{1, "a"}, {-1, "b"}}},
        {"LF", "a\n\nbc\n", 100, {{1, "a"}, {0, ""}, {2, "bc"}, {-1, ""}}},
        {"bare CR keeps the next line", "a\rb\n", 100, {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"CR at the end", "a\r", 100, {{1, "a"}, {-1, ""}}},
        {"CR CR LF", "\r\r\nz", 100, {{0, ""}, {0, ""}, {-1, "z"}}},
        {"empty stream", "", 100, {{-1, ""}, {-1, ""}}},
        {"cut to size - 1", "abcdef\nxy\n", 3, {{2, "ab"}, {2, "xy"}, {-1, ""}}},
        {"cut before a CR LF", "abcdef\r\nxy", 3, {{2, "ab"}, {-1, "xy"}}},
        {"size 1 stores nothing", "ab\ncd\n", 1, {{0, ""}, {0, ""}, {-1, ""}}},
        {"zero bytes are kept",
         std::string("a\0b\n", 4),
         100,
         {{3, std::string("a\0b", 3)}, {-1, ""}}},
    };
    for (const StreamCase &c : cases) {
        auto fp = StreamOf(c.sBytes);
        ASSERT_TRUE(fp);
        for (size_t i = 0; i < c.arrSteps.size(); ++i) {
            std::vector<char> buf(static_cast<size_t>(c.nSize) + 1, 'X');
            const int rc = ReadFileLine(buf.data(), c.nSize, fp.get());
            EXPECT_EQ(c.arrSteps[i].iResult, rc) << c.sName << ", call " << i + 1;
            const size_t len = rc >= 0 ? static_cast<size_t>(rc) : std::strlen(buf.data());
            EXPECT_EQ(c.arrSteps[i].sText, std::string(buf.data(), len))
                << c.sName << ", call " << i + 1;
            EXPECT_EQ('\0', buf[len]) << c.sName << ", call " << i + 1;
        }
    }
}

TEST(LineReader, ReadFileLineLongLinesAndBadArguments) {
    const std::string longLine(200000, 'q');
    auto fp = StreamOf(longLine + "\r\nnext\n");
    ASSERT_TRUE(fp);
    std::vector<char> buf(100001);
    EXPECT_EQ(100000, ReadFileLine(buf.data(), static_cast<int>(buf.size()), fp.get()));
    EXPECT_EQ(std::string(100000, 'q'), std::string(buf.data()));
    EXPECT_EQ(4, ReadFileLine(buf.data(), static_cast<int>(buf.size()), fp.get()));
    EXPECT_STREQ("next", buf.data());

    char small[4];
    EXPECT_EQ(-1, ReadFileLine(nullptr, 10, fp.get()));
    EXPECT_EQ(-1, ReadFileLine(small, 0, fp.get()));
    EXPECT_EQ(-1, ReadFileLine(small, sizeof small, nullptr));
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const char *value) : m_sName(name) {
        const char *old = std::getenv(name);
        m_bHadOld = old != nullptr;
        if (old) m_sOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_bHadOld)
            setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }

  private:
    std::string m_sName;
    std::string m_sOld;
    bool m_bHadOld = false;
};

// Every line of the reader until the end, as (result, text) steps.
std::vector<Step> ReadAll(CLineReader &reader, int size) {
    std::vector<Step> steps;
    std::vector<char> buf(static_cast<size_t>(size));
    for (int guard = 0; guard < 1000000; ++guard) {
        const int rc = reader.GetLine(buf.data(), size);
        steps.push_back({rc, rc >= 0 ? std::string(buf.data(), static_cast<size_t>(rc)) : ""});
        if (rc < 0) break;
    }
    return steps;
}

void ExpectSteps(const std::vector<Step> &expected, const std::vector<Step> &got,
                 const std::string &label) {
    ASSERT_EQ(expected.size(), got.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].iResult, got[i].iResult) << label << ", line " << i + 1;
        EXPECT_EQ(expected[i].sText, got[i].sText) << label << ", line " << i + 1;
    }
}

struct BufferedCase {
    const char *sName;
    std::string sBytes;
    std::vector<Step> arrLines;  // ends with the -1 of the end
};

const std::vector<BufferedCase> &BufferedCases() {
    static const std::vector<BufferedCase> cases = {
        {"CR LF and an empty line", "x\r\n\r\ny", {{1, "x"}, {0, ""}, {1, "y"}, {-1, ""}}},
        {"ends with a line end", "a\nb\n", {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"Ctrl-Z ends a line",
         "a\x1a"
         "b",
         {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"Ctrl-Z first ends the file",
         "\x1a"
         "abc\n",
         {{-1, ""}}},
        {"Ctrl-Z at a line start", "line\n\x1a\nmore\n", {{4, "line"}, {-1, ""}}},
        {"zero byte ends a line", std::string("a\0b", 3), {{1, "a"}, {1, "b"}, {-1, ""}}},
        {"CR dropped inside a line", "a\rb\n", {{2, "ab"}, {-1, ""}}},
        {"only a CR", "\r", {{-1, ""}}},
        {"empty", "", {{-1, ""}}},
        {"blank lines", "\n\n", {{0, ""}, {0, ""}, {-1, ""}}},
    };
    return cases;
}

TEST(LineReader, BufferedLineRulesOnFiles) {
    kvt_test::TempDrive drive;
    for (const BufferedCase &c : BufferedCases()) {
        ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("in.txt"), c.sBytes));
        CLineReader reader;
        ASSERT_EQ(1, reader.Open("C:/in.txt")) << c.sName;
        EXPECT_EQ(static_cast<std::int64_t>(c.sBytes.size()), reader.GetFileSize());
        ExpectSteps(c.arrLines, ReadAll(reader, 100), c.sName);
    }
}

TEST(LineReader, BufferedLineRulesOnMemory) {
    for (const BufferedCase &c : BufferedCases()) {
        if (c.sBytes.empty()) continue;
        // Exactly sized heap copy: reading past its end shows under the sanitizer.
        std::unique_ptr<char[]> mem(new char[c.sBytes.size()]);
        std::memcpy(mem.get(), c.sBytes.data(), c.sBytes.size());
        CLineReader reader;
        ASSERT_EQ(0, reader.SetMemory(mem.get(), static_cast<std::int64_t>(c.sBytes.size())));
        ExpectSteps(c.arrLines, ReadAll(reader, 100), c.sName);
        EXPECT_EQ(0, std::memcmp(mem.get(), c.sBytes.data(), c.sBytes.size())) << c.sName;
    }
}

TEST(LineReader, MemoryBlockStaysTheCallers) {
    char block[] = {'p', '\n', 'q'};  // on the stack: releasing it would be caught
    {
        CLineReader reader;
        EXPECT_EQ(-1, reader.SetMemory(nullptr, 3));
        EXPECT_EQ(-2, reader.SetMemory(block, 0));
        EXPECT_EQ(-2, reader.SetMemory(block, -4));
        ASSERT_EQ(0, reader.SetMemory(block, sizeof block));
        ExpectSteps({{1, "p"}, {1, "q"}, {-1, ""}}, ReadAll(reader, 10), "memory");
        reader.Close();  // safe after SetMemory too
        ASSERT_EQ(0, reader.SetMemory(block, sizeof block));
        reader.Reset();
        char buf[8];
        EXPECT_EQ(-1, reader.GetLine(buf, sizeof buf));
        ASSERT_EQ(0, reader.SetMemory(block, sizeof block));
    }  // destroyed while reading the caller's block
    EXPECT_EQ('p', block[0]);

    // The per-thread functions over the same block.
    ASSERT_EQ(0, BGetLSetMemory(block, sizeof block));
    char buf[8];
    EXPECT_EQ(1, BGetLine(buf, sizeof buf));
    EXPECT_STREQ("p", buf);
    EXPECT_EQ(1, BGetLine(buf, sizeof buf));
    EXPECT_STREQ("q", buf);
    EXPECT_EQ(-1, BGetLine(buf, sizeof buf));
    BGetLReset();
    EXPECT_EQ(1, BGetLRefill());
}

TEST(LineReader, BlockSizeFromEnvironment) {
    struct {
        const char *sValue;
        int nSize;
    } const cases[] = {
        {nullptr, 300000}, {"500", 1010}, {"1010", 1010},  {"2000", 2000},
        {"abc", 1010},     {"-5", 1010},  {" 4096", 4096}, {"99999999999", 2147483647},
    };
    for (const auto &c : cases) {
        ScopedEnv env("BGETLRAM", c.sValue);
        EXPECT_EQ(c.nSize, CLineReader::BlockSizeFromEnv()) << (c.sValue ? c.sValue : "unset");
    }
    ScopedEnv env("BGETLRAM", "500");
    CLineReader reader;
    EXPECT_EQ(0, reader.Open(nullptr));  // allocates the block and stops
    EXPECT_EQ(1010, reader.GetBlockSize());
    reader.Close();
    EXPECT_EQ(0, reader.GetBlockSize());
}

// A text of many lines of varied length with CR LF ends, and its lines.
std::pair<std::string, std::vector<std::string>> ManyLines(int nLines) {
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; i < nLines; ++i) {
        std::string line =
            std::to_string(i) + ":" + std::string(static_cast<size_t>(i * 37 % 3001), 'a' + i % 26);
        bytes += line + "\r\n";
        lines.push_back(line);
    }
    return {bytes, lines};
}

TEST(LineReader, LinesAcrossSmallBlocks) {
    kvt_test::TempDrive drive;
    ScopedEnv env("BGETLRAM", "500");  // blocks of 1010 bytes, lines up to 3000
    const auto data = ManyLines(400);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("big.txt"), data.first));

    CLineReader reader;
    ASSERT_EQ(1, reader.Open("C:/big.txt"));
    EXPECT_EQ(1010, reader.GetBlockSize());
    std::vector<char> buf(10000);
    for (const std::string &line : data.second) {
        ASSERT_EQ(static_cast<int>(line.size()), reader.GetLine(buf.data(), 10000));
        ASSERT_EQ(line, std::string(buf.data()));
    }
    EXPECT_EQ(-1, reader.GetLine(buf.data(), 10000));
    EXPECT_EQ(static_cast<std::int64_t>(data.first.size()), reader.GetTotalRead());

    // A small buffer cuts each line and goes on with the next one.
    ASSERT_EQ(1, reader.Open("C:/big.txt"));
    for (const std::string &line : data.second) {
        const std::string cut = line.substr(0, 99);
        ASSERT_EQ(static_cast<int>(cut.size()), reader.GetLine(buf.data(), 100));
        ASSERT_EQ(cut, std::string(buf.data()));
    }
    EXPECT_EQ(-1, reader.GetLine(buf.data(), 100));
}

TEST(LineReader, NewBlockWhileReadingLosesNothing) {
    kvt_test::TempDrive drive;
    ScopedEnv env("BGETLRAM", nullptr);
    const auto data = ManyLines(200);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("f.txt"), data.first));
    CLineReader reader;
    ASSERT_EQ(1, reader.Open("C:/f.txt"));
    std::vector<char> buf(4000);
    size_t i = 0;
    for (; i < 50; ++i) {
        ASSERT_GE(reader.GetLine(buf.data(), 4000), 0) << "line " << i;
        ASSERT_EQ(data.second[i], std::string(buf.data())) << "line " << i;
    }
    ASSERT_EQ(0, reader.Alloc(1500));
    EXPECT_EQ(1500, reader.GetBlockSize());
    for (; i < data.second.size(); ++i) {
        ASSERT_GE(reader.GetLine(buf.data(), 4000), 0) << "line " << i;
        ASSERT_EQ(data.second[i], std::string(buf.data())) << "line " << i;
    }
    EXPECT_EQ(-1, reader.GetLine(buf.data(), 4000));
    EXPECT_EQ(-1, reader.Alloc(0));
}

TEST(LineReader, OpenResultsAndReopening) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("one.txt"), "1a\n1b\n"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Two.txt"), "2a\n2b\n"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("sub/x.txt"), "x\n"));
    CLineReader reader;
    char buf[16];
    EXPECT_EQ(0, reader.Open(""));
    EXPECT_EQ(0, reader.Open("C:/missing.txt"));
    EXPECT_EQ(-1, reader.GetLine(buf, sizeof buf));
    EXPECT_EQ(0, reader.Open("C:/sub"));  // a folder is no file
    EXPECT_EQ(1, reader.Refill());        // no file

    ASSERT_EQ(1, reader.Open("C:/one.txt"));
    EXPECT_EQ("C:/one.txt", reader.GetPath());
    EXPECT_EQ(2, reader.GetLine(buf, sizeof buf));
    EXPECT_STREQ("1a", buf);
    // Opening another file while one is open starts the other from its start.
    ASSERT_EQ(1, reader.Open("C:/TWO.TXT"));
    ExpectSteps({{2, "2a"}, {2, "2b"}, {-1, ""}}, ReadAll(reader, sizeof buf), "second file");
    EXPECT_EQ(-1, reader.GetLine(nullptr, 10));
    EXPECT_EQ(-1, reader.GetLine(buf, 0));
    EXPECT_EQ(0, reader.CloseFile());
    EXPECT_EQ("", reader.GetPath());

    // The per-thread functions over a file.
    ASSERT_EQ(1, BGetLOpen("C:/one.txt"));
    EXPECT_EQ(2, BGetLine(buf, sizeof buf));
    EXPECT_STREQ("1a", buf);
    EXPECT_EQ(0, BGetLAlloc(2000));
    EXPECT_EQ(2, BGetLine(buf, sizeof buf));
    EXPECT_STREQ("1b", buf);
    EXPECT_EQ(-1, BGetLine(buf, sizeof buf));
    EXPECT_EQ(0, BGetLCloseFile());
    BGetLClose();
    EXPECT_EQ(-1, BGetLine(buf, sizeof buf));
}

TEST(LineReader, EachThreadHasItsOwnReader) {
    kvt_test::TempDrive drive;
    const int kThreads = 4;
    std::vector<std::vector<std::string>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        std::string bytes;
        for (int i = 0; i < 2000; ++i) {
            expected[t].push_back("t" + std::to_string(t) + "-" + std::to_string(i));
            bytes += expected[t].back() + "\n";
        }
        ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("t" + std::to_string(t) + ".txt"), bytes));
    }
    std::vector<int> good(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &expected, &good] {
            if (BGetLOpen(("C:/t" + std::to_string(t) + ".txt").c_str()) != 1) return;
            char buf[64];
            int n = 0;
            while (BGetLine(buf, sizeof buf) >= 0) {
                if (n < static_cast<int>(expected[t].size()) && expected[t][n] == buf) ++good[t];
                ++n;
                std::this_thread::yield();
            }
            BGetLClose();
        });
    }
    for (std::thread &th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(2000, good[t]) << "thread " << t;
}

}  // namespace
