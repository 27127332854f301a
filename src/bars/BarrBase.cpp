/*
 * Does the work that the bar elements of one group share: it reads and checks their connectivity,
 * enters them in the matrix profile and runs the loops that assemble stiffness and loads or add up
 * reactions. The element formulas come in as callbacks, which fill the calling thread's tWork; the
 * loops copy the results into batch slots and add them to the shared target or the node set in a
 * separate step. AllocWork must run before AddProfile and both loops, as they use Work and
 * nElemDofs. Node and equation data are fetched from the node set for one element at a time.
 */
#include "bars/BarrBase.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/ParaFor.h"
#include "base/ParaText.h"
#include "base/RcrdLines.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "materials/MateBase.h"
#include "nodes/Assemble.h"
#include "nodes/NodeReach.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"
#include "solver/SparseMatx.h"
#include "sections/SectGrup.h"

namespace {

// Elements per block of a parallel loop (a bar costs a microsecond or two)
// and the bytes the slots of one batch may take.
constexpr int64_t nElemsPerBlck = 256;
constexpr std::size_t nBatchBytes = std::size_t{32} << 20;

}  // namespace

cBarrBase::cBarrBase(cNodeSet& nodes, int32_t iGrup, cSectGrup* pSect, int32_t nAttrPerElem)
    : Nodes(nodes), pSect(pSect), iGrup(iGrup), nElems(BarrGrupParm[iGrup].nElems), nAttrPerElem(nAttrPerElem),
      nLoads(AnlsParm.nLoads), nDimns(ModlSize.nDimns)
{
  const uint64_t ne = static_cast<uint64_t>(nElems);
  const std::string what = "the bars of bar group " + std::to_string(iGrup + 1);
  AllocTabl(ElemNumb, ne, 0, what);
  AllocTabl(Conn, 2 * ne, 0, what);
  // One column per attribute: attribute a of element e is at a * nElems + e. With 100 elements the
  // second attribute of element 5 is at 105, and the section, the first attribute, is simply
  // ElemAttr[e].
  AllocTabl(ElemAttr, static_cast<uint64_t>(nAttrPerElem) * ne, 0, what);
  AllocTabl<uint8_t>(fPrscDisp, ne, 0, what);
  AllocTabl<uint8_t>(fDstrLoad, ne, 0, what);
  AllocTabl(Leng, ne, 0.0, what);
}

// Needs nNodesPerElem and nDofsPerNode set beforehand, since every size here follows from them.
// Each pool thread gets a tWork of its own, so element tasks can fill their arrays without locks.
void cBarrBase::AllocWork(int32_t nDirc)
{
  nElemDofs = nNodesPerElem * nDofsPerNode;
  const std::size_t nd = static_cast<std::size_t>(nElemDofs);
  const std::size_t nl = static_cast<std::size_t>(nLoads);
  const std::string what = "the bars of bar group " + std::to_string(iGrup + 1);
  AllocTabl(Dirc, static_cast<uint64_t>(nElems) * nDirc, 0.0, what);
  Work.resize(static_cast<std::size_t>(ParaThreads()));
  for (tWork& w : Work) {
    w.EqElem.assign(nd, 0);
    w.IdElem.assign(nd, 0);
    w.IxElem.assign(nd, 0);
    w.ElemMatx.assign(nd * nd, 0.0);
    AllocTabl(w.ElemLoad, nl * nd, 0.0, what);
    AllocTabl(w.ElemWork, nl * nd, 0.0, what);
    w.PrscDisp.assign(nd, 0.0);
    w.ElemCoor.assign(2 * static_cast<std::size_t>(nDimns), 0.0);
    AllocTabl(w.ElemDisp, nl * nd, 0.0, what);
  }
}

