#pragma once
// cInputLines: where every line of <name>.iin came from in <name>.dat, so
// that messages about the input can point at the line of the user's own
// file (comment lines included) in the form compilers use:
//
//   <name>.dat:<line>: <text>
//
// The preprocessor fills it while it copies the file (one Keep per line it
// writes); the readers only translate. It stores one entry per run of
// dropped lines, not one per line. These notes go to standard error only;
// nothing is written while no file has been preprocessed (in-process
// tests on text in memory).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cInputLines {
public:
  // Starts a new map for the file datName.
  void Start(const std::string& datName);
  // The next line written to <name>.iin is line nDatLine of <name>.dat.
  void Keep(int64_t nDatLine);

  bool Active() const { return !DatName.empty(); }
  const std::string& FileName() const { return DatName; }
  // Lines written to <name>.iin so far.
  int64_t IinLines() const { return nIinLines; }
  // Line of <name>.dat of line nIinLine (from 1) of <name>.iin; lines past
  // the end give the last one.
  int64_t DatLine(int64_t nIinLine) const;

  // "<name>.dat:<line>: <text>" and a line end on standard error, for line
  // nDatLine of <name>.dat; nothing when the map is not active.
  void NoteDat(int64_t nDatLine, std::string_view text) const;
  // The same for line nIinLine of <name>.iin.
  void NoteIin(int64_t nIinLine, std::string_view text) const { NoteDat(DatLine(nIinLine), text); }

private:
  std::string DatName;
  int64_t nIinLines = 0;
  // (first .iin line, its .dat line) wherever lines were dropped before it.
  std::vector<std::pair<int64_t, int64_t>> Runs;
};

// The map of this run's input file.
extern cInputLines InputLines;

// "1st", "2nd", "3rd", "4th", ..., "11th", "21st": for notes that count.
std::string Ordinal(int64_t n);
// "1 <noun>" or "<n> <noun>s".
std::string Counted(int64_t n, std::string_view noun);
