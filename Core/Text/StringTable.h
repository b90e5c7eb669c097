// The program's string table: texts registered by number at start-up, read back by
// the formatting operations that take a string id. Thread-safe.
#pragma once

#include <string>

// Registers text as string id, replacing an earlier text of that id; null removes it.
void SetTableString(unsigned int id, const char *text);

// The text of string id; "" when none is registered.
std::string GetTableString(unsigned int id);

// 1 when a text is registered for id, else 0.
int HasTableString(unsigned int id);

// Removes every registered text.
void ClearStringTable();
