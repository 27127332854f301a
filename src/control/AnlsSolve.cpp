// The solver steps of the run, with what they show besides their results:
// a progress indicator on a terminal (by multiply-add operations for the
// skyline), and, when a pivot fails, the node, DOF and likely cause of the
// mechanism on standard error after the solver's own message.
#include <cmath>
#include <iostream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/MemAvail.h"
#include "base/ParlRun.h"
#include "base/Progress.h"
#include "control/AnlsStat.h"
#include "nodes/Mechanism.h"
#include "nodes/NodeReach.h"
#include "solver/DstrTarg.h"
#include "solver/MumpsSolve.h"
#include "solver/SkylFact.h"
#include "solver/Skyline.h"
#include "solver/SparseSolve.h"

namespace {

void FactProgress(void* pCtx, int64_t nOpsDone, int64_t nOpsTotl)
{
  static_cast<cProgress*>(pCtx)->Update(nOpsDone, nOpsTotl);
}

}  // namespace

void cAnlsStat::CollectReach(tNodeReach& reach) const
{
  for (const auto& b : pBarrGrup) b->AddReach(reach);
  for (const auto& b : pBodyGrup) b->AddReach(reach);
  if (!pBodyGrup.empty())
    for (const auto& s : pSprnGrup) s->AddReach(reach);
}

void cAnlsStat::ExplainedPivotError(const tFactRslt& r)
{
  cProgress::Term().End();
  if (r.Stif > 0.0)
    std::cout << "ERROR, matrix is singular to working precision: the factored diagonal of equation " << r.iEqun
              << " is " << r.Diag << ", " << std::fabs(r.Diag) / r.Stif << " of its stiffness " << r.Stif << ".\n";
  else
    PivotMessage(r.iEqun, r.Diag);
  std::cout.flush();
  tNodeReach reach;
  CollectReach(reach);
  ExplainPivot(*pNodeSet, reach, AnlsParm.iMedm, r.iEqun, std::cerr);
  ErrorExit(r.iCode);
}

// The equation whose pivot kept the smallest part of its stiffness Diag0,
// when that part is below SingRatio.
tFactRslt cAnlsStat::NearSingularPivot(const std::vector<double>& Diag0) const
{
  tFactRslt r;
  double rMin = SingRatio;
  for (int32_t j = 0; j < nEquations; ++j) {
    const double a = Diag0[static_cast<std::size_t>(j)];
    if (!(a > 0.0)) continue;
    const double d = SkylMatx[static_cast<std::size_t>(DiagAddr[j])];
    if (std::fabs(d) / a < rMin) rMin = std::fabs(d) / a, r = {ExitCode::ZeroPivot, j, d, a};
  }
  return r;
}

void cAnlsStat::FactorSkylineExplained()
{
  cProgress& prog = cProgress::Term();
  tFactCtrl ctrl;
  if (prog.Enabled()) {
    ctrl.Progress = FactProgress;
    ctrl.pProgressCtx = &prog;
  }
  std::vector<double> Diag0(static_cast<std::size_t>(nEquations));
  for (int32_t j = 0; j < nEquations; ++j) Diag0[static_cast<std::size_t>(j)] = SkylMatx[static_cast<std::size_t>(DiagAddr[j])];
  prog.Begin("factorising");
  const tFactRslt r = FactorSkylineCtrl(SkylMatx.data(), DiagAddr.data(), nEquations, false, ctrl);
  prog.End();
  if (r.iCode != 0) ExplainedPivotError(r);
  // A zero diagonal that no later column divided by (SolveSkyline refuses it).
  if (const int32_t j = FirstZeroDiag(SkylMatx.data(), DiagAddr.data(), nEquations); j >= 0)
    ExplainedPivotError({ExitCode::ZeroPivot, j, SkylMatx[DiagAddr[j]]});
  if (const tFactRslt n = NearSingularPivot(Diag0); n.iCode != 0) ExplainedPivotError(n);
}

// Every failure of the sparse solver is reported here: a factor too large
// for the memory before it is allocated, a zero pivot or one singular to
// working precision with its node and DOF.
void cAnlsStat::SolveSparseExplained()
{
  cProgress& prog = cProgress::Term();
  tSparseCtrl ctrl;
  ctrl.nMemAvail = AvailableMemory();
  ctrl.pAnls = SprsAnls.get();
  prog.Begin("factorising (sparse)", false);
  const tSparseRslt r = SolveSparseCtrl(SprsMatx, LoadVecs.data(), nLoadsSoln, ctrl);
  SetExitHook({});
  SprsAnls.reset();
  prog.End();
  if (r.fTooLarge) RefuseMemory("the factor of the sparse solver", r.nFactBytes, ctrl.nMemAvail);
  if (r.iCode != 0) ExplainedPivotError({r.iCode, r.iEqun, r.Diag, r.Stif});
}

void cAnlsStat::SolveMumpsExplained()
{
  cProgress& prog = cProgress::Term();
  prog.Begin("factorising (distributed)", false);
  tDstrEntries mine = pDstrTarg->Entries();
  pDstrTarg.reset();
  if (!ParlMain()) std::vector<double>().swap(LoadVecs);  // rank 0 holds the loads
  const tFactRslt r = SolveMumps(nEquations, mine, LoadVecs, nLoadsSoln);
  prog.End();
  if (r.iCode == 0) return;
  if (!ParlMain()) ExitDirect(r.iCode);
  ExplainedPivotError(r);
}
