/*
 * Sizes and fills the nodal tables once, from the counts in ModlSize and AnlsParm, so it can run
 * only after the first pass has set them. Tables per loading hold one block of nUnkns * nNods
 * values per loading, and tables the run does not need stay empty.
 */
#include "nodes/NodeSet.h"

#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/TablAlloc.h"

cNodeSet::cNodeSet(bool fGiD, int32_t fReac)
    : nNods(ModlSize.nNodes), nUnkns(ModlSize.nUnknsPerNode), nDims(ModlSize.nDimns), nLods(AnlsParm.nLoads)
{
  // The counts cover strains and stresses together: 4 + 4 for the axisymmetric medium, 6 + 6 in
  // three dimensions. Plane media store 7, and WriteGidNodalStrs puts the missing zero in as the
  // eighth value.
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

  // Without constraint equations the pointer stays null, which pConstrEqs passes on to its
  // callers.
  if (ModlSize.nConstrEqs != 0) ConstrEqs = std::make_unique<cConstrEqs>(ModlSize.nConstrEqs, ModlSize.nMaxmBetas);
  const tNodeDofValue none;
  AllocTabl(BcedTabl, static_cast<uint64_t>(ModlSize.nEsstBCs), none, "the prescribed displacements");
  if (ModlSize.nNatrLoads > 0)
    AllocTabl(BcnfTabl, static_cast<uint64_t>(ModlSize.nMaxmLoadCmpns), none, "the nodal forces");
  AllocTabl(SprnTabl, static_cast<uint64_t>(ModlSize.nSprns), none, "the nodal springs");

  const uint64_t nIndx = NodalSize();
  const uint64_t nPerLoad = static_cast<uint64_t>(nLods) * nIndx;
  AllocTabl<uint8_t>(fCoorGiven, static_cast<uint64_t>(nNods), 0, "the node tables");
  AllocTabl(iDofIndx, nIndx, 0, "the node tables");
  // Starts as the identity: with 4 nodes, DOF 1 of node 2 has index 6 and holds 6.
  for (std::size_t k = 0; k < nIndx; ++k) iDofIndx[k] = static_cast<int32_t>(k);
  // Zero in IDTabl is iDofFree, so a DOF is free until something restrains it.
  AllocTabl(EQTabl, nIndx, 0, "the node tables");
  AllocTabl(IDTabl, nIndx, 0, "the node tables");
  AllocTabl(nBcnfCmpns, static_cast<uint64_t>(ModlSize.nNatrLoads), 0, "the nodal forces");
  AllocTabl(iBcnfLoad, static_cast<uint64_t>(ModlSize.nNatrLoads), 0, "the nodal forces");
  // Group numbers start at 0, so -1 marks a loading without a group.
  AllocTabl(iBcnfGrupOfLoad, static_cast<uint64_t>(nLods), -1, "the nodal forces");
  AllocTabl(pBcnfFrst, static_cast<uint64_t>(ModlSize.nNatrLoads), 0, "the nodal forces");
  AllocTabl(CoorTabl, nIndx, 0.0, "the node tables");
  AllocTabl(DispTabl, nPerLoad, 0.0, "the nodal displacements");
  fReacTabl = fReac == 1;
  if (fReacTabl) {
    AllocTabl(ReacTabl, nPerLoad, 0.0, "the reactions");
    // One value per loading and DOF direction, not per node.
    AllocTabl(ReacRsltTabl, static_cast<uint64_t>(nLods) * nUnkns, 0.0, "the reactions");
  }
  if (fGiD && nStrsCmpns != 0) {
    AllocTabl(NodalStrsTabl, static_cast<uint64_t>(nLods) * nNods * nStrsCmpns, 0.0, "the nodal stresses");
    AllocTabl(nStrsCntbTabl, static_cast<uint64_t>(nNods), 0, "the nodal stresses");
  }
}
