/*
 * Sets up a group of body elements, reads its connectivity and tells the solver which equations
 * its elements couple. The constructor sizes the tables from the counts in BodyGrupParm, so those
 * must be filled first; AllocDofWork has to follow once nDofsPerNode is set, because profiling,
 * gathering and the prescribed-displacement vector all depend on nElemDofs. ReadGrupData then
 * fills the tables through ReadConn, and AddProfile, AddReach and GatherElem walk them by element
 * position. AddProfile works in the group's own ElemEqn and ElemDofCode, whereas GatherElem writes
 * only to the tElemWork it is given, which is what lets each thread use its own.
 */
#include "continuum/ElemBase.h"

#include <algorithm>
#include <iomanip>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Progress.h"
#include "base/RcrdLines.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "continuum/BodyGrup.h"
#include "nodes/NodeReach.h"
#include "nodes/NodeSet.h"
#include "sections/AttrGrup.h"
#include "solver/SparseMatx.h"

cElemBase::cElemBase(int32_t iGrup, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate, const tGravTabl* pGrav)
    : Nodes(nodes),
      pAttr(pAttr),
      pMate(pMate),
      pGrav(pGrav),
      fDensLoad(BodyGrupParm[iGrup].fDensLoad),
      iGrup(iGrup),
      nElems(BodyGrupParm[iGrup].nElems),
      nNodesPerElem(BodyGrupParm[iGrup].nNodesPerElem),
      nDimns(ModlSize.nDimns),
      nLoads(AnlsParm.nLoads)
{
  const tBodyGrupParm& p = BodyGrupParm[iGrup];
  // Both refusals point at the group's header line in <name>.dat.
  const std::string note = ":BODY the element geometry and node count of element group " + std::to_string(iGrup + 1) +
                           " [" + p.GeomKywd + " " + std::to_string(nNodesPerElem) + "]";
  // A null return means the combination is accepted and Kind is filled; otherwise the returned
  // text is the message to print. Everything below that uses Kind relies on this having passed.
  if (const char* msg = SelectBodyKind(p.iGeom, nNodesPerElem, Kind)) {
    std::cout << msg;
    InputLines.NoteIin(p.nGeomLine, note);
    ErrorExit(ExitCode::InputData);
  }
  // All arrays are sized with nDimns: the geometry must have as many
  // natural coordinates as the medium has coordinates.
  if (GeomDimn(p.iGeom) != nDimns) {
    std::cout << "ERROR: element geometry [" << p.GeomKywd << "] of element group [" << iGrup + 1 << "] needs a "
              << (GeomDimn(p.iGeom) == 2 ? "two" : "three") << "-dimensional medium.\n";
    InputLines.NoteIin(p.nGeomLine, note);
    ErrorExit(ExitCode::TypeNotImpl);
  }
  nVrtxs = Kind.nVrtxs;
  nNodesPerSide = Kind.nNodesPerSide;

  const std::size_t n = static_cast<std::size_t>(nNodesPerElem), ne = static_cast<std::size_t>(nElems);
  const std::size_t nd = static_cast<std::size_t>(nDimns);
  // Both arrays have the same length but opposite layouts. With 8 nodes in 2 dimensions, the
  // second coordinate of node 3 (0-based) is at 1*8 + 3 = 11 in ElemCoor, but at 3*2 + 1 = 7 in
  // NodeNatrCoor.
  ElemCoor.assign(nd * n, 0.0);
  NodeNatrCoor.assign(n * nd, 0.0);
  const std::string what = "the elements of body group " + std::to_string(iGrup + 1);
  AllocTabl<uint8_t>(fPrscDisp, ne, 0, what);
  AllocTabl(ElemNumb, ne, 0, what);
  AllocTabl(Conn, ne * n, 0, what);
  AllocTabl(ElemAttr, ne, 0, what);
  Kind.NodeCoor(nNodesPerElem, nDimns, NodeNatrCoor.data());
}

// Needs nDofsPerNode set beforehand: at its initial 0 both arrays would be empty and the DOF loops
// would do nothing.
void cElemBase::AllocDofWork()
{
  nElemDofs = nNodesPerElem * nDofsPerNode;
  ElemEqn.assign(static_cast<std::size_t>(nElemDofs), 0);
  ElemDofCode.assign(static_cast<std::size_t>(nElemDofs), 0);
}

// The reading code dereferences pAttr without testing it, so this has to run before any
// connectivity list is read. The index is 0-based here and printed 1-based.
void cElemBase::CheckAttrGrup() const
{
  const int32_t a = BodyGrupParm[iGrup].iAttrGrup;
  if (a < 0 || a >= ModlSize.nAttrGrups || !pAttr) {
    std::cout << "ERROR, attribute group number " << a + 1 << " outside range.\n";
    ErrorExit(ExitCode::InputData);
  }
}

