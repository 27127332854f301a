// The input listing <name>.lis and the results file <name>.out. Both are
// written on the analysis object's one output stream, one after the other; a
// precision or flag set by a table writer stays on it for what follows.
#include <iomanip>
#include <iostream>

#include "base/AnlsParm.h"
#include "control/AnlsStat.h"
#include "control/FiniteCheck.h"
#include "control/Banner.h"
#include "bars/BarrGrup.h"
#include "base/ErrorExit.h"
#include "base/OutFile.h"
#include "base/Progress.h"
#include "sections/SectGrupList.h"

namespace {

// The longer ruler opens a chapter of the listing or the bar tables, the shorter one a table
// within a chapter. Both end in a blank because the title is streamed straight after them.
const char* const MajrRulr = ">=============================================== ";
const char* const MinrRulr = ">------------------------------------- ";

}  // namespace

// Run calls this on rank 0 once the model is read and the bar geometry and distributed forces are
// computed, but before the assembly, so the file shows the input even when the solver later
// refuses the system. Tables whose object or count is absent are left out together with their
// headings.
void cAnlsStat::WriteListing()
{
  std::ostream& os = Out;
  const std::string name = AnlsParm.FileName + ".lis";
  OpenOutFile(Out, name, "Error: Could not create list file.");
  WriteBanner(os);
  os << std::endl << std::endl;
  os << AnlsParm.Titl << std::endl;
  os << "\nUNITS" << std::endl;
  os << "  Force       : " << AnlsParm.UnitForc << "\n  Length      : " << AnlsParm.UnitLeng
     << "\n  Time        : " << AnlsParm.UnitTime << "\n  Temperature : " << AnlsParm.UnitTemp << std::endl
     << std::endl;
  os << "\n\n\n  ------------  Linear Elastic Analysis  ------------ \n\n";

  // The table exists when the first pass counted gravity lines. Its nGravs is by now the number of
  // entries ReadGravBlock stored, so the loop prints filled rows.
  if (pGravTabl) {
    const tGravTabl& g = *pGravTabl;
    os << std::endl << std::endl << MajrRulr << "Gravity Forces" << std::endl << std::endl;
    os << MinrRulr << "Accelerations" << std::endl;
    os << " Loading";
    for (int32_t d = 1; d <= g.nDimns; ++d) os << "             " << "g" << d;
    os << std::endl;
    for (int32_t e = 0; e < g.nGravs; ++e) {
      // Loadings are stored from 0 and printed from 1: a stored 2 appears as 3. A width set by
      // setw holds for one value, so it is given again for every number.
      os << std::setw(8) << g.iLoad[e] + 1;
      for (int32_t d = 0; d < g.nDimns; ++d) os << std::setw(15) << g.Row(e)[d];
      os << std::endl << std::endl;
    }
  }

  os << MajrRulr << "NODES [ " << ModlSize.nNodes << " ]\n\n";
  pNodeSet->ListCoor(os);
  pNodeSet->ListDofs(os);
  pNodeSet->ListSprn(os);
  pNodeSet->ListBced(os);
  pNodeSet->ListBcnf(os);
  if (const cConstrEqs* ce = pNodeSet->pConstrEqs()) {
    os << MinrRulr << "Constraint Equations" << std::endl;
    ce->ListConstrEqs(os);
    os << std::endl;
  }
  os << std::endl;

  os << MajrRulr << "Materials [ " << ModlSize.nMateGrups << " ]\n\n";
  os << MinrRulr << "Parameters\n";
  for (auto& m : pMate) {
    os << "\n  Group\n";
    m->ListMate(os);
  }

  if (pXZpl) pXZpl->ListXZpl(os);

  if (ModlSize.nSectGrups > 0) {
    os << MajrRulr << "Cross-sections [ " << ModlSize.nSectGrups << " ]\n\n";
    os << MinrRulr << "Parameters\n";
    for (std::size_t g = 0; g < pSectGrup.size(); ++g) {
      os << "\n  Group " << g + 1 << "  -- ";
      ListSectParams(os, pSectGrup[g]->Parm(), pSectGrup[g]->Rows());
    }
    os << std::endl << MinrRulr << "Area Properties\n";
    // Separate passes over the groups keep each table whole: all area properties come before the
    // first stiffness line.
    for (auto& s : pSectGrup) ListAreaProps(os, s->Parm(), s->Rows());
    os << std::endl << MinrRulr << "Properties\n";
    for (auto& s : pSectGrup) ListStifProd(os, s->Parm(), s->Rows());
  }

  ListAttrGrups(os);

  if (ModlSize.nRlseGrups != 0) {
    os << std::endl << std::endl << MajrRulr << "Groups of Member Releases [ " << ModlSize.nRlseGrups << " ]\n\n";
    for (auto& r : pRlseGrup) r->ListRlse(os);
  }

  if (!pBarrGrup.empty()) {
    os << std::endl << std::endl << MajrRulr << "Groups of Elements [ " << ModlSize.nBarrGrups << " ]\n\n";
    // pBarrGrup and BarrGrupParm share one index, because the constructor appends one object per
    // parameter entry or ends the run.
    for (std::size_t g = 0; g < pBarrGrup.size(); ++g) {
      os << MinrRulr << "Group " << g + 1 << " <-> " << BarrGrupParm[g].ElemType << " [ " << BarrGrupParm[g].nElems
         << " ]\n";
      pBarrGrup[g]->ListConn(os);
      if (BarrGrupParm[g].nDstrSets > 0) pBarrGrup[g]->ListDstrLoad(os, BarrGrupParm[g].nDstrSets);
      os << std::endl;
    }
    // Nesting this under the bar groups loses nothing: CreateEnvelopes refuses envelopes in a
    // model without bars.
    if (!pEnvl.empty()) {
      os << std::endl << std::endl << MajrRulr << "Internal force envelopes [ " << ModlSize.nEnvls << " ]\n\n";
      for (std::size_t k = 0; k < pEnvl.size(); ++k) pEnvl[k]->ListEnvl(os, static_cast<int32_t>(k));
    }
  }
  ListBodyGrups(os);
  CloseOutFile(Out, name);
}

