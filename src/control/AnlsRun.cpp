// The run sequence of one linear static analysis.
#include <iostream>

#include "base/AnlsParm.h"
#include "control/AnlsStat.h"
#include "base/ErrorExit.h"
#include "base/ParlRun.h"
#include "base/TablAlloc.h"
#include "control/CmndLine.h"
#include "control/FiniteCheck.h"
#include "post/VtkWriter.h"
#include "post/EnvlWriter.h"
#include "solver/AssmTarg.h"
#include "solver/SparseMatx.h"
#include "solver/Skyline.h"
#include "solver/SparseSolve.h"
#include "solver/SystemDump.h"

// A spring to ground adds its stiffness to the diagonal term of its own equation. Both the direct
// and the distributed assembly use this through the common target type; in a distributed run rank
// 0 alone calls it, or the springs would be summed once per rank.
void cAnlsStat::AddNodalSprings(cAssmTarg& Targ)
{
  bool fErr = false;
  for (const auto& s : pNodeSet->SprnList()) {
    const int32_t e = pNodeSet->EQ(s.iDof, s.iNode);
    if (e >= 1) {
      Targ.AddTerm(e, e, s.Value);
    } else {
      // The loop goes on after a bad entry, so one run reports them all before it stops.
      std::cout << "\nERROR: node [" << s.iNode + 1 << "] DOF [" << s.iDof + 1 << "] on SPRN list is not free.";
      fErr = true;
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

// The order of the steps is fixed by shared storage: LoadVecs holds the loads up to the solver
// step and the displacements after it, and the results, envelopes and plots all build on those
// displacements.
void cAnlsStat::Run(int argCount)
{
  // Both solver flags must be set before MakeProfile, which chooses the storage by them.
  fSparse = CmndLine.Solver == tSolvKind::Sparse;
  // The distributed solver needs no skyline: its profile stays column
  // heights (AnlsDstr.cpp).
  fDstr = CmndLine.Solver == tSolvKind::Mumps;
  std::cout << "... reading input file ...\n" << std::flush;
  ReadModel();
  Phase("reading");

  // The numbering needs the complete node data, and its count sizes the profile and all later
  // system tables.
  nEquations = pNodeSet->NumberEquations();
  AllocTabl(DiagAddr, static_cast<uint64_t>(nEquations) + 1, 0, "the matrix profile");

  std::cout << "... matrix profile ...\n" << std::flush;
  MakeProfile();
  Phase("profile");

  for (auto& b : pBarrGrup) {
    b->CalcBarrGeom();
    b->CalcDstrForc();
  }
  CheckBarrGeomFinite(pBarrGrup);

  std::cout << "... writing input data ..." << std::endl;
  // In a distributed run rank 0 alone writes files.
  if (ParlMain()) {
    WriteListing();
    Phase("listing");
    WriteUndfPlots();
  }

  std::cout << "... assembling system matrix and load vector ..." << std::endl;
  if (fDstr) {
    AssmDstr();
  } else {
    // Both targets are constructed but one is used; the other wraps storage that MakeProfile left
    // empty.
    cSkylTarg skyl(SkylMatx.data(), DiagAddr.data(), nEquations, LoadVecs.data());
    cSparseTarg sprs(SprsMatx, LoadVecs.data());
    cAssmTarg& Targ = fSparse ? static_cast<cAssmTarg&>(sprs) : skyl;
    for (auto& b : pBarrGrup) b->AssmElemMatr(Targ);
    AssmBodyGrups(Targ);
    pNodeSet->AddNodalLoads(AnlsParm.fReac, nEquations, LoadVecs.data());
    AddNodalSprings(Targ);
    CheckSystemFinite(*pNodeSet, Targ);
  }
  // Returns at once unless MakeProfile started the hint thread, which happens on the skyline path
  // alone.
  FinishHint();
  // The dump has to come before the solver, which overwrites the loads and, for the skyline, the
  // matrix with its factor.
  if (AnlsParm.iDbug == 1 && !fDstr) {
    if (fSparse)
      DumpSparseSystem(std::cout, SprsMatx, LoadVecs.data(), AnlsParm.nLoads);
    else
      DumpSystem(std::cout, nEquations, DiagAddr.data(), SkylMatx.data(), LoadVecs.data(), AnlsParm.nLoads);
  }
  Phase("assembly");

  nLoadsSoln = AnlsParm.nLoads;
  std::cout << "... solving ..." << std::endl;
  if (fSparse) {
    SolveSparseExplained();
    SprsMatx = tSparseMatx();  // the results need only the displacements
    Phase("factorisation");
  } else if (fDstr) {
    SolveMumpsExplained();
    Phase("factorisation");
    // Rank 0 alone computes and writes the results.
    if (!ParlMain()) return;
  } else {
    FactorSkylineExplained();
    Phase("factorisation");
    // Works on the factor that the step before left in SkylMatx, and replaces the loads by the
    // solution.
    SolveSkyline(SkylMatx.data(), LoadVecs.data(), DiagAddr.data(), nEquations, nLoadsSoln);
  }
  if (AnlsParm.iDbug == 1) DumpDisp(std::cout, nEquations, LoadVecs.data(), nLoadsSoln);
  Phase("solution");

  pNodeSet->FillNodalDisp(nEquations, LoadVecs.data());
  for (auto& b : pBarrGrup) b->CalcIntrForc(nEquations, LoadVecs.data());
  CheckRsltFinite(*pNodeSet, pBarrGrup);

  std::cout << "... output analysis results ..." << std::endl;
  WriteResults();
  // Envelope values are taken from the internal forces computed above, one set per envelope in the
  // order of pEnvl, and must be ready before the VTK files, which read both lists.
  if (!pEnvl.empty()) {
    for (const auto& e : pEnvl) EnvlVals.push_back(CalcEnvlVals(*e, pBarrGrup));
    CheckEnvlFinite(EnvlVals);
    WriteEnvlFile(AnlsParm.FileName + ".env", pEnvl, EnvlVals);
  }
  Phase("writing");
  if (CmndLine.fVtk) WriteVtkFiles(AnlsParm.FileName, {*pNodeSet, pBarrGrup, pBodyGrup, pEnvl, EnvlVals});
  pNodeSet->FillNodalDisp(nEquations, LoadVecs.data());
  WriteRsltPlots();

  if (argCount == 1) {
    std::cout << "\nType a number and Enter to finish: " << std::flush;
    int32_t ack = 0;
    std::cin >> ack;
  }
}