// Takes as many slots as fit in nBatchBytes, but at least one block per thread and at most eight.
// With 4 threads, 12 DOFs and one loading an assembly slot takes 1346 bytes: 24928 would fit, the
// cap is 8 * 1024 = 8192, so a group of 5000 elements gets 5000. The minimum wins over the byte
// limit when slots are very large.
int64_t cBarrBase::BatchElems(std::size_t nBytes) const
{
  const int64_t nMin = nElemsPerBlck * ParaThreads();
  const int64_t nFit = static_cast<int64_t>(nBatchBytes / std::max<std::size_t>(nBytes, 1));
  // No more slots than the group has elements (the slots are zeroed).
  return std::max<int64_t>(1, std::min<int64_t>(nElems, std::max(nMin, std::min(nFit, nMin * 8))));
}

// Per element of a batch its slot keeps the stiffness, the loads (when it
// has any), its equations and DOF codes and what became of it.
void cBarrBase::AssmElems(cAssmTarg& Targ, const tElemTask& elem, const tElemRefusal& refuse)
{
  if (nElems == 0) return;
  const std::size_t m = static_cast<std::size_t>(nElemDofs), mm = m * m, Lm = static_cast<std::size_t>(nLoads) * m;
  // Bytes per slot: doubles for the stiffness and the loads, two 32-bit integers per DOF for
  // equation and code, and the two flags Out and Takes.
  const int64_t nBatch = BatchElems(8 * (mm + Lm) + 8 * m + 2);
  const std::size_t nb = static_cast<std::size_t>(nBatch);
  std::vector<double> Ke(nb * mm), Fe(nb * Lm);
  std::vector<int32_t> Eqn(nb * m), Code(nb * m);
  std::vector<uint8_t> Out(nb), Takes(nb);
  // The first callback runs on the threads and writes only the slots of its own elements. The
  // second adds the slots to the shared target in element order, so that rounding does not depend
  // on which thread finished first. The third must have filled Takes for the batch before its
  // tasks start.
  ParaInOrder(
      nElems, nElemsPerBlck, nBatch,
      [&](int64_t i0, int64_t i1, int32_t t) {
        tWork& w = Work[static_cast<std::size_t>(t)];
        for (int64_t e = i0; e < i1; ++e) {
          // Slots are reused from batch to batch: with 8192 slots, element 8200 goes to slot 8.
          const std::size_t k = static_cast<std::size_t>(e % nBatch);
          if (Takes[k] == 0) continue;  // another process's element
          Out[k] = elem(static_cast<int32_t>(e), w);
          if (Out[k] == ElemRefused) return;  // the run ends at this element
          std::copy(w.ElemMatx.begin(), w.ElemMatx.end(), Ke.begin() + static_cast<std::ptrdiff_t>(k * mm));
          // Without ElemVals the slot keeps the loads of an earlier batch, so the adding step has
          // to make the same test before it reads them.
          if (Out[k] == ElemVals)
            std::copy(w.ElemLoad.begin(), w.ElemLoad.end(), Fe.begin() + static_cast<std::ptrdiff_t>(k * Lm));
          std::copy(w.EqElem.begin(), w.EqElem.end(), Eqn.begin() + static_cast<std::ptrdiff_t>(k * m));
          std::copy(w.IdElem.begin(), w.IdElem.end(), Code.begin() + static_cast<std::ptrdiff_t>(k * m));
        }
      },
      [&](int64_t i0, int64_t i1) {
        for (int64_t e = i0; e < i1; ++e) {
          const std::size_t k = static_cast<std::size_t>(e % nBatch);
          if (Takes[k] == 0) continue;
          // Refusing here and not in the task keeps the message in element order. refuse must not
          // return, because the slot of a refused element holds no stiffness of its own.
          if (Out[k] == ElemRefused) refuse(static_cast<int32_t>(e));
          AsmStiff(Targ, Ke.data() + k * mm, Eqn.data() + k * m, Code.data() + k * m);
          if (Out[k] == ElemVals) AsmLoads(Targ, Fe.data() + k * Lm, Eqn.data() + k * m, Code.data() + k * m);
        }
      },
      [&](int64_t b0, int64_t b1) {
        // TakesNextElem gets no element number, so it has to be called exactly once per element
        // and in ascending order, also for elements that are then skipped.
        for (int64_t e = b0; e < b1; ++e) Takes[static_cast<std::size_t>(e % nBatch)] = Targ.TakesNextElem() ? 1 : 0;
      });
}

