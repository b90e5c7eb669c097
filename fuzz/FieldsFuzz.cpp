// Fuzz target of the field functions, the small trimmers and the line readers:
// the first byte is the delimiter, the rest the text (also read as a file).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/LineReader.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Platform/DrivePath.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    const char delim = static_cast<char>(data[0]);
    const std::string bytes = kvt_fuzz::InputText(data + 1, size - 1);
    const char *text = bytes.c_str();

    char out[128];
    CTxt field;
    const int count = StrCountFields(text, delim);
    for (int first : {0, 1, 2, -1, -2, 98, 99, -99, count, count + 1}) {
        for (int last : {0, 1, 3, -1, -3, 99, count}) {
            strfld(text, delim, first, last, out, sizeof out);
            strfld(text, delim, first, last, field);
        }
    }
    for (int n : {1, 2, 3, -1, 99}) {
        StrFldInt(text, delim, n);
        StrFldFloat(text, delim, n);
        StrFldFloat(bytes, delim, n);
    }
    ParseIntC(text);
    const std::string half = bytes.substr(bytes.size() / 2);
    for (int mode : {0, 1, 2}) CompareNoCase(text, half.c_str(), mode);
    FindNoCase(text, half.c_str());
    FindNoCaseAt(text, half.c_str());
    FindChar(delim, text);

    std::vector<char> buf(bytes.c_str(), bytes.c_str() + bytes.size() + 1);
    StrLowerAZ(buf.data());
    StrTrimBlanks(buf.data());
    StrTrimQuotes(buf.data(), delim);
    StrTrimZeros(buf.data(), 0);
    StrTrimZeros(buf.data(), 1);
    StrGetExt(buf.data(), out, sizeof out);

    // The block reader on memory, with lines longer than the caller's buffer.
    CLineReader memory;
    if (!bytes.empty() &&
        memory.SetMemory(bytes.data(), static_cast<std::int64_t>(bytes.size())) == 0) {
        char line[16];
        while (memory.GetLine(line, sizeof line) >= 0) {
        }
    }

    // The same bytes as a file: the byte reader and the block reader with the
    // smallest block, so that lines cross block ends.
    const std::string path = kvt_fuzz::WriteInputFile("lines.txt", data + 1, size - 1);
    if (std::FILE *fp = std::fopen(kvt::NativePath(path).c_str(), "rb")) {
        char line[32];
        while (ReadFileLine(line, sizeof line, fp) >= 0) {
        }
        std::fclose(fp);
    }
    CLineReader file;
    file.Alloc(CLineReader::kMinBlockSize);
    if (file.Open(path.c_str()) == 1) {
        char line[2000];
        while (file.GetLine(line, sizeof line) >= 0) {
        }
    }
    return 0;
}
