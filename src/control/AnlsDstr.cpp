// The assembly of a distributed run: every rank computes the element
// matrices and loads of its share of the elements (cDstrTarg); rank 0 also
// adds what belongs to no element (nodal loads and springs, side loads,
// spring groups). What the elements leave besides their terms — loads,
// reactions of their own weight, group volumes — is then summed on rank 0
// in rank order, so that rank 0 holds the whole model's values for the
// results.
#include <algorithm>

#include "base/AnlsParm.h"
#include "base/ParlRun.h"
#include "control/AnlsStat.h"
#include "control/FiniteCheck.h"
#include "solver/DstrTarg.h"

void cAnlsStat::AssmDstr()
{
  int64_t nElemsTotl = 0;
  for (const auto& b : pBarrGrup) nElemsTotl += b->ElemCount();
  for (const auto& b : pBodyGrup) nElemsTotl += b->ElemCount();
  double* Reac = pNodeSet->Reac();
  const std::size_t nReac =
      static_cast<std::size_t>(AnlsParm.nLoads) * pNodeSet->nUnknsPerNode() * pNodeSet->nNodes();
  // The other ranks add their elements' shares only.
  if (!ParlMain() && Reac) std::fill(Reac, Reac + nReac, 0.0);

  pDstrTarg = std::make_unique<cDstrTarg>(nEquations, DiagAddr.data(), LoadVecs.data(), nElemsTotl, ParlRank(),
                                          ParlSize());
  cDstrTarg& Targ = *pDstrTarg;
  for (auto& b : pBarrGrup) b->AssmElemMatr(Targ);
  AssmBodyGrups(Targ);
  if (ParlMain()) {
    pNodeSet->AddNodalLoads(AnlsParm.fReac, nEquations, LoadVecs.data());
    AddNodalSprings(Targ);
  }
  ParlSumToMain(LoadVecs.data(), LoadVecs.size());
  if (Reac) ParlSumToMain(Reac, nReac);
  for (auto& b : pBodyGrup) b->SetGroupVolume(ParlSumOne(b->GroupVolume()));
  CheckSystemFinite(*pNodeSet, Targ);
}
