#pragma once
// The command line. Words that begin with "--" are options; every other
// word is a positional argument, and "--" alone makes all later words
// positional. The first positional argument is the base name of the input
// file. The run sees only the positional arguments: the argument count
// that decides the file-name prompt and the final prompt is one more than
// their number, whatever options stand before, between or after them.
//
// Options:
//   --solver=skyline   the skyline solver (the default)
//   --solver=sparse    the sparse direct solver (SparseSolve.h)
//   --solver=mumps     the distributed solver (MumpsSolve.h), run as
//                      mpirun -np N vorel --solver=mumps <name>
//   --vtk              also writes the results as <name>.vtu (VtkWriter.h)
// An unknown option or value ends the run at once with a message and code
// 5000 (standard error lists every option); --solver=sparse in a build
// without the sparse solver, or --solver=mumps in one without MPI and
// MUMPS, ends it with code 1000.
#include <vector>

enum class tSolvKind { Skyline, Sparse, Mumps };

struct tCmndLine {
  std::vector<char*> PosnArgs;  // the program name, the positional arguments, a null pointer
  tSolvKind Solver = tSolvKind::Skyline;
  bool fVtk = false;

  int ArgCount() const { return static_cast<int>(PosnArgs.size()) - 1; }
  char** ArgVect() { return PosnArgs.data(); }
};

tCmndLine ParseCmndLine(int argCount, char** argVect);

// The command line of this run, set by the entry point.
extern tCmndLine CmndLine;
