// Fuzz target of the text and CSV line lists: the input is read as a file by
// every loader, as text and as fields, then looked up as key|value lines.
#include <cstdint>
#include <string>

#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = kvt_fuzz::WriteInputFile("list.csv", data, size);
    const std::string text = kvt_fuzz::InputText(data, size);
    CTxt msg;
    CTxtArray list;
    list.LoadFromFile(path.c_str(), msg, 0);
    list.LoadFromFile(path.c_str(), msg, 1);
    list.LoadFromFileBuf(path.c_str(), msg, 3);
    list.LoadFromFileBuf(path.c_str(), msg, -1);
    list.LoadFromCSV(path.c_str(), msg);
    list.LoadFromFields(text.c_str(), '\t', 0);
    list.LoadFromFields(text.c_str(), ',', 1);
    list.LoadFromTxt(text.c_str());

    // The first line's key looked up, counted and replaced in the others.
    const std::string key = text.substr(0, text.find_first_of("|\r\n"));
    CTxt value;
    list.FindValue(key.c_str(), value, 1);
    list.FindValueReset(key.c_str(), value, 0);
    list.FindValueInt(key.c_str());
    list.AddCnt(key.c_str());
    list.SetValue(key.c_str(), "v");
    list.SetValue(key.c_str(), nullptr);
    list.Sort();
    return 0;
}
