#include "Core/Text/StringTable.h"

#include <map>
#include <mutex>

namespace {

std::mutex &TableMutex() {
    static std::mutex mtx;
    return mtx;
}

std::map<unsigned int, std::string> &Table() {
    static std::map<unsigned int, std::string> table;
    return table;
}

}  // namespace

void SetTableString(unsigned int id, const char *text) {
    std::lock_guard<std::mutex> lock(TableMutex());
    if (text == nullptr) {
        Table().erase(id);
    } else {
        Table()[id] = text;
    }
}

std::string GetTableString(unsigned int id) {
    std::lock_guard<std::mutex> lock(TableMutex());
    auto it = Table().find(id);
    return it == Table().end() ? std::string() : it->second;
}

int HasTableString(unsigned int id) {
    std::lock_guard<std::mutex> lock(TableMutex());
    return Table().count(id) != 0 ? 1 : 0;
}

void ClearStringTable() {
    std::lock_guard<std::mutex> lock(TableMutex());
    Table().clear();
}
