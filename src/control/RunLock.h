#pragma once
// A run owns the files of its name for its duration. Two runs of one name
// in one directory would otherwise write the same <name>.iin, .lis and .out
// at once, and one would read the other's half-written converted input as
// a model with an input error, or finish with the files of two models.
//
// The lock is an advisory lock (flock) on <name>.iin, taken before that
// file is written and held until the process ends. A second run waits for
// the first to end, with one line on standard error saying so, and then
// runs on its own model. The passes read the converted input through a
// stream opened once on the file the run has written, checked to be that
// same file, and rewound for the second pass.
#include <fstream>
#include <string>

// Takes the lock of the run's files (waits while another run holds it).
// A name whose .iin cannot be opened (a directory of that name) is not
// locked: creating the file reports it.
void LockRunFiles(const std::string& iinName);

// Opens the converted input the run has written, or ends the run when the
// file on disk is no longer the one locked and written (code 5000).
void OpenOwnInput(std::ifstream& inp, const std::string& iinName);
