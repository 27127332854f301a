#include "nodes/ConstrEqs.h"

#include <iomanip>

cConstrEqs::cConstrEqs(int32_t nConstrEqs, int32_t nMaxmBetas)
    : nCeqns(nConstrEqs),
      nMaxm(nMaxmBetas),
      CeqnInts(3 * (static_cast<std::size_t>(nMaxmBetas) + 1) * nConstrEqs, 0),
      CeqnBetas(static_cast<std::size_t>(nConstrEqs) * nMaxmBetas, 0.0)
{
}

void cConstrEqs::ListConstrEqs(std::ostream& os) const
{
  os << '\n'
     << "     |_________Slave DOF |________________ Master DOF's _________________________________\n"
     << " nEqn| Node  Dir  nBetas |   N1 DOF1     Beta1 |   N2 DOF2     Beta2 |   N3 DOF3     Beta3\n";
  for (int32_t c = 0; c < nCeqns; ++c) {
    os << std::setw(5) << c + 1 << std::setw(6) << iSlavNode(c) + 1 << std::setw(5) << iSlavDof(c) + 1
       << std::setw(8) << nBetas(c);
    for (int32_t t = 0; t < nBetas(c); ++t)
      os << std::setw(7) << iMastNode(c)[t] + 1 << std::setw(5) << iMastDof(c)[t] + 1 << std::setw(10)
         << Beta(c)[t];
    os << '\n';
  }
  os << '\n';
}
