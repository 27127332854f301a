// Equation numbering: automatic restraint of unused nodes, equation numbers
// of the free DOFs in node order, equations of the constraint masters.
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"

int32_t cNodeSet::NumberEquations()
{
  for (int32_t i = 0; i < nNods; ++i) {
    const bool fUsed = static_cast<std::size_t>(i) < fNodeUsed.size() && fNodeUsed[i] != 0;
    if (fUsed) continue;
    bool fAllFree = true;
    for (int32_t j = 0; j < nUnkns; ++j) fAllFree = fAllFree && IDTabl[DofIndx(j, i)] == iDofFree;
    if (!fAllFree) continue;
    std::cout << "Node " << i + 1 << " automatically restrained." << std::endl;
    for (int32_t j = 0; j < nUnkns; ++j) IDTabl[DofIndx(j, i)] = iDofRstr;
  }

  int32_t nEquations = 0;
  for (int32_t i = 0; i < nNods; ++i)
    for (int32_t j = 0; j < nUnkns; ++j)
      if (IDTabl[DofIndx(j, i)] == iDofFree) EQTabl[DofIndx(j, i)] = ++nEquations;

  if (ConstrEqs) {
    cConstrEqs& ce = *ConstrEqs;
    bool fErr = false;
    for (int32_t c = 0; c < ce.nConstrEqs(); ++c)
      for (int32_t t = 0; t < ce.nBetas(c); ++t) {
        const int32_t dof = ce.iMastEqn(c)[t];
        ce.iMastDof(c)[t] = dof;
        ce.iMastEqn(c)[t] = EQTabl[DofIndx(dof, ce.iMastNode(c)[t])];
        // A master restrained or prescribed after its equation was read has
        // no equation to carry the slave's terms.
        if (ce.iMastEqn(c)[t] < 1) {
          std::cout << "ERROR, in constraint equation [" << c + 1 << "] master node [" << ce.iMastNode(c)[t] + 1
                    << "] has a restrained or constrained DOF.\n";
          fErr = true;
        }
      }
    if (fErr) ErrorExit(ExitCode::InputData);
  }
  return nEquations;
}
