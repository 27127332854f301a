// The solver steps of the run, with what they show besides their results:
// a progress indicator on a terminal (by multiply-add operations for the
// skyline), and, when a pivot fails, the node, DOF and likely cause of the
// mechanism on standard error after the solver's own message.
#include <cmath>
#include <iostream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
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

// A factored diagonal that keeps less than this part of the stiffness its
// equation had before the factorisation has lost every significant digit
// to cancellation: the matrix is singular to working precision (a
// mechanism whose pivot came out as rounding noise) and the displacements
// of that equation are noise too.
constexpr double NearSingRatio = 1e-13;

}  // namespace

void cAnlsStat::CollectReach(tNodeReach& reach) const
{
  for (const auto& b : pBarrGrup) b->AddReach(reach);
  for (const auto& b : pBodyGrup) b->AddReach(reach);
  if (!pBodyGrup.empty())
    for (const auto& s : pSprnGrup) s->AddReach(reach);
}

void cAnlsStat::ExplainedPivotError(int32_t iEqun, double value, int32_t code)
{
  cProgress::Term().End();
  PivotMessage(iEqun, value);
  std::cout.flush();
  tNodeReach reach;
  CollectReach(reach);
  ExplainPivot(*pNodeSet, reach, AnlsParm.iMedm, iEqun, std::cerr);
  ErrorExit(code);
}

// The run goes on with any pivot that is not below the divisor tolerance;
// standard error warns of the equation whose pivot kept the smallest part
// of its stiffness when that part is rounding noise.
void cAnlsStat::WarnNearSingular(const std::vector<double>& Diag0)
{
  int32_t jMin = -1;
  double rMin = NearSingRatio;
  for (int32_t j = 0; j < nEquations; ++j) {
    const double a = Diag0[static_cast<std::size_t>(j)];
    if (!(a > 0.0)) continue;
    const double r = std::fabs(SkylMatx[static_cast<std::size_t>(DiagAddr[j])]) / a;
    if (r < rMin) rMin = r, jMin = j;
  }
  if (jMin < 0) return;
  std::cerr << "WARNING: the matrix is singular to working precision: the factored diagonal of equation " << jMin
            << " is " << SkylMatx[static_cast<std::size_t>(DiagAddr[jMin])] << ", " << rMin
            << " of its stiffness " << Diag0[static_cast<std::size_t>(jMin)]
            << "; the model is probably a mechanism and its displacements are not to be trusted.\n";
  tNodeReach reach;
  CollectReach(reach);
  ExplainPivot(*pNodeSet, reach, AnlsParm.iMedm, jMin, std::cerr, "The equation is");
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
  if (r.iCode != 0) ExplainedPivotError(r.iEqun, r.Diag, r.iCode);
  // A zero diagonal that no later column divided by (SolveSkyline refuses it).
  if (const int32_t j = FirstZeroDiag(SkylMatx.data(), DiagAddr.data(), nEquations); j >= 0)
    ExplainedPivotError(j, SkylMatx[DiagAddr[j]], ExitCode::ZeroPivot);
  WarnNearSingular(Diag0);
}

void cAnlsStat::SolveSparseExplained()
{
  cProgress& prog = cProgress::Term();
  prog.Begin("factorising (sparse)", false);
  const tFactRslt r = SolveSparseCtrl(SkylMatx.data(), DiagAddr.data(), nEquations, LoadVecs.data(), nLoadsSoln);
  prog.End();
  if (r.iCode != 0) ExplainedPivotError(r.iEqun, r.Diag, r.iCode);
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
  ExplainedPivotError(r.iEqun, r.Diag, r.iCode);
}
