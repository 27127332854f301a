/*
 * Sorts the words of the command line in one pass into options and positional arguments and hands
 * the result back by value; storing it in the shared CmndLine is left to the caller. A sparse or
 * distributed solver that the build lacks ends the run while its word is being parsed, so a
 * returned choice of either has passed its availability check.
 */
#include "control/CmndLine.h"

#include <iostream>
#include <string>

#include "base/ErrorExit.h"
#include "solver/MumpsSolve.h"
#include "solver/SparseSolve.h"

tCmndLine CmndLine;

namespace {

[[noreturn]] void NotInBuild(const char* solver, const char* libs, const std::string& option)
{
  std::cout << "ERROR: the " << solver << " solver is not available in this build (it was built without " << libs
            << ") [" << option << "]." << std::endl;
  ExitDirect(ExitCode::NotAvailable);
}

}  // namespace

tCmndLine ParseCmndLine(int argCount, char** argVect)
{
  tCmndLine cl;
  // PosnArgs keeps the layout of argv, with the program name first and a null pointer last,
  // because ArgCount subtracts that last entry.
  cl.PosnArgs.push_back(argCount > 0 ? argVect[0] : nullptr);
  bool fOptions = true;
  for (int k = 1; k < argCount; ++k) {
    const std::string a = argVect[k];
    if (!fOptions || a.rfind("--", 0) != 0) {
      cl.PosnArgs.push_back(argVect[k]);
    } else if (a == "--") {
      fOptions = false;
    } else if (a == "--solver=skyline") {
      cl.Solver = tSolvKind::Skyline;
    } else if (a == "--solver=sparse") {
      if (!SparseSolverAvailable()) NotInBuild("sparse", "the CHOLMOD library, or the library cannot be loaded", a);
      cl.Solver = tSolvKind::Sparse;
    } else if (a == "--solver=mumps") {
      if (!MumpsSolverAvailable()) NotInBuild("distributed", "MPI and MUMPS", a);
      cl.Solver = tSolvKind::Mumps;
    } else if (a == "--vtk") {
      cl.fVtk = true;
    } else {
      std::cout << "ERROR: unknown option [" << a << "]; the options are --solver=skyline and --solver=sparse."
                << std::endl;
      std::cerr << "hint: the options are --solver=skyline, --solver=sparse, --solver=mumps and --vtk.\n";
      ExitDirect(ExitCode::InputData);
    }
  }
  cl.PosnArgs.push_back(nullptr);
  return cl;
}
