#pragma once
// End-to-end harness: runs the built program in a fresh temporary directory
// on a model file and captures what it did.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct tRun {
  int Status = -1;          // exit status as the shell sees it (code modulo 256)
  std::string Out;          // standard output
  std::string Err;          // standard error
  std::filesystem::path Dir;  // the run's directory (kept until the test ends)

  bool Has(const std::string& name) const;
  std::string File(const std::string& name) const;  // contents, "" if missing
};

struct tRunInput {
  std::string Dat;             // contents of <name>.dat ("" with NoDat: no file)
  std::string Name = "model";  // base name
  std::string Stdin;           // standard input
  bool WithArg = true;         // pass the name as argument, else type it at the prompt
  bool NoDat = false;          // do not write <name>.dat
  std::map<std::string, std::string> Files;  // extra files placed in the directory
  // Called with the run's directory before the program starts (to place
  // directories or links where the program writes).
  std::function<void(const std::filesystem::path&)> Prepare;
  std::string Shell;  // shell commands run before the program (e.g. "ulimit -v 400000")
  std::vector<std::string> Launcher;    // words before the program (e.g. mpirun -np 2)
  std::vector<std::string> ArgsBefore;  // command-line words before the name (options)
  std::vector<std::string> ArgsAfter;   // and after it
  std::string Exe;  // the program to run ("": the one of this build)
};

tRun RunVorel(const tRunInput& inp);
// Shorthand: run on a model text with the name as argument.
tRun RunVorel(const std::string& dat, const std::string& stdinText = "");

// Reads a whole file.
std::string ReadFile(const std::filesystem::path& p);
