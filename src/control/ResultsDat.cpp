// Displacements read from "results.dat" in place of the computed ones, for
// the frame drawings of debug option 44: the number of loading records,
// then per record a loading number (0 ends the file early) and one record
// per node: the node number and the node's DOF values. Numbers are
// free-format. Loading and node numbers are checked; a file that is not a
// regular file, ends early or holds a word where a number belongs is
// refused (5000).
#include <iostream>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InFile.h"
#include "base/Reader.h"
#include "control/AnlsStat.h"

void cAnlsStat::ReadResultsDat()
{
  std::string reason;
  switch (OpenRegularFile(Inp, "results.dat", reason)) {
    case tInFile::Opened: break;
    case tInFile::Missing:
      std::cout << "Error: Could not open file `results.dat'.";
      ExitDirect(ExitCode::InputData);
    case tInFile::NotRegular:
      std::cout << "Error: file `results.dat' is not a regular file.";
      ExitDirect(ExitCode::InputData);
    case tInFile::Unreadable:
      std::cout << "Error: Could not open file `results.dat': " << reason << ".";
      ExitDirect(ExitCode::InputData);
  }
  cReader rd(Inp);
  rd.SetFile("results.dat");
  cNodeSet& nodes = *pNodeSet;
  const int32_t nNodes = nodes.nNodes(), nUnkns = nodes.nUnknsPerNode();
  std::vector<double>& disp = nodes.DispData();
  const int32_t n = rd.Int("the number of loading records");
  for (int32_t r = 0; r < n; ++r) {
    const int32_t l = rd.Int("a loading number");
    if (l == 0) break;
    if (l < 1 || l > AnlsParm.nLoads) rd.Fail("loading number [" + std::to_string(l) + "] outside range.");
    for (int32_t k = 0; k < nNodes; ++k) {
      const int32_t p = rd.Int("a node number");
      if (p < 1 || p > nNodes) rd.Fail("node number [" + std::to_string(p) + "] outside range.");
      for (int32_t d = 0; d < nUnkns; ++d)
        disp[(static_cast<std::size_t>(l - 1) * nUnkns + d) * nNodes + (p - 1)] = rd.Real("a displacement");
    }
  }
  Inp.close();
}
