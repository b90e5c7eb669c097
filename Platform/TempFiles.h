// The temporary files through which writers replace files: their names, and the
// ones the writers of this process hold, so that a writer removes only the
// temporaries of writers that are gone. The same on every system; the file systems
// list folders, test processes and remove files themselves.
#pragma once

#include <string>

namespace kvt {

// "." + the target's file name, cut so that every temporary name of it fits in 255
// bytes, + ".~". name is the file name alone.
std::string TempStem(const std::string &name);

// A new temporary name: stemPath (the folder, '/', TempStem) + the process id and
// a random tag in hexadecimal ("<pid>-<tag>"), recorded as held by this process
// before the file exists, so that no cleaner takes it for stale.
std::string HoldNewTempName(const std::string &stemPath, unsigned long pid);

// The process id that the temporary file name holds after stem; 0 when name is no
// temporary file of that stem.
long TempOwner(const std::string &name, const std::string &stem);

// true when a writer of this process holds the temporary file at path.
bool IsTempHeld(const std::string &path);

// The temporary file at path is no longer held (written and renamed, or removed).
void ForgetTemp(const std::string &path);

// true on the first call for target in this process: the time to remove the
// temporaries of target that writers which are gone left behind.
bool TakeFirstCleaning(const std::string &target);

}  // namespace kvt
