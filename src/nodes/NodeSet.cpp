#include "nodes/NodeSet.h"

#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"

cNodeSet::cNodeSet(bool fGiD, int32_t fReac)
    : nNods(ModlSize.nNodes), nUnkns(ModlSize.nUnknsPerNode), nDims(ModlSize.nDimns), nLods(AnlsParm.nLoads)
{
  if (fGiD) {
    // Averaged stresses are kept for continua only; bars have none.
    switch (AnlsParm.iMedm) {
      case iMedmAxisSymm: nStrsCmpns = 8; break;
      case iMedmPlanStrn:
      case iMedmPlanStrs: nStrsCmpns = 7; break;
      case iMedmTridimns: nStrsCmpns = 12; break;
      case iMedmFram2D:
      case iMedmFram3D:
      case iMedmTrus2D:
      case iMedmTrus3D: nStrsCmpns = 0; break;
      default:
        std::cout << "**Error: unknown continuum medium description.\n";
        ErrorExit(ExitCode::InputData);
    }
  }

  if (ModlSize.nConstrEqs != 0) ConstrEqs = std::make_unique<cConstrEqs>(ModlSize.nConstrEqs, ModlSize.nMaxmBetas);
  BcedTabl.resize(ModlSize.nEsstBCs);
  if (ModlSize.nNatrLoads > 0) BcnfTabl.resize(ModlSize.nMaxmLoadCmpns);
  SprnTabl.resize(ModlSize.nSprns);

  const std::size_t nIndx = NodalSize();
  fCoorGiven.assign(nNods, 0);
  iDofIndx.resize(nIndx);
  for (std::size_t k = 0; k < nIndx; ++k) iDofIndx[k] = static_cast<int32_t>(k);
  EQTabl.assign(nIndx, 0);
  IDTabl.assign(nIndx, 0);
  nBcnfCmpns.assign(ModlSize.nNatrLoads, 0);
  iBcnfLoad.assign(ModlSize.nNatrLoads, 0);
  iBcnfGrupOfLoad.assign(nLods, -1);
  pBcnfFrst.assign(ModlSize.nNatrLoads, 0);
  CoorTabl.assign(nIndx, 0.0);
  DispTabl.assign(static_cast<std::size_t>(nLods) * nIndx, 0.0);
  fReacTabl = fReac == 1;
  if (fReacTabl) {
    ReacTabl.assign(static_cast<std::size_t>(nLods) * nIndx, 0.0);
    ReacRsltTabl.assign(static_cast<std::size_t>(nLods) * nUnkns, 0.0);
  }
  if (fGiD && nStrsCmpns != 0) {
    NodalStrsTabl.assign(static_cast<std::size_t>(nLods) * nNods * nStrsCmpns, 0.0);
    nStrsCntbTabl.assign(nNods, 0);
  }
}
