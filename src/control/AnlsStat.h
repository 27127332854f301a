#pragma once
// cAnlsStat: the linear static analysis. It owns every model object and the
// equation system from construction to destruction, reads the model in the
// second pass over <name>.iin and runs the fixed sequence of stages of one
// analysis. It borrows the run's input and output file streams from the
// entry point. Run is not repeatable.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bars/BarrBase.h"
#include "continuum/DstrGrup.h"
#include "continuum/ElemBase.h"
#include "continuum/SprnGrup.h"
#include "bars/Envelope.h"
#include "bars/EnvlVals.h"
#include "control/AnlsBase.h"
#include "base/GravTabl.h"
#include "base/ParaFor.h"
#include "nodes/NodeSet.h"
#include "materials/MateBase.h"
#include "plot/PlotElem.h"
#include "plot/PlotFram.h"
#include "sections/AttrGrup.h"
#include "sections/RlseGrup.h"
#include "sections/SectGrup.h"
#include "sections/XZpl.h"
#include "solver/SkylFact.h"
#include "solver/DstrTarg.h"
#include "solver/SparseMatx.h"
#include "solver/SparseSolve.h"

class cReader;
class cAssmTarg;

class cAnlsStat : public cAnlsBase {
public:
  cAnlsStat(std::ifstream& inp, std::ofstream& out);
  ~cAnlsStat() override;

  void ReadModel() override;
  void WriteListing() override;
  void WriteResults() override;
  void Run(int argCount) override;

  // Called with the name of each phase of Run as it ends (benchmarks);
  // empty in the program.
  std::function<void(const char*)> PhaseDone;

private:
  void SkipParmBlock(cReader& rd);
  void ReadGravBlock(cReader& rd);
  void ReadMateBlock(cReader& rd);
  void ReadRlseBlock(cReader& rd);
  void ReadBarrBlock(cReader& rd);
  void CreateEnvelopes();
  void AddNodalSprings(cAssmTarg& Targ);
  // The solver steps with a progress indicator, naming on standard error
  // the node, DOF and likely cause of a failing pivot (AnlsSolve.cpp).
  void FactorSkylineExplained();
  void SolveSparseExplained();
  [[noreturn]] void ExplainedPivotError(const tFactRslt& r);
  tFactRslt NearSingularPivot(const std::vector<double>& Diag0) const;
  // The distributed solver: each rank assembles its share of the
  // elements, rank 0 the rest, and rank 0 gets the sums (AnlsDstr.cpp).
  void AssmDstr();
  void SolveMumpsExplained();
  void CollectReach(tNodeReach& reach) const;
  void ReadSectBlock(cReader& rd);

  // Continuum groups (attribute, body, side-load and spring groups).
  void CreateAttrGrups();
  void CreateBodyGrups();
  void ReadAttrBlock(cReader& rd);
  void ReadBodyBlock(cReader& rd);
  void ReadDstrBlock(cReader& rd);
  void ReadSprnBlock(cReader& rd);
  void ListAttrGrups(std::ostream& os) const;
  void ListBodyGrups(std::ostream& os) const;
  void WriteBodyRslt(std::ostream& os);
  void AddBodyProfile(cSparsePatt* pPatt);
  // The profile of every group, then the storage of the chosen solver,
  // refused when it would not fit the memory (AnlsProf.cpp).
  void MakeProfile();
  // The hint for standard error that suggests the sparse solver when the
  // skyline is large, with the memory of both.
  std::string SparseHint(uint64_t nSkylBytes, cSparsePatt* pPatt) const;
  // The hint computed on a thread of its own, and written (AnlsProf.cpp).
  void StartHint(uint64_t nSkylBytes, cSparsePatt&& patt);
  void FinishHint();
  void AssmBodyGrups(cAssmTarg& Targ);
  // Plot objects and their stages of the run (AnlsPlot.cpp).
  void CreatePlots();
  void WriteUndfPlots();
  void WriteRsltPlots();
  void ReadResultsDat();
  void Phase(const char* name)
  {
    if (PhaseDone) PhaseDone(name);
  }

  std::ifstream& Inp;
  std::ofstream& Out;

  std::vector<std::unique_ptr<cMateBase>> pMate;  // one per material group
  std::vector<std::unique_ptr<cRlseGrup>> pRlseGrup;  // one per release group
  std::unique_ptr<cXZpl> pXZpl;                       // when :XZPL exists
  std::vector<std::unique_ptr<cSectGrup>> pSectGrup;  // one per cross-section group
  std::unique_ptr<tGravTabl> pGravTabl;
  std::unique_ptr<cNodeSet> pNodeSet;
  std::vector<std::unique_ptr<cBarrBase>> pBarrGrup;  // one per bar group, in group order
  std::vector<std::unique_ptr<cAttrGrup>> pAttrGrup;  // one per attribute group
  std::vector<std::unique_ptr<cElemBase>> pBodyGrup;  // one per body group, in group order
  std::vector<std::unique_ptr<cDstrGrup>> pDstrGrup;  // one per side-load group
  std::vector<std::unique_ptr<cSprnGrup>> pSprnGrup;  // one per spring group
  std::vector<std::unique_ptr<cEnvl>> pEnvl;          // one per envelope
  std::vector<tEnvlVals> EnvlVals;                    // their values, after the results
  std::unique_ptr<cPlotFram> pPlotFram;  // bar groups, when plots are asked for
  std::unique_ptr<cPlotElem> pPlotElem;  // body groups, likewise

  // The equation system (skyline matrix, load vectors turned displacements).
  int32_t nEquations = 0;
  int32_t nLoadsSoln = 0;
  // With the sparse solver, the matrix is SprsMatx alone: DiagAddr keeps
  // the column heights and SkylMatx stays empty.
  bool fSparse = false;
  bool fDstr = false;  // the distributed solver (--solver=mumps)
  int32_t nSkylSize = 0;
  std::thread HintThrd;
  std::string HintText;
  std::unique_ptr<cSparsePatt> HintPatt;
  std::vector<int32_t> DiagAddr;
  tBigVect SkylMatx;  // zeroed by the threads (AllocZeroed)
  tSparseMatx SprsMatx;
  // Its analysis, begun as soon as its pattern is known (after SprsMatx,
  // whose pattern it reads, so that it ends first).
  std::unique_ptr<cSparseAnls> SprsAnls;
  std::vector<double> LoadVecs;
  std::unique_ptr<cDstrTarg> pDstrTarg;  // the distributed solver's share of the matrix

public:
  const std::vector<std::unique_ptr<cBarrBase>>& BarrGrups() const { return pBarrGrup; }
  cNodeSet& NodeSet() { return *pNodeSet; }
  const std::vector<std::unique_ptr<cElemBase>>& BodyGrups() const { return pBodyGrup; }
};
