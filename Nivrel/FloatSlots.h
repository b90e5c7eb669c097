// The float-slot block of the exports: a caller-owned array of 8-byte slots, each
// holding a single-precision float in its first four bytes; the other four bytes
// are never read or written.
#pragma once

#include <cmath>
#include <cstring>

namespace nivrel {

constexpr int kSlotBytes = 8;

// Size of the error buffers the exports write into (Nivrel/Exports.h).
constexpr int kErrorTextSize = 256;

// The float in slot index of block. REQUIRES: block holds more than index slots.
inline float GetSlot(const void *block, int index) {
    float value;
    std::memcpy(&value, static_cast<const unsigned char *>(block) + index * kSlotBytes,
                sizeof value);
    return value;
}

// The slot as an integer, truncated toward zero and held to the int range (NaN 0).
inline int GetSlotInt(const void *block, int index) {
    const float value = GetSlot(block, index);
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Stores value in the first four bytes of slot index.
inline void SetSlot(void *block, int index, float value) {
    std::memcpy(static_cast<unsigned char *>(block) + index * kSlotBytes, &value, sizeof value);
}

// Copies text into the caller's error buffer of size bytes, cut to size - 1
// characters and terminated; nothing for a null buffer or a size below 1.
inline void CopyErrorText(char *buffer, int size, const char *text) {
    if (buffer == nullptr || size < 1) return;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    if (n > 0) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

}  // namespace nivrel
