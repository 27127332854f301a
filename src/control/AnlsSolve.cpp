// The solver steps of the run, with what they show besides their results:
// a progress indicator on a terminal (by multiply-add operations for the
// skyline), and, when a pivot fails, the node, DOF and likely cause of the
// mechanism on standard error after the solver's own message.
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Progress.h"
#include "control/AnlsStat.h"
#include "nodes/Mechanism.h"
#include "nodes/NodeReach.h"
#include "solver/SkylFact.h"
#include "solver/Skyline.h"
#include "solver/SparseSolve.h"

namespace {

void FactProgress(void* pCtx, int64_t nOpsDone, int64_t nOpsTotl)
{
  static_cast<cProgress*>(pCtx)->Update(nOpsDone, nOpsTotl);
}

}  // namespace

void cAnlsStat::ExplainedPivotError(int32_t iEqun, double value, int32_t code)
{
  cProgress::Term().End();
  PivotMessage(iEqun, value);
  std::cout.flush();
  tNodeReach reach;
  for (const auto& b : pBarrGrup) b->AddReach(reach);
  for (const auto& b : pBodyGrup) b->AddReach(reach);
  if (!pBodyGrup.empty())
    for (const auto& s : pSprnGrup) s->AddReach(reach);
  ExplainPivot(*pNodeSet, reach, AnlsParm.iMedm, iEqun, std::cerr);
  ErrorExit(code);
}

void cAnlsStat::FactorSkylineExplained()
{
  cProgress& prog = cProgress::Term();
  tFactCtrl ctrl;
  if (prog.Enabled()) {
    ctrl.Progress = FactProgress;
    ctrl.pProgressCtx = &prog;
  }
  prog.Begin("factorising");
  const tFactRslt r = FactorSkylineCtrl(SkylMatx.data(), DiagAddr.data(), nEquations, false, ctrl);
  prog.End();
  if (r.iCode != 0) ExplainedPivotError(r.iEqun, r.Diag, r.iCode);
  // A zero diagonal that no later column divided by (SolveSkyline refuses it).
  if (const int32_t j = FirstZeroDiag(SkylMatx.data(), DiagAddr.data(), nEquations); j >= 0)
    ExplainedPivotError(j, SkylMatx[DiagAddr[j]], ExitCode::ZeroPivot);
}

void cAnlsStat::SolveSparseExplained()
{
  cProgress& prog = cProgress::Term();
  prog.Begin("factorising (sparse)", false);
  const tFactRslt r = SolveSparseCtrl(SkylMatx.data(), DiagAddr.data(), nEquations, LoadVecs.data(), nLoadsSoln);
  prog.End();
  if (r.iCode != 0) ExplainedPivotError(r.iEqun, r.Diag, r.iCode);
}
