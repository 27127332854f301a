#pragma once
// Opening of the files the program reads besides its own output: the
// model <name>.dat, the procedure library of the drawings and the
// displacements of results.dat. Only a regular file (or a link to one) is
// opened: a directory, a device (a link to /dev/zero) or a pipe would block
// the run, read without end or fail without a word, so it is refused
// before anything is read from it. The caller writes the message, with the
// file's name, and ends the run with its own code.
#include <fstream>
#include <string>

enum class tInFile { Opened, Missing, NotRegular, Unreadable };

// Opens name on is when it is a regular file. On Unreadable, reason holds
// the system's reason (std::strerror).
tInFile OpenRegularFile(std::ifstream& is, const std::string& name, std::string& reason);