// Works in batches as AssmElems does, but for every element of the group. The tasks leave their
// forces in ElemWork and the reaction indices in IxElem; only the in-order step touches the node
// set's reactions.
void cBarrBase::ForcElems(const tElemTask& elem, const tElemRefusal& refuse)
{
  if (nElems == 0) return;
  const std::size_t m = static_cast<std::size_t>(nElemDofs), Lm = static_cast<std::size_t>(nLoads) * m;
  const int64_t nBatch = BatchElems(8 * Lm + 4 * m + 1);
  const std::size_t nb = static_cast<std::size_t>(nBatch);
  std::vector<double> Sg(nb * Lm);
  std::vector<int32_t> Indx(nb * m);
  std::vector<uint8_t> Out(nb);
  ParaInOrder(
      nElems, nElemsPerBlck, nBatch,
      [&](int64_t i0, int64_t i1, int32_t t) {
        tWork& w = Work[static_cast<std::size_t>(t)];
        for (int64_t e = i0; e < i1; ++e) {
          const std::size_t k = static_cast<std::size_t>(e % nBatch);
          Out[k] = elem(static_cast<int32_t>(e), w);
          if (Out[k] == ElemRefused) return;
          // An element without values leaves old data in its slot, which the ElemVals test before
          // AddReac keeps out of the sums.
          if (Out[k] != ElemVals) continue;
          std::copy(w.ElemWork.begin(), w.ElemWork.end(), Sg.begin() + static_cast<std::ptrdiff_t>(k * Lm));
          std::copy(w.IxElem.begin(), w.IxElem.end(), Indx.begin() + static_cast<std::ptrdiff_t>(k * m));
        }
      },
      [&](int64_t i0, int64_t i1) {
        for (int64_t e = i0; e < i1; ++e) {
          const std::size_t k = static_cast<std::size_t>(e % nBatch);
          if (Out[k] == ElemRefused) refuse(static_cast<int32_t>(e));
          if (Out[k] == ElemVals) AddReac(Sg.data() + k * Lm, Indx.data() + k * m);
        }
      });
}

// A group without elements passes even when the model has constraint equations, as it adds no
// reactions.
void cBarrBase::RefuseReacWithConstrEqs() const
{
  if (nElems == 0 || !HasConstrEqs()) return;
  std::cout << "\nERROR: Reactions not implemented for constraint eqns.";
  ErrorExit(ExitCode::NotAvailable);
}

// Reads the whole list even after an error, so that one run reports all bad records, and exits
// only at the end. Element numbers stay as given; nodes and attributes are stored counting from 0.
void cBarrBase::ReadConn(cReader& rd)
{
  bool fErr = false;
  const int32_t nNodes = ModlSize.nNodes;
  cRcrdLines lines(rd, "of bar group " + std::to_string(iGrup + 1), 3 + nAttrPerElem,
                   nAttrPerElem > 1 ? "element number, 2 nodes, section, release group" : "element number, 2 nodes, section");
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t n = rd.Int("an element number of the connectivity list");
    lines.Begin(n);
    const bool fInRange = n >= 1 && n <= ModlSize.nMaxmBarrNumb;
    if (!fInRange) {
      std::cout << "ERROR: element [" << n << "] outside allowed range in connectivity list.\n";
      if (!lines.Hush()) rd.Note();
      fErr = true;
    } else if (fElemFree[n] == 0) {
      std::cout << "ERROR: repeated element [" << n << "] in connectivity list.\n";
      if (!lines.Hush()) rd.Note();
      fErr = true;
    }
    ElemNumb[e] = n;
    if (fInRange) {
      fElemFree[n] = 0;
      iElemPos[n] = e;
    }
    const int32_t nodeI = rd.Int("a node number of the connectivity list");
    lines.Next();
    const int32_t nodeJ = rd.Int("a node number of the connectivity list");
    lines.Next();
    bool fNodeErr = false;
    int32_t* c = &Conn[2 * static_cast<std::size_t>(e)];
    const int32_t nodes[2] = {nodeI, nodeJ};
    for (int k = 0; k < 2; ++k) {
      if (nodes[k] < 1 || nodes[k] > nNodes) {
        fNodeErr = true;
        // A placeholder that keeps Conn filled; the run ends before it could be used as node 0.
        c[k] = 0;
      } else {
        c[k] = nodes[k] - 1;
        // The size test allows for fNodeUsed being shorter than the node count or empty.
        if (static_cast<std::size_t>(c[k]) < fNodeUsed.size()) fNodeUsed[c[k]] = 1;
      }
    }
    if (fNodeErr) {
      std::cout << "ERROR: element [" << n << "] with node connectivity outside allowed range.\n";
      if (!lines.Hush())
        rd.Note("the nodes of element " + std::to_string(n), std::to_string(nodeI) + " " + std::to_string(nodeJ));
      fErr = true;
    }
    for (int32_t a = 0; a < nAttrPerElem; ++a) {
      // Section 1 of the input is stored as 0, and an input of 0 becomes -1. The checks and the
      // listing add the 1 back.
      ElemAttr[static_cast<std::size_t>(a) * nElems + e] = rd.Int("an element attribute of the connectivity list") - 1;
      lines.Next();
    }
    lines.End();
  }
  rd.Int("the closing 0 of the connectivity list");
  lines.Finish();
  if (fErr) ErrorExit(ExitCode::InputData);
}

