// Support of the fuzz targets: a private drive C:, program folder and registry
// file for each fuzzing process, a log hook and a message sink that drop what
// they get, a fixed clock, and the input as text or as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvt_fuzz {

// Sets the process up once (later calls do nothing): drive C: is a new folder
// under the temporary folder, removed at exit; the program file is
// C:/Prog/fuzz, so the settings file is C:/Prog/fuzz.ini; the registry store is
// C:/registry.ini; the clock stands at 2007-03-05 14:07:09 UTC in the zone of
// New York (daylight saving and local times before 1900 reachable);
// message boxes answer with their default button and log lines are dropped.
void Setup();

// The folder that C: maps to, without a trailing '/'.
const std::string &DriveRoot();

// The input as text (it ends at the first zero byte when read as a C string).
std::string InputText(const std::uint8_t *data, std::size_t size);

// Writes the input to rel below the drive (folders made as needed) and returns
// its path as the system writes it ("C:/" + rel).
std::string WriteInputFile(const std::string &rel, const std::uint8_t *data, std::size_t size);

// Removes rel below the drive with everything in it (nothing when it is missing).
void RemoveFromDrive(const std::string &rel);

}  // namespace kvt_fuzz