// Bars come first, then bodies, then nodes. The nodal tables must stay last, since writing the
// body results still changes the reactions they print.
void cAnlsStat::WriteResults()
{
  std::ostream& os = Out;
  const std::string name = AnlsParm.FileName + ".out";
  OpenOutFile(Out, name, "Error: Could not create results file.");
  // Progress by table rows; a body element, with the stresses of its points
  // to compute, weighs as much as ten rows.
  cProgress& prog = cProgress::Term();
  // With 100 nodes, 50 bars and 20 body elements the total is 100 + 50 + 200 = 350; the count
  // stands at 50 after the bars and at 250 before the nodal tables.
  constexpr int64_t nBodyWght = 10;
  int64_t nDone = 0, nTotl = pNodeSet->nNodes();
  for (const auto& b : pBarrGrup) nTotl += b->ElemCount();
  for (const auto& b : pBodyGrup) nTotl += nBodyWght * b->ElemCount();
  prog.Begin("writing results");
  if (!pBarrGrup.empty()) {
    if (!fBarrRsltDone) {
      std::cout << "ERROR: Results have not been computed yet.\n";
      ErrorExit(ExitCode::NotAvailable);
    }
    os << MajrRulr << "BARR RESULTS\n";
    for (auto& b : pBarrGrup) {
      b->ListRslt(os);
      prog.Update(nDone += b->ElemCount(), nTotl);
    }
  }
  for (auto& b : pBodyGrup) {
    // Each group is told the units done before it, so its own progress continues from there. After
    // 50 bar rows, groups of 3 and 4 elements start at 50 and 80, and nDone ends at 120 before
    // WriteBodyRslt runs.
    b->ShowProgress(prog.Enabled() ? &prog : nullptr, nDone, nBodyWght, nTotl);
    nDone += nBodyWght * b->ElemCount();
  }
  WriteBodyRslt(os);
  prog.Update(nDone, nTotl);
  CheckReacFinite(*pNodeSet);  // the body groups have added their internal forces
  pNodeSet->ListNodalResults(os);
  prog.End();
  CloseOutFile(Out, name);
}