// SectRow uses the stored number as an index without any test, so this check has to pass before
// section data are read. A missing section group counts as an error as well.
bool cBarrBase::CheckSectNumber(int32_t e) const
{
  const int32_t s = ElemAttr[e] + 1;
  if (s < 1 || s > ModlSize.nMaxmSectNumb) {
    std::cout << "ERROR: element " << e + 1 << " with cross section number [" << s << "] outside allowed range.\n";
    return false;
  }
  if (!pSect || !SectOfGrup(*pSect, s)) {
    // The section map only locates sections within their own group: a
    // number of another group (or one never given) would pick a wrong row.
    std::cout << "ERROR: element " << e + 1 << " with cross section number [" << s << "] not in cross-section group "
              << BarrGrupParm[iGrup].iSectGrup + 1 << ".\n";
    return false;
  }
  return true;
}

// Goes through all elements before exiting, so that every wrong section number is listed.
void cBarrBase::CheckSectNumbers()
{
  bool fErr = false;
  for (int32_t e = 0; e < nElems; ++e)
    if (!CheckSectNumber(e)) fErr = true;
  if (fErr) ErrorExit(ExitCode::InputData);
}

// Nodes and attributes are printed counting from 1 again. Each row is written to the stream passed
// to the callback, not to os, because the rows may be formatted in parallel.
void cBarrBase::ListConn(std::ostream& os) const
{
  os << " Elem";
  for (int32_t k = 1; k <= nNodesPerElem; ++k) os << "   N" << k;
  os << "   Sect";
  if (nAttrPerElem > 1) os << "   Rlse";
  os << '\n';
  ParaWriteRows(os, nElems, [&](std::ostream& ss, int64_t e) {
    ss << std::setw(5) << ElemNumb[e];
    for (int32_t k = 0; k < nNodesPerElem; ++k) ss << std::setw(5) << Conn[2 * static_cast<std::size_t>(e) + k] + 1;
    for (int32_t a = 0; a < nAttrPerElem; ++a)
      ss << std::setw(7) << ElemAttr[static_cast<std::size_t>(a) * nElems + e] + 1;
    ss << '\n';
  });
  os << '\n';
}

