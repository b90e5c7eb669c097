// Line readers for text files: ReadFileLine reads one line byte by byte from an
// open stream (small files); CLineReader reads a whole file, or a memory block, in
// large blocks; the BGetL... functions drive one CLineReader per thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Reads the next line of fp into buf and terminates it. LF ends a line; CR ends a
// line too, and an LF right after it is taken with it (so CR LF, LF and a bare CR
// each end one line). Characters beyond size - 1 are dropped up to the end of the
// line; zero bytes are stored like other characters.
// Result: the number of characters stored; -1 at the end of the file or on a read
// error, with the text read since the last line end left in buf; -1 without reading
// when buf or fp is null or size < 1.
int ReadFileLine(char *buf, int size, std::FILE *fp);

// A buffered line reader: reads a file in blocks (or takes lines from a caller's
// memory block) and hands out one line per GetLine.
//
// Line rules: LF and the zero byte end a line; CR is dropped wherever it stands;
// the byte 26 (Ctrl-Z) ends a line, and at the start of a line it ends the input;
// characters beyond the caller's size - 1 are dropped up to the end of the line; a
// last line without a line end is returned; input that ends with a line end gives
// no extra empty line.
//
// States: idle (after construction, Close or Reset), reading a file (after Open
// returned 1) and reading memory (after SetMemory). The reader owns its block and
// its file and releases them on Close, Reset and destruction; it never releases or
// writes a block handed in by SetMemory. One object is used by one thread at a time.
class CLineReader {
  public:
    // Default block size, the smallest block size, and the longest path kept.
    static constexpr int kDefaultBlockSize = 300000;
    static constexpr int kMinBlockSize = 1010;
    static constexpr int kMaxPathKept = 1000;

    CLineReader() = default;
    ~CLineReader();
    CLineReader(const CLineReader &) = delete;
    CLineReader &operator=(const CLineReader &) = delete;

    // The block size a new block gets: the environment variable BGETLRAM read as a
    // decimal number, at least kMinBlockSize; kDefaultBlockSize when it is not set.
    static int BlockSizeFromEnv();

    // Allocates a block when the reader has none of its own (BlockSizeFromEnv();
    // when that fails, a block of the file's size); with a null or empty path stops
    // there. Otherwise closes any open file, opens path (through kvt::NativePath,
    // bytes as they are), keeps the path and its size, reads the first block and
    // starts at its first byte. Reading memory ends on open.
    // Result: 1 opened; 0 no path, or the file cannot be opened; -2 no block can be
    // allocated.
    int Open(const char *path);

    // The next line into buf (terminated), by the line rules; refills the block from
    // the file when it is used up. Result: the line's length (0 for an empty line);
    // -1 at the end, on a read error, when nothing is set up, or when buf is null or
    // size < 1 (nothing is read then).
    int GetLine(char *buf, int size);

    // Closes the file and releases the block; afterwards idle, block size 0.
    void Close();

    // Closes the file if one is open and forgets it. Result 0.
    int CloseFile();

    // Reads lines from the caller's block of size bytes instead of a file; the
    // reader's own block and file are released first. The block stays the caller's
    // and must stay valid and unchanged until Reset, Close, Open or destruction.
    // Result: 0; -1 null block; -2 size 0 or less (nothing changes on failure).
    int SetMemory(const char *mem, std::int64_t size);

    // Ends reading: forgets the block and all counters. Memory handed in by
    // SetMemory is never touched; the reader's own block and file are released.
    void Reset();

    // Gives the reader a new block of size bytes (its old own block is released, a
    // caller's block forgotten). Bytes of the old block not yet handed out are read
    // again from the file by the next refill, so no line is lost.
    // Result: 0; -1 when size < 1 or the allocation fails.
    int Alloc(int size);

    // Moves the block start past the bytes in the block and reads the next block
    // from the file (allocating a block first when there is none); starts at its
    // first byte. Result: 0 when bytes were read; 1 when nothing more can be read
    // (end of file, read error, no file, or no block).
    int Refill();

    // Size of the current block (0 when there is none).
    int GetBlockSize() const { return m_nBlockSize; }
    // Path of the open file (at most kMaxPathKept characters), "" when none.
    const std::string &GetPath() const { return m_sPath; }
    // Size of the file (or of the caller's block) in bytes.
    std::int64_t GetFileSize() const { return m_nFileSize; }
    // Bytes read from the file so far (or the caller's block size).
    std::int64_t GetTotalRead() const { return m_nTotalRead; }

  private:
    void ReleaseBlock();

    char *m_pOwnBlock = nullptr;     // block the reader allocated, or null
    const char *m_pData = nullptr;   // bytes being read: own block or caller's
    int m_nBlockSize = 0;            // size of the own block
    std::FILE *m_pFile = nullptr;    // the open file, or null
    std::string m_sPath;             // its path
    std::int64_t m_nFileSize = 0;    // total bytes to read
    std::int64_t m_nInBlock = 0;     // bytes the last read put into the block
    std::int64_t m_nTotalRead = 0;   // bytes read from the file so far
    std::int64_t m_nBlockStart = 0;  // file offset of the block's first byte
    std::int64_t m_nPos = 0;         // next unread byte in the block; < 0 the end
};

// The same reader, one per thread: each thread that calls these functions has its
// own CLineReader, so threads never share a buffer. Results as CLineReader's.
int BGetLOpen(const char *path);
int BGetLine(char *buf, int size);
void BGetLClose();
int BGetLCloseFile();
int BGetLSetMemory(const char *mem, std::int64_t size);
void BGetLReset();
int BGetLAlloc(int size);
int BGetLRefill();
