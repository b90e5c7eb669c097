#include "Core/Text/PathSlashes.h"

#include <cassert>
#include <cstring>

#include "Core/Text/Txt.h"

namespace {

// Runs the conversion on a CTxt and sets its length to the result.
int ConvertTxt(CTxt &path, ESlashForm form) {
    char *buf = path.GetData();
    if (buf == nullptr) return 0;
    const std::size_t len = ConvertSlashes(buf, std::strlen(buf), form, 1);
    path.MakeLength(static_cast<int>(len));
    return static_cast<int>(len);
}

}  // namespace

std::size_t ConvertSlashes(char *path, std::size_t len, ESlashForm form, std::size_t keep) {
    assert(path != nullptr || len == 0);
    if (path == nullptr) return 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (form == ESlashForm::kBackslash) {
            if (path[i] == '/') path[i] = '\\';
        } else if (path[i] == '\\') {
            if (i + 1 < len && path[i + 1] == '\\') {
                ++i;
            } else {
                path[i] = '/';
            }
        }
    }
    auto isTrailing = [form](char c) {
        return c == '/' || (form == ESlashForm::kBackslash && c == '\\');
    };
    while (len > keep && isTrailing(path[len - 1])) --len;
    path[len] = '\0';
    return len;
}

int PathToSlash(char *path) {
    if (path == nullptr) return 0;
    return static_cast<int>(ConvertSlashes(path, std::strlen(path), ESlashForm::kSlash, 1));
}

int PathToSlash(CTxt &path) {
    return ConvertTxt(path, ESlashForm::kSlash);
}

int PathToBackslash(char *path) {
    if (path == nullptr) return 0;
    return static_cast<int>(ConvertSlashes(path, std::strlen(path), ESlashForm::kBackslash, 1));
}

int PathToBackslash(CTxt &path) {
    return ConvertTxt(path, ESlashForm::kBackslash);
}