// Raises the column heights H to cover each element's lowest equation m: with equations 4, 5 and
// 9, m is 4 and column 9 needs a height of at least 5. DOF code 0 with a positive number is an
// equation of its own, -2 refers to a constraint equation, whose master equations count instead,
// and 4 is a prescribed displacement. It also sets fPrscDisp.
void cBarrBase::AddProfile(int32_t nEquations, int32_t* H, cSparsePatt* pPatt)
{
  std::vector<int32_t> mast, eqs;
  tWork& w = Work[0];
  const std::vector<int32_t>& EqElem = w.EqElem;
  const std::vector<int32_t>& IdElem = w.IdElem;
  for (int32_t e = 0; e < nElems; ++e) {
    GatherEqId(e, w);
    int32_t m = nEquations;
    for (int32_t j = 0; j < nElemDofs; ++j) {
      if (IdElem[j] == 0 && EqElem[j] >= 1) {
        m = std::min(m, EqElem[j]);
      } else if (IdElem[j] == -2) {
        // References are stored as negative numbers counting from 1: -3 means constraint equation
        // 2, counted from 0.
        MastEqns(-EqElem[j] - 1, mast);
        for (int32_t q : mast)
          if (q >= 1) m = std::min(m, q);
      } else if (IdElem[j] == 4) {
        fPrscDisp[e] = 1;
      }
    }
    // Either the element has no equation, or its only one is the last, whose height would be 0; in
    // both cases it couples nothing.
    if (m >= nEquations) continue;
    eqs.clear();
    for (int32_t j = 0; j < nElemDofs; ++j) {
      if (IdElem[j] == 0 && EqElem[j] >= 1) {
        const int32_t q = EqElem[j];
        H[q - 1] = std::max(H[q - 1], q - m);
        eqs.push_back(q);
      } else if (IdElem[j] == -2) {
        MastEqns(-EqElem[j] - 1, mast);
        // A master may also be an equation of the element itself, so eqs can hold the same number
        // twice.
        for (int32_t q : mast)
          if (q >= 1) H[q - 1] = std::max(H[q - 1], q - m), eqs.push_back(q);
      }
    }
    if (pPatt) pPatt->AddElem(eqs.data(), static_cast<int32_t>(eqs.size()));
  }
}

// Needs the codes and equations that GatherEqId put in w. For code 4 the number -4 points to entry
// 3 of the prescribed list, whose value is stored with its sign reversed; all other DOFs get 0.
void cBarrBase::FillPrscDisp(tWork& w) const
{
  std::fill(w.PrscDisp.begin(), w.PrscDisp.end(), 0.0);
  for (int32_t j = 0; j < nElemDofs; ++j)
    if (w.IdElem[j] == 4) w.PrscDisp[j] = -PrscValue(-w.EqElem[j] - 1);
}

// --- node set access

void cBarrBase::GatherEqId(int32_t e, tWork& w) const
{
  Nodes.GetElemEqId(nDofsPerNode, nNodesPerElem, &Conn[2 * static_cast<std::size_t>(e)], w.EqElem.data(),
                    w.IdElem.data());
}

void cBarrBase::GatherCoor(int32_t e, tWork& w) const
{
  Nodes.GetElemCoor(nNodesPerElem, &Conn[2 * static_cast<std::size_t>(e)], w.ElemCoor.data(), 1);
}

void cBarrBase::GatherDisp(int32_t e, tWork& w) const
{
  Nodes.GetElemDisp(nDofsPerNode, nNodesPerElem, &Conn[2 * static_cast<std::size_t>(e)], w.ElemDisp.data(), 1);
}

void cBarrBase::GatherDofIndx(int32_t e, tWork& w) const
{
  Nodes.GetElemDofIndx(nDofsPerNode, nNodesPerElem, &Conn[2 * static_cast<std::size_t>(e)], w.IxElem.data(),
                       w.EqElem.data(), w.IdElem.data(), 1);
}

bool cBarrBase::HasConstrEqs() const { return Nodes.pConstrEqs() != nullptr; }

// Clears out first, so a bad index or a model without constraint equations gives an empty list.
// Entries below 1 are passed on, and callers must skip them.
void cBarrBase::MastEqns(int32_t c, std::vector<int32_t>& out) const
{
  out.clear();
  const cConstrEqs* pc = Nodes.pConstrEqs();
  if (!pc || c < 0 || c >= pc->nConstrEqs()) return;
  const int32_t* q = pc->iMastEqn(c);
  for (int32_t t = 0; t < pc->nBetas(c); ++t) out.push_back(q[t]);
}