void cElemBase::ReadGrupData(cReader& rd)
{
  CheckAttrGrup();
  for (;;) {
    const std::string tok = rd.Word("a sub-command of an element group");
    // A word that is not a command becomes an empty name, so it matches neither branch and ends in
    // the refusal below, like an unknown command.
    const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
    if (cmnd == "CONN") {
      const int32_t first = nConnRead;
      ReadConn(rd);
      bool fErr = false;
      for (int32_t e = first; e < nConnRead; ++e)
        if (ElemAttr[e] < 0 || ElemAttr[e] >= pAttr->NumAttrs()) {
          std::cout << "ERROR: element " << e + 1 << " with attribute number [" << ElemAttr[e] + 1
                    << "] outside allowed range.\n";
          fErr = true;
        }
      if (fErr) ErrorExit(ExitCode::InputData);
    } else if (cmnd == "END") {
      return;
    } else {
      std::cout << "ERROR: trying to read " << "':BODY::'";
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
  }
}

// The list runs to its closing 0, which is where the first pass ended its
// count; a group with several ::CONN lists fills its elements list by list.
void cElemBase::ReadConn(cReader& rd)
{
  // Mistakes in single values only raise this flag, so the rest of the list is still read and
  // reported before the run ends after the loop.
  bool fErr = false;
  const int32_t nNodes = ModlSize.nNodes;
  // A record is the element number, its nodes and the attribute set, hence the 2 extra values: 10
  // for an 8-node element.
  cRcrdLines lines(rd, "of group " + std::to_string(iGrup + 1), nNodesPerElem + 2,
                   "element number, " + std::to_string(nNodesPerElem) + " nodes, attribute set");
  for (;;) {
    const int32_t n = rd.Int("an element number of the connectivity list");
    if (n == 0) break;
    lines.Begin(n);
    // Tested before the position is taken, because e indexes tables sized for exactly nElems
    // elements.
    if (nConnRead == nElems) rd.Fail("more elements in the connectivity lists than the first reading counted.");
    // A rejected element still takes a position and has its remaining values read, which keeps the
    // input in step with the next record.
    const int32_t e = nConnRead++;
    if (n < 1 || n > ModlSize.nMaxmElemNumb) {
      std::cout << "ERROR: element [" << n << "] outside allowed range in connectivity list.\n";
      if (!lines.Hush()) rd.Note();
      fErr = true;
    } else if (fBodyElemFree[n] == 0) {
      // The free flags are indexed by element number and are not members of this group, so a
      // number stays taken after this list ends.
      std::cout << "ERROR: repeated element [" << n << "] in connectivity list.\n";
      if (!lines.Hush()) rd.Note();
      fErr = true;
    } else {
      fBodyElemFree[n] = 0;
      iBodyElemPos[n] = e;
    }
    ElemNumb[e] = n;
    int32_t* c = &Conn[static_cast<std::size_t>(e) * nNodesPerElem];
    for (int32_t k = 0; k < nNodesPerElem; ++k) {
      const int32_t node = rd.Int("a node number of the connectivity list");
      lines.Next();
      if (node < 1 || node > nNodes) {
        std::cout << "ERROR: element [" << n << "] with node connectivity outside allowed range.\n";
        if (!lines.Hush()) rd.Note();
        fErr = true;
      } else {
        c[k] = node - 1;
        // The size test covers a node flag table that is shorter than the node count or empty;
        // such nodes are simply not marked.
        if (static_cast<std::size_t>(c[k]) < fNodeUsed.size()) fNodeUsed[c[k]] = 1;
      }
    }
    const int32_t a = rd.Int("the attribute set number of an element");
    lines.Next();
    if (a < 1 || a > pAttr->NumAttrs()) {
      std::cout << "ERROR: section properties [" << a << "] outside allowed range.\n";
      if (!lines.Hush()) rd.Note();
      fErr = true;
    } else {
      ElemAttr[e] = a - 1;
    }
    lines.End();
  }
  lines.Finish();
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cElemBase::ListConn(std::ostream& os) const
{
  const tBodyGrupParm& p = BodyGrupParm[iGrup];
  os << ">------------------------------------- " << "Group " << iGrup + 1 << " <-> " << p.GeomKywd << "-"
     << nNodesPerElem << "n [ " << nElems << " ]\n";
  os << "   iAttrGrup   fDensLoad\n";
  os << std::setw(12) << p.iAttrGrup + 1 << std::setw(12) << static_cast<int>(fDensLoad) << "\n\n";
  // From 500 elements on, only the group header is listed and the table is left out.
  if (nElems < 500) {
    os << " Elem";
    for (int32_t k = 1; k <= nNodesPerElem; ++k) os << "   N" << k;
    os << "   Attr\n";
    for (int32_t e = 0; e < nElems; ++e) {
      os << std::setw(5) << ElemNumb[e];
      const int32_t* c = ElemConn(e);
      for (int32_t k = 0; k < nNodesPerElem; ++k) os << std::setw(5) << c[k] + 1;
      os << std::setw(7) << ElemAttr[e] + 1 << '\n';
    }
    os << '\n';
  }
  os << '\n';
}

// Works in two passes per element: the first finds the smallest equation m it reaches, the second
// raises the height of each reached equation q to at least q - m. For equations 4, 7 and 12, m is
// 4 and the heights at indices 3, 6 and 11 become at least 0, 3 and 8. Equation numbers are
// 1-based, H is 0-based. AllocDofWork must have run, since the gathering writes into the member
// arrays.
void cElemBase::AddProfile(int32_t nEquations, int32_t* H, cSparsePatt* pPatt)
{
  CheckAttrGrup();
  const cConstrEqs* pc = Nodes.pConstrEqs();
  // Calls f(eq) for every equation an element DOF reaches: its own, or the
  // masters' of a slave.
  auto forEqns = [&](int32_t j, auto f) {
    if (ElemDofCode[j] == iDofFree && ElemEqn[j] >= 1) {
      f(ElemEqn[j]);
    } else if (ElemDofCode[j] == iDofSlav && pc) {
      // A slave DOF stores its constraint as a negative 1-based number: -1 gives constraint 0, -3
      // gives constraint 2.
      const int32_t c = -ElemEqn[j] - 1;
      if (c < 0 || c >= pc->nConstrEqs()) return;
      // Masters with an equation number below 1 have no column in the system and are passed over.
      for (int32_t t = 0; t < pc->nBetas(c); ++t)
        if (pc->iMastEqn(c)[t] >= 1) f(pc->iMastEqn(c)[t]);
    }
  };
  std::vector<int32_t> eqs;
  for (int32_t e = 0; e < nElems; ++e) {
    Nodes.GetElemEqIdLay(nDofsPerNode, nNodesPerElem, ElemConn(e), ElemEqn.data(), ElemDofCode.data(), 0);
    int32_t m = nEquations;
    for (int32_t j = 0; j < nElemDofs; ++j) {
      forEqns(j, [&](int32_t q) { m = std::min(m, q); });
      // Set ahead of the skip below, so an element whose DOFs are all prescribed is marked too.
      if (ElemDofCode[j] == iDofBced) fPrscDisp[e] = 1;
    }
    // m keeps its start value when the element reaches no equation, or only the last one; in both
    // cases q - m could raise no height.
    if (m == nEquations) continue;
    eqs.clear();
    for (int32_t j = 0; j < nElemDofs; ++j)
      forEqns(j, [&](int32_t q) {
        H[q - 1] = std::max(H[q - 1], q - m);
        // The same equation can be entered more than once, for instance when two slaves share a
        // master.
        eqs.push_back(q);
      });
    if (pPatt) pPatt->AddElem(eqs.data(), static_cast<int32_t>(eqs.size()));
  }
}

// Must be called before GatherElem, which writes through the raw data pointers and does not resize
// anything. The assignments also reset earlier contents to zero.
void tElemWork::Size(int32_t nNodesPerElem, int32_t nDimns, int32_t nElemDofs)
{
  const std::size_t n = static_cast<std::size_t>(nNodesPerElem), nd = static_cast<std::size_t>(nDimns);
  ElemCoor.assign(nd * n, 0.0);
  ElemEqn.assign(static_cast<std::size_t>(nElemDofs), 0);
  ElemDofCode.assign(static_cast<std::size_t>(nElemDofs), 0);
  N.assign(n, 0.0);
  dN.assign(nd * n, 0.0);
  dNx.assign(nd * n, 0.0);
  J.assign(nd * nd, 0.0);
  Jinv.assign(nd * nd, 0.0);
}

void cElemBase::GatherElem(int32_t e, tElemWork& w) const
{
  w.iElem = e;
  Nodes.GetElemEqIdLay(nDofsPerNode, nNodesPerElem, ElemConn(e), w.ElemEqn.data(), w.ElemDofCode.data(), 0);
  Nodes.GetElemCoor(nNodesPerElem, ElemConn(e), w.ElemCoor.data(), 0);
}

// For a prescribed DOF the entry in ElemEqn is not an equation but the key passed to BcedValue.
// The minus sign is part of the result, so callers must not negate it again. u needs room for
// nElemDofs values, and all of them are written.
void cElemBase::FillPrscDisp(const tElemWork& w, double* u) const
{
  for (int32_t j = 0; j < nElemDofs; ++j)
    u[j] = w.ElemDofCode[j] == iDofBced ? -Nodes.BcedValue(w.ElemEqn[j]) : 0.0;
}

bool cElemBase::HasConstrEqs() const { return Nodes.pConstrEqs() != nullptr; }

void cElemBase::AddReach(tNodeReach& r) const
{
  // One bit per dimension: 3 (binary 11) in two dimensions, 7 (binary 111) in three.
  const uint32_t all = (1u << nDimns) - 1;
  for (int32_t e = 0; e < nElems; ++e) {
    r.AddElem(tNodeReach::Body, iGrup + 1, ElemNumb[e]);
    for (int32_t k = 0; k < nNodesPerElem; ++k) r.AddNode(ElemConn(e)[k], all);
  }
}

// Reports only at every 64th element (0, 64, 128 and so on) to keep the cost in the loop low, and
// does nothing until ShowProgress has supplied an indicator. The product is formed in 64 bits
// because nProgWght is int64_t.
void cElemBase::ProgressAt(int32_t e) const
{
  if (pProg && (e & 63) == 0) pProg->Update(nProgBase + nProgWght * e, nProgTotl);
}
