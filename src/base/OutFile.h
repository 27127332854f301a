#pragma once
// Opening and closing of the run's output files with every failure reported.
//
// A file that cannot be created, or whose writing or closing fails (a full
// disk, an output that is a directory or a read-only device), must never
// leave a short or stale file behind a run that ends with status 0. Both
// routines write their message to standard error, with the file name and
// the system's reason (std::strerror), and end the process at once with
// code 6000.
#include <fstream>
#include <string>
#include <string_view>

// Opens name for writing on os. On failure writes "<failText> [<name>:
// <reason>]" (failText is the caller's own message, e.g. "Error: Could not
// create list file."). The open stream throws std::ios_base::failure at the
// first write that fails, so that a writer stops at once instead of
// formatting the rest of a file that no longer reaches the disk; the entry
// point catches it and calls OutFileFailed.
void OpenOutFile(std::ofstream& os, const std::string& name, std::string_view failText,
                 std::ios::openmode mode = std::ios::out);
// Writes "ERROR: could not write <name>: <reason>." for the file open at the
// failure (errno still holds the reason) and ends the process with 6000.
[[noreturn]] void OutFileFailed();
// Flushes and closes os, which holds name. If a write or the close failed,
// writes "ERROR: could not write <name>: <reason>." and nothing more is
// done with the file. On success the stream is clear for the next file.
void CloseOutFile(std::ofstream& os, const std::string& name);
// Closes a plot file (PostScript, GiD); one that could not be written
// completely is removed, with a message naming it and the system's reason
// on standard error, and the run ends at once (6000).
void CloseChecked(std::ofstream& os, const std::string& fileName);