// An index outside the list gives 0 and not an error.
double cBarrBase::PrscValue(int32_t k) const
{
  const auto& list = Nodes.BcedList();
  return k >= 0 && static_cast<std::size_t>(k) < list.size() ? list[k].Value : 0.0;
}

void cBarrBase::AsmStiff(cAssmTarg& Targ, const double* ke, const int32_t* eq, const int32_t* id) const
{
  AssembleElemStiffAny(Targ, ke, eq, id, Nodes.pConstrEqs(), nElemDofs);
}

void cBarrBase::AsmLoads(cAssmTarg& Targ, const double* fe, const int32_t* eq, const int32_t* id) const
{
  const int32_t nEquations = Targ.nEqns();
  double* LoadVecs = Targ.LoadVecs();
  // With constraint equations the loads of tied DOFs have to be passed on through them; the plain
  // loop below would drop those loads, since it skips numbers below 1.
  if (HasConstrEqs()) {
    AssembleElemLoads(LoadVecs, fe, eq, id, Nodes.pConstrEqs(), nElemDofs, nEquations, nLoads);
    return;
  }
  for (int32_t l = 0; l < nLoads; ++l)
    for (int32_t j = 0; j < nElemDofs; ++j) {
      const int32_t q = eq[j];
      // Equations count from 1 and each loading has its own column: with 100 equations, equation 5
      // of the second loading is word 104.
      if (q >= 1)
        LoadVecs[static_cast<std::size_t>(l) * nEquations + q - 1] += fe[static_cast<std::size_t>(l) * nElemDofs + j];
    }
}

// Adds without a lock, so it belongs in the in-order step of ForcElems and not in a task. It does
// nothing when the node set keeps no reactions.
void cBarrBase::AddReac(const double* Sg, const int32_t* ix)
{
  if (!Nodes.HasReac()) return;
  for (int32_t l = 0; l < nLoads; ++l)
    for (int32_t j = 0; j < nElemDofs; ++j) Nodes.Reac(l, ix[j]) += Sg[static_cast<std::size_t>(l) * nElemDofs + j];
}

// --- cross-section access

int32_t cBarrBase::SectRow(int32_t e) const { return iSectPos[static_cast<std::size_t>(ElemAttr[e])]; }

const double* cBarrBase::StifRow(int32_t e) const { return pSect->StifProd[SectRow(e)]; }

double cBarrBase::ElemE(int32_t e) const { return pSect->pMate->GetE(pSect->iMate[SectRow(e)]); }

// The position map covers the sections of all groups, so a position within range may still belong
// to another group's section. Only the comparison with sg.iSect[k] settles it.
bool cBarrBase::SectOfGrup(const cSectGrup& sg, int32_t s)
{
  if (s < 1 || static_cast<std::size_t>(s) > iSectPos.size() || fSectFree[s - 1] != 0) return false;
  const int32_t k = iSectPos[s - 1];
  return k >= 0 && k < sg.nSects && sg.iSect[k] == s;
}

void cBarrBase::AddReach(tNodeReach& r) const
{
  // One bit per coordinate direction: 3 in the plane, 7 in space.
  const uint32_t hold = (1u << nDimns) - 1;
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t* c = &Conn[2 * static_cast<std::size_t>(e)];
    double axis[3] = {0.0, 0.0, 0.0}, len = 0.0;
    for (int32_t d = 0; d < nDimns; ++d) {
      axis[d] = Nodes.Coor(d, c[1]) - Nodes.Coor(d, c[0]);
      len += axis[d] * axis[d];
    }
    len = std::sqrt(len);
    // A bar of zero length gets a zero axis, which avoids a division by zero.
    for (double& a : axis) a = len > 0.0 ? a / len : 0.0;
    r.AddElem(tNodeReach::Trus, iGrup + 1, ElemNumb[e], axis);
    r.AddNode(c[0], hold);
    r.AddNode(c[1], hold);
  }
}
