// The profile stage of the run: every group's profile (and, for the sparse
// solver, its element equations), then the storage of the chosen solver,
// each refused before it is allocated when the memory would not hold it.
#include <iostream>
#include <string>
#include <thread>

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
  // The analysis behind the hint may run beside the zeroing of the skyline
  // when nothing can end the run before the hint is written: the skyline
  // is addressable, fits the memory, and no budget of the tables can
  // refuse it; an allocation that fails writes the hint before its message.
  std::thread hintThrd;
  std::string hintText;
  auto finishHint = [&] {
    if (!hintThrd.joinable()) return;
    hintThrd.join();
    std::cerr << hintText;
  };
  if (fSparse) {
    CheckLoadVecSize(nEquations, nLoads);
    AllocTablBy("the sparse matrix", 0, sizeof(double), [&] { patt.Build(SprsMatx); });
  } else {
    const uint64_t nSkylBytes = (static_cast<uint64_t>(SkylineSize(DiagAddr.data(), nEquations)) + nLoadVals) * 8u;
    const uint64_t nAvail = AvailableMemory();
    const bool fTooLarge = nAvail > 0 && nSkylBytes > nAvail;
    if (pPatt && (nSkylBytes >= nHintBytes || fTooLarge) && SparseSolverAvailable()) {
#ifdef VOREL_TABL_BUDGET
      constexpr bool fBudget = true;
#else
      constexpr bool fBudget = false;
#endif
      if (fTooLarge || fBudget || !SkylineAddressable(DiagAddr.data(), nEquations, nLoads))
        std::cerr << SparseHint(nSkylBytes, pPatt);
      else
        hintThrd = std::thread([&, nSkylBytes] { hintText = SparseHint(nSkylBytes, pPatt); });
    }
    nSkylSize = MakeDiagAddr(DiagAddr.data(), nEquations, nLoads);
    if (fTooLarge) RefuseMemory("the skyline matrix and the load vectors", nSkylBytes, nAvail);
  }
  auto allocZeroed = [&](auto& v, std::size_t n) {
    try {
      AllocZeroed(v, n);
    } catch (...) {
      finishHint();
      throw;
    }
  };
  // Zeroed with huge pages where the system has them (AllocZeroed).
  AllocTablBy("the load vectors", nLoadVals, sizeof(double), [&] { allocZeroed(LoadVecs, nLoadVals); });
  if (!fSparse)
    AllocTablBy("the stiffness matrix", static_cast<uint64_t>(nSkylSize), sizeof(double),
                [&] { allocZeroed(SkylMatx, static_cast<std::size_t>(nSkylSize)); });
  finishHint();
}

std::string cAnlsStat::SparseHint(uint64_t nSkylBytes, cSparsePatt* pPatt) const
{
  tSparseMatx pattern;
  pPatt->Build(pattern);
  tSparseCtrl ctrl;
  ctrl.fAnalyseOnly = true;
  const tSparseRslt r = SolveSparseCtrl(pattern, nullptr, AnlsParm.nLoads, ctrl);
  const uint64_t nSprsBytes = SparseMatxBytes(pattern.nnz(), nEquations) + r.nFactBytes +
                              static_cast<uint64_t>(nEquations) * static_cast<uint64_t>(AnlsParm.nLoads) * 8u;
  return "hint: the skyline solver needs about " + MemText(nSkylBytes) + " for this model; --solver=sparse would need about " +
         MemText(nSprsBytes) + " (its matrix, factor and solution).\n";
}
