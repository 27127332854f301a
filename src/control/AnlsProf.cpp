// The profile stage of the run: every group's profile (and, for the sparse
// solver, its element equations), then the storage of the chosen solver,
// each refused before it is allocated when the memory would not hold it.
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/MemAvail.h"
#include "base/TablAlloc.h"
#include "control/AnlsStat.h"
#include "solver/Skyline.h"
#include "solver/SparseMatx.h"
#include "solver/SparseSolve.h"

namespace {

// A skyline of this many bytes or more is large enough for the hint.
constexpr uint64_t nHintBytes = uint64_t{1} << 30;

constexpr uint64_t nMaxmLoadVals = uint64_t{1} << 31;

void CheckLoadVecSize(int32_t nEquations, int32_t nLoads)
{
  const uint64_t nVals = static_cast<uint64_t>(nEquations) * static_cast<uint64_t>(nLoads);
  if (nVals < nMaxmLoadVals) return;
  std::cout << "\nERROR: equation system too large: load vectors [" << nEquations << " x " << nLoads << " = " << nVals
            << "] must stay below [" << nMaxmLoadVals << "]." << std::endl;
  ErrorExit(ExitCode::InputData);
}

}  // namespace

void cAnlsStat::MakeProfile()
{
  const int32_t nLoads = AnlsParm.nLoads;
  // The element equations are kept wherever the sparse solver exists: the
  // sparse path builds its pattern from them, the skyline path the
  // estimate of its hint.
  cSparsePatt patt(nEquations);
  cSparsePatt* pPatt = SparseSolverBuilt() ? &patt : nullptr;
  for (auto& b : pBarrGrup) b->AddProfile(nEquations, DiagAddr.data(), pPatt);
  AddBodyProfile(pPatt);

  const uint64_t nLoadVals = static_cast<uint64_t>(nEquations) * static_cast<uint64_t>(nLoads > 0 ? nLoads : 0);
  if (fSparse) {
    CheckLoadVecSize(nEquations, nLoads);
    AllocTablBy("the sparse matrix", 0, sizeof(double), [&] { patt.Build(SprsMatx); });
  } else if (!fDstr) {
    const uint64_t nSkylBytes = (static_cast<uint64_t>(SkylineSize(DiagAddr.data(), nEquations)) + nLoadVals) * 8u;
    const uint64_t nAvail = AvailableMemory();
    const bool fTooLarge = nAvail > 0 && nSkylBytes > nAvail;
    if (pPatt && (nSkylBytes >= nHintBytes || fTooLarge) && SparseSolverAvailable()) HintSparse(nSkylBytes, pPatt);
    nSkylSize = MakeDiagAddr(DiagAddr.data(), nEquations, nLoads);
    if (fTooLarge) RefuseMemory("the skyline matrix and the load vectors", nSkylBytes, nAvail);
  }
  // Zeroed with huge pages where the system has them (AllocZeroed).
  AllocTablBy("the load vectors", nLoadVals, sizeof(double), [&] { AllocZeroed(LoadVecs, nLoadVals); });
  if (!fSparse && !fDstr)
    AllocTablBy("the stiffness matrix", static_cast<uint64_t>(nSkylSize), sizeof(double),
                [&] { AllocZeroed(SkylMatx, static_cast<std::size_t>(nSkylSize)); });
}

void cAnlsStat::HintSparse(uint64_t nSkylBytes, cSparsePatt* pPatt)
{
  tSparseMatx pattern;
  pPatt->Build(pattern);
  tSparseCtrl ctrl;
  ctrl.fAnalyseOnly = true;
  const tSparseRslt r = SolveSparseCtrl(pattern, nullptr, AnlsParm.nLoads, ctrl);
  const uint64_t nSprsBytes = SparseMatxBytes(pattern.nnz(), nEquations) + r.nFactBytes +
                              static_cast<uint64_t>(nEquations) * static_cast<uint64_t>(AnlsParm.nLoads) * 8u;
  std::cerr << "hint: the skyline solver needs about " << MemText(nSkylBytes)
            << " for this model; --solver=sparse would need at most " << MemText(nSprsBytes)
            << " (its matrix, factor and solution).\n";
}
