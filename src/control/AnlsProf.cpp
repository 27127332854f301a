// The profile stage of the run: every group's profile (and, for the sparse
// solver, its element equations), then the storage of the chosen solver,
// each refused before it is allocated when the memory would not hold it.
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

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
  // estimate of its hint. The distributed path needs neither pattern nor
  // skyline: its profile stays column heights.
  cSparsePatt patt(nEquations);
  cSparsePatt* pPatt = SparseSolverBuilt() && !fDstr ? &patt : nullptr;
  for (auto& b : pBarrGrup) b->AddProfile(nEquations, DiagAddr.data(), pPatt);
  AddBodyProfile(pPatt);

  const uint64_t nLoadVals = static_cast<uint64_t>(nEquations) * static_cast<uint64_t>(nLoads > 0 ? nLoads : 0);
  if (fSparse) {
    CheckLoadVecSize(nEquations, nLoads);
    AllocTablBy("the sparse matrix", 0, sizeof(double), [&] { patt.Build(SprsMatx); });
    // The ordering and the symbolic factor need the pattern alone: they run
    // beside the listing and the assembly.
    if (SparseSolverAvailable()) {
      SprsAnls = std::make_unique<cSparseAnls>(SprsMatx);
      SetExitHook([this] { SprsAnls.reset(); });
    }
  } else if (!fDstr) {
    const uint64_t nSkylBytes = (static_cast<uint64_t>(SkylineSize(DiagAddr.data(), nEquations)) + nLoadVals) * 8u;
    const uint64_t nAvail = AvailableMemory();
    const bool fTooLarge = nAvail > 0 && nSkylBytes > nAvail;
    if (pPatt && (nSkylBytes >= nHintBytes || fTooLarge) && SparseSolverAvailable()) {
      if (fTooLarge || !SkylineAddressable(DiagAddr.data(), nEquations, nLoads))
        std::cerr << SparseHint(nSkylBytes, pPatt);  // before the refusal that follows
      else
        StartHint(nSkylBytes, std::move(patt));
    }
    nSkylSize = MakeDiagAddr(DiagAddr.data(), nEquations, nLoads);
    if (fTooLarge) RefuseMemory("the skyline matrix and the load vectors", nSkylBytes, nAvail);
  }
  // Zeroed with huge pages where the system has them (AllocZeroed).
  AllocTablBy("the load vectors", nLoadVals, sizeof(double), [&] { AllocZeroed(LoadVecs, nLoadVals); });
  if (!fSparse && !fDstr)
    AllocTablBy("the stiffness matrix", static_cast<uint64_t>(nSkylSize), sizeof(double),
                [&] { AllocZeroed(SkylMatx, static_cast<std::size_t>(nSkylSize)); });
}

// The analysis behind the hint (about half a second on a large skyline,
// one thread) runs beside the zeroing of the skyline, the listing and the
// assembly; the hint is written when the assembly is done (FinishHint), or
// before the run ends if it ends earlier.
void cAnlsStat::StartHint(uint64_t nSkylBytes, cSparsePatt&& patt)
{
  // SparseSolverAvailable, asked first, has loaded the library (and set its
  // thread count in the environment) on this thread; the new thread reads
  // and writes nothing but the pattern and the text.
  HintPatt = std::make_unique<cSparsePatt>(std::move(patt));
  try {
    HintThrd = std::thread([this, nSkylBytes] { HintText = SparseHint(nSkylBytes, HintPatt.get()); });
  } catch (const std::system_error&) {
    // No room for another thread: the hint at once, as without one.
    std::cerr << SparseHint(nSkylBytes, HintPatt.get());
    HintPatt.reset();
    return;
  }
  SetExitHook([this] { FinishHint(); });
}

void cAnlsStat::FinishHint()
{
  if (!HintThrd.joinable()) return;
  HintThrd.join();
  SetExitHook({});
  HintPatt.reset();
  std::cerr << HintText;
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
  return "hint: the skyline solver needs about " + MemText(nSkylBytes) + " for this model; --solver=sparse would need at most " +
         MemText(nSprsBytes) + " (its matrix, factor and solution).\n";
}
