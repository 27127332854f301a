/*
 * Integrates linear elastic continuum elements for axisymmetric, plane and three-dimensional media
 * and recovers their strains and stresses. An element passes through SetupElem, then PointB at
 * each point; from there CalcElemStiff and CalcElemLoads build its matrix and loads, or
 * CalcStrnStrs turns solved displacements into the point tables that the listing, nodal sums and
 * cell means read. Scratch data lives in Work, one entry per thread, and holds one element at a
 * time. Threads only record a bad element, and code running in element order reports it and ends
 * the run. Assembly must precede the listing, which prints the volume that assembly summed.
 */
#include "continuum/BodyElas.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/CellField.h"
#include "base/ErrorExit.h"
#include "base/GravTabl.h"
#include "base/ParaFor.h"
#include "base/ParaText.h"
#include "base/TablAlloc.h"
#include "continuum/BodyGrup.h"
#include "materials/MateBase.h"
#include "nodes/Assemble.h"
#include "nodes/DenseKernels.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"
#include "sections/AttrGrup.h"

namespace {

// The bytes that the per-element results of one batch of a parallel loop
// may take.
constexpr std::size_t nBatchBytes = std::size_t{32} << 20;

// std::isfinite is overloaded and cannot be handed to std::all_of by name alone; this wrapper has
// a single signature.
bool IsFinite(double v) { return std::isfinite(v); }

}  // namespace

// Fixes the component counts of the medium and sizes the work of each thread once, so the element
// loops reuse these buffers without allocating.
cBodyElas::cBodyElas(int32_t iGrup, int32_t fReac, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate,
                     const tGravTabl* pGrav)
    : cElemBase(iGrup, nodes, pAttr, pMate, pGrav), iMedm(AnlsParm.iMedm), fReac(fReac)
{
  // The computed and the listed counts differ where one component follows from the others. Plane
  // strain solves with 3 stresses but lists 4, the last being the out-of-plane stress; plane
  // stress likewise lists a fourth strain. CalcStrnStrs fills the extra one, and the name tables
  // below must keep the same counts.
  switch (iMedm) {
    case iMedmAxisSymm: nDofsPerNode = 2, nStrnCmpns = 4, nStrsCmpns = 4, nStrnOut = 4, nStrsOut = 4; break;
    case iMedmPlanStrn: nDofsPerNode = 2, nStrnCmpns = 3, nStrsCmpns = 3, nStrnOut = 3, nStrsOut = 4; break;
    case iMedmPlanStrs: nDofsPerNode = 2, nStrnCmpns = 3, nStrsCmpns = 3, nStrnOut = 4, nStrsOut = 3; break;
    case iMedmTridimns: nDofsPerNode = 3, nStrnCmpns = 6, nStrsCmpns = 6, nStrnOut = 6, nStrsOut = 6; break;
    default:
      std::cout << "ERROR: medium description not implemented.";
      ErrorExit(ExitCode::InputData);
  }
  // A node set may carry more unknowns per node than this medium uses, but not fewer: with 2 per
  // node, a three-dimensional group would have no place for its third displacement.
  if (Nodes.nUnknsPerNode() < nDofsPerNode) {
    std::cout << "ERROR, small value of 'nUnknsPerNode' in node set" << "prevents the use of an element group.\n";
    ErrorExit(ExitCode::TypeNotImpl);
  }
  AllocDofWork();

  nGausPnts = Kind.Rule.nPnts;
  FillRule(Kind.Rule, Pnts, Wgts);

  const std::size_t m = static_cast<std::size_t>(nElemDofs), L = static_cast<std::size_t>(nLoads);
  const std::size_t nS = static_cast<std::size_t>(nStrnCmpns);
  // The point tables serve two sets of points, the integration points for listings and the nodes
  // for nodal sums, so they take the larger count. With 8 nodes and 4 integration points, P is 8.
  const std::size_t P = static_cast<std::size_t>(std::max(nNodesPerElem, nGausPnts));
  Work.resize(static_cast<std::size_t>(ParaThreads()));
  for (tWork& w : Work) {
    w.Size(nNodesPerElem, nDimns, nElemDofs);
    w.D.assign(nS * nS, 0.0);
    w.v.assign(3, 0.0);
    w.B.assign(m * nS, 0.0);
    w.DB.assign(m * nS, 0.0);
    w.Ke.assign(m * m, 0.0);
    w.Fe.assign(L * m, 0.0);
    w.PrscDisp.assign(m, 0.0);
    w.PrscForc.assign(m, 0.0);
    w.ElemDisp.assign(L * m, 0.0);
    // Stays empty unless reactions are wanted, so CalcStrnStrs may be called with fIntr set only
    // when fReac is 1.
    if (fReac == 1) w.IntrForc.assign(L * m, 0.0);
    if (fDensLoad == 1) w.NodlWght.assign(static_cast<std::size_t>(nNodesPerElem), 0.0);
    w.PntVolm.assign(static_cast<std::size_t>(nGausPnts), 0.0);
    w.Strn.assign(nS, 0.0);
    w.Strs.assign(nS, 0.0);
    AllocTabl(w.PntStrnTabl, P * L * nStrnOut, 0.0, "the point strains of a body group");
    AllocTabl(w.PntStrsTabl, P * L * nStrsOut, 0.0, "the point stresses of a body group");
  }
}

// Elements per batch for results of nBytes each: what fits in nBatchBytes, but at least one task
// per thread and at most 16. If a task for each thread makes 256 elements, 16384 bytes each give
// 2048; at 1 MiB each only 32 would fit, so the minimum of 256 wins and the batch exceeds the 32
// MiB.
int64_t cBodyElas::BatchElems(std::size_t nBytes) const
{
  const int64_t nMin = nElemsPerTask * ParaThreads();
  const int64_t nFit = static_cast<int64_t>(nBatchBytes / std::max<std::size_t>(nBytes, 1));
  return std::max(nMin, std::min(nFit, nMin * 16));
}

// Loads w with the material matrix, the vector v and the nodal data of element e. It comes before
// any point evaluation, since whatever w held before belongs to another element.
void cBodyElas::SetupElem(int32_t e, tWork& w) const
{
  const int32_t a = ElemAttr[e];
  // Only plane stress reads a thickness from the attribute; the other media integrate with 1.0,
  // and the axisymmetric case later replaces that by the radius.
  w.Thck = iMedm == iMedmPlanStrs ? pAttr->Value(a) : 1.0;
  w.iMate = pAttr->Mate(a);
  pMate->GetElasMatx(w.D.data(), w.v.data(), w.iMate);
  GatherElem(e, w);
}

// Fills B by columns, nStrnCmpns values per DOF, with the DOFs of the first direction for all
// nodes, then those of the second. With 4 nodes in plane strain, the second DOF of the second node
// is column 4 + 1 = 5 and starts at B[15]. Returns the factor that turns area into volume:
// thickness, or radius for axisymmetry. Needs w.N and w.dNx of the current point.
double cBodyElas::CalcBMatx(tWork& w) const
{
  const int32_t n = nNodesPerElem, nS = nStrnCmpns;
  const double* Nx = w.dNx.data();
  const double* Ny = Nx + n;
  std::vector<double>& B = w.B;
  std::fill(B.begin(), B.end(), 0.0);
  double f = w.Thck;
  if (iMedm == iMedmAxisSymm) {
    // Interpolates one component only, the first coordinate, so f becomes the radius at this
    // point.
    InterpNodal(w.N.data(), w.ElemCoor.data(), n, 1, &f);
    for (int32_t k = 0; k < n; ++k) {
      double* cr = &B[static_cast<std::size_t>(k) * nS];
      double* cz = &B[static_cast<std::size_t>(n + k) * nS];
      // The rows are rr, tt, zz, rz, an order that CalcStrnStrs rearranges for output. The hoop
      // strain is u/r; on the axis, where r is 0, its limit du/dr is used, which avoids a division
      // by zero.
      cr[0] = Nx[k], cr[1] = f != 0.0 ? w.N[k] / f : Nx[k], cr[3] = Ny[k];
      cz[2] = Ny[k], cz[3] = Nx[k];
    }
  } else if (nDimns == 2) {
    for (int32_t k = 0; k < n; ++k) {
      double* c1 = &B[static_cast<std::size_t>(k) * nS];
      double* c2 = &B[static_cast<std::size_t>(n + k) * nS];
      c1[0] = Nx[k], c1[2] = Ny[k];
      c2[1] = Ny[k], c2[2] = Nx[k];
    }
  } else {
    const double* Nz = Ny + n;
    for (int32_t k = 0; k < n; ++k) {
      double* c1 = &B[static_cast<std::size_t>(k) * nS];
      double* c2 = &B[static_cast<std::size_t>(n + k) * nS];
      double* c3 = &B[static_cast<std::size_t>(2 * n + k) * nS];
      // The rows run 11, 22, 33, 12, 23, 31. Each shear row takes two derivatives, one from each
      // of two directions, so it yields the engineering shear strain, twice the tensor component.
      c1[0] = Nx[k], c1[3] = Ny[k], c1[5] = Nz[k];
      c2[1] = Ny[k], c2[3] = Nx[k], c2[4] = Nz[k];
      c3[2] = Nz[k], c3[4] = Ny[k], c3[5] = Nx[k];
    }
  }
  return f;
}

// Leaves N, the derivatives and B of the point xi in w and returns the Jacobian determinant
// unchecked. The order matters: the derivatives in global coordinates come from the Jacobian, and
// B is built from them and from N.
double cBodyElas::PointB(tWork& w, const double* xi, double& f) const
{
  Kind.Shap(xi, w.N.data(), w.dN.data());
  double detJ = 0.0;
  CalcJacobian(w.dN.data(), w.ElemCoor.data(), nNodesPerElem, nDimns, w.J.data(), detJ, w.Jinv.data(), w.dNx.data());
  f = CalcBMatx(w);
  return detJ;
}

// Adds the element's stiffness to w.Ke, which the caller must have zeroed; the nodal weights are
// cleared here. On false, iErr, iErrPnt and ErrVal tell why, and w.Ke is only partly summed. It
// prints nothing and does not end the run, so it can be called on a thread.
bool cBodyElas::CalcElemStiff(tWork& w) const
{
  w.iErr = 0;
  if (fDensLoad == 1) std::fill(w.NodlWght.begin(), w.NodlWght.end(), 0.0);
  for (int32_t g = 0; g < nGausPnts; ++g) {
    double f = 0.0;
    const double detJ = PointB(w, &Pnts[static_cast<std::size_t>(g) * nDimns], f);
    // A distorted or wrongly numbered element would enter with a volume of
    // the wrong sign; no result is produced from it.
    if (!(detJ >= 1e-200)) {
      // The test is written as a negation so that a NaN determinant is refused too; a plain "less
      // than" would let it through.
      w.iErr = 1, w.iErrPnt = g, w.ErrVal = detJ;
      return false;
    }
    // A radius of exactly zero is accepted: the point then has no volume and adds nothing.
    if (iMedm == iMedmAxisSymm && f < 0.0) {
      w.iErr = 2, w.iErrPnt = g, w.ErrVal = f;
      return false;
    }
    // For axisymmetry f is the radius, so dV is a volume per radian, without a factor of 2 pi.
    const double dV = f * Wgts[g] * detJ;
    w.PntVolm[g] = dV;
    if (fDensLoad == 1)
      for (int32_t k = 0; k < nNodesPerElem; ++k) w.NodlWght[k] += dV * w.N[k];
    MatxAddBtDB(dV, w.B.data(), w.D.data(), w.Ke.data(), w.DB.data(), nStrnCmpns, nElemDofs);
  }
  return true;
}

// One-thread form on Work[0], which must already hold the element and a zeroed Ke. A refused
// element ends the run here, and the volume goes straight into the group total.
void cBodyElas::CalcElemStiff()
{
  tWork& w = Work[0];
  if (!CalcElemStiff(w)) StiffError(w.iElem, w.iErr, w.iErrPnt, w.ErrVal);
  if (fDensLoad == 1)
    for (int32_t g = 0; g < nGausPnts; ++g) GrupVolm += w.PntVolm[g];
}

// Code 1 is the determinant; any other code is reported as a negative radius. Group and point are
// counted from 0 inside and printed from 1.
void cBodyElas::StiffError(int32_t e, int32_t iErr, int32_t iPnt, double val) const
{
  if (iErr == 1)
    std::cout << "ERROR: element [" << ElemNumb[e] << "] of element group [" << iGrup + 1
              << "] has a zero or negative Jacobian determinant [" << val << "] at integration point [" << iPnt + 1
              << "].\n";
  else
    std::cout << "ERROR: element [" << ElemNumb[e] << "] of element group [" << iGrup + 1
              << "] reaches the negative radius [" << val << "] at integration point [" << iPnt + 1 << "].\n";
  ErrorExit(ExitCode::InputData);
}

// Must follow CalcElemStiff for the same element, because it uses the nodal weights and the
// finished Ke that were left in w.
void cBodyElas::CalcElemLoads(tWork& w) const
{
  const int32_t n = nNodesPerElem, m = nElemDofs;
  std::fill(w.Fe.begin(), w.Fe.end(), 0.0);
  if (fDensLoad == 1) {
    const double rho = pMate->GetRho(w.iMate);
    for (int32_t i = 0; pGrav && i < pGrav->nGravs; ++i) {
      // Gravity rows that name a loading outside 0 to nLoads - 1 are passed over, which also
      // protects the bounds of Fe.
      const int32_t l = pGrav->iLoad[i];
      if (l < 0 || l >= nLoads) continue;
      const double* g = pGrav->Row(i);
      // Each node receives density times acceleration times its share of the volume: density 2,
      // acceleration -10 and weight 0.25 give -5 in that direction.
      double* fl = &w.Fe[static_cast<std::size_t>(l) * m];
      for (int32_t d = 0; d < nDofsPerNode; ++d)
        for (int32_t k = 0; k < n; ++k) fl[d * n + k] = rho * g[d] * w.NodlWght[k];
    }
  }
  // One vector serves all loadings, since the product of Ke and the prescribed displacements does
  // not depend on the loading. Whole rows of Ke are read, so both triangles must be filled.
  if (fPrscDisp[w.iElem] == 1) {
    FillPrscDisp(w, w.PrscDisp.data());
    for (int32_t i = 0; i < m; ++i)
      w.PrscForc[i] = VectDot(&w.Ke[static_cast<std::size_t>(i) * m], w.PrscDisp.data(), m);
  }
}

// Per element of a batch the parallel part leaves its stiffness, its
// loads, its point volumes, its equations and DOF codes (or its refusal)
// in the element's slot; the ordered part adds them as the one-thread loop
// did: the volume point by point, the stiffness, the reactions of the
// density loads, then the loads with the forces of prescribed
// displacements.
void cBodyElas::AssmElemMatr(cAssmTarg& Targ)
{
  const int32_t n = nNodesPerElem, m = nElemDofs;
  const std::size_t mm = static_cast<std::size_t>(m) * m, Lm = static_cast<std::size_t>(nLoads) * m;
  const std::size_t nG = static_cast<std::size_t>(nGausPnts), um = static_cast<std::size_t>(m);
  const cConstrEqs* pc = Nodes.pConstrEqs();
  const int32_t nEquations = Targ.nEqns();
  double* LoadVecs = Targ.LoadVecs();
  GrupVolm = 0.0;
  // Leaves before SetupElem(0), which would read the attribute of an element that does not exist.
  if (nElems == 0) return;
  // The material's refusal of the medium, the same for every element,
  // ends the run here, before any thread starts.
  SetupElem(0, Work[0]);

  // Bytes per slot: the four tables of doubles, then 8 per DOF for the two 32-bit tables, then 17
  // for ErrVal (8), Err (4), ErrPnt (4) and Takes (1). A new table per slot belongs in this sum
  // too.
  const int64_t nBatch = BatchElems(8 * (mm + Lm + um + nG) + 8 * um + 17);
  const std::size_t nb = static_cast<std::size_t>(nBatch);
  std::vector<double> Ke(nb * mm), Fe(nb * Lm), PrscForc(nb * um), Volm(nb * nG), ErrVal(nb);
  std::vector<int32_t> Eqn(nb * um), Code(nb * um), Err(nb), ErrPnt(nb);
  // Whether this process adds the element of a slot: asked of the target
  // in element order on the calling thread before the batch is computed
  // (a distributed target counts the elements it is asked about).
  std::vector<uint8_t> Takes(nb);
  ParaInOrder(
      nElems, nElemsPerTask, nBatch,
      [&](int64_t i0, int64_t i1, int32_t t) {
        tWork& w = Work[static_cast<std::size_t>(t)];
        for (int64_t e = i0; e < i1; ++e) {
          // A batch is at most nBatch consecutive elements, so no two of them share a slot. With
          // nBatch 2048, element 5000 uses slot 904.
          const std::size_t k = static_cast<std::size_t>(e % nBatch);
          if (Takes[k] == 0) continue;  // another process's element
          SetupElem(static_cast<int32_t>(e), w);
          // CalcElemStiff only adds, so without this the previous element's stiffness would remain
          // in the sum.
          std::fill(w.Ke.begin(), w.Ke.end(), 0.0);
          Err[k] = CalcElemStiff(w) ? 0 : w.iErr;
          if (Err[k] != 0) {
            ErrPnt[k] = w.iErrPnt, ErrVal[k] = w.ErrVal;
            return;  // the run ends at this element: the rest of the block is not needed
          }
          CalcElemLoads(w);
          std::copy(w.Ke.begin(), w.Ke.end(), Ke.begin() + static_cast<std::ptrdiff_t>(k * mm));
          std::copy(w.Fe.begin(), w.Fe.end(), Fe.begin() + static_cast<std::ptrdiff_t>(k * Lm));
          // Without prescribed displacements this copies what an earlier element left; the ordered
          // part reads it only where fPrscDisp is 1.
          std::copy(w.PrscForc.begin(), w.PrscForc.end(), PrscForc.begin() + static_cast<std::ptrdiff_t>(k * um));
          std::copy(w.PntVolm.begin(), w.PntVolm.end(), Volm.begin() + static_cast<std::ptrdiff_t>(k * nG));
          std::copy(w.ElemEqn.begin(), w.ElemEqn.end(), Eqn.begin() + static_cast<std::ptrdiff_t>(k * um));
          std::copy(w.ElemDofCode.begin(), w.ElemDofCode.end(), Code.begin() + static_cast<std::ptrdiff_t>(k * um));
        }
      },
      [&](int64_t i0, int64_t i1) {
        for (int64_t ee = i0; ee < i1; ++ee) {
          const int32_t e = static_cast<int32_t>(ee);
          const std::size_t k = static_cast<std::size_t>(ee % nBatch);
          if (Takes[k] == 0) continue;
          // Elements after a refused one in its block have stale slots. Ending the run here, in
          // element order, keeps them from being added and makes the reported element independent
          // of the thread count.
          if (Err[k] != 0) StiffError(e, Err[k], ErrPnt[k], ErrVal[k]);
          if (fDensLoad == 1)
            for (std::size_t g = 0; g < nG; ++g) GrupVolm += Volm[k * nG + g];
          const int32_t* eqn = &Eqn[k * um];
          const int32_t* code = &Code[k * um];
          AssembleElemStiffAny(Targ, &Ke[k * mm], eqn, code, pc, m);

          double* fe = Fe.data() + k * Lm;  // no loadings: an empty table
          bool fLoad = false;
          if (fDensLoad == 1) {
            fLoad = true;
            // Must come before the prescribed-displacement forces are added to fe, so that the
            // reactions receive the density loads alone.
            if (fReac == 1) Nodes.SubtElemReac(n, ElemConn(e), fe);
          }
          if (fPrscDisp[e] == 1) {
            fLoad = true;
            const double* pf = &PrscForc[k * um];
            for (int32_t l = 0; l < nLoads; ++l)
              for (int32_t i = 0; i < m; ++i) fe[static_cast<std::size_t>(l) * m + i] += pf[i];
          }
          if (!fLoad) continue;
          // With constraint equations, a DOF may be tied to others, so its load is distributed by
          // AssembleElemLoads using the codes; the plain loop below knows only direct equation
          // numbers.
          if (pc) {
            AssembleElemLoads(LoadVecs, fe, eqn, code, pc, m, nEquations, nLoads);
            continue;
          }
          // Equations count from 1, and a DOF with a number below 1 has no place in the load
          // vector. The loadings lie one after another: with 100 equations, equation 7 of the
          // second loading is entry 106.
          for (int32_t l = 0; l < nLoads; ++l)
            for (int32_t j = 0; j < m; ++j)
              if (eqn[j] >= 1)
                LoadVecs[static_cast<std::size_t>(l) * nEquations + eqn[j] - 1] += fe[static_cast<std::size_t>(l) * m + j];
        }
      },
      [&](int64_t b0, int64_t b1) {
        for (int64_t e = b0; e < b1; ++e) Takes[static_cast<std::size_t>(e % nBatch)] = Targ.TakesNextElem() ? 1 : 0;
      });
}

// Evaluates loadings L0 up to but not including L1 (a negative L1 means up to nLoads) at the given
// points. With fIntr, the points must be the integration points in their own order, because Wgts
// is indexed by p. Returns an empty result on success, otherwise the first loading with a value
// that is not finite; the tables are then incomplete.
cBodyElas::tNotFin cBodyElas::CalcStrnStrs(tWork& w, int32_t nPnts, const double* pnts, bool fIntr, int32_t L0,
                                            int32_t L1) const
{
  const int32_t m = nElemDofs, nS = nStrnCmpns;
  const std::vector<double>& B = w.B;
  const std::vector<double>& D = w.D;
  std::vector<double>& Strn = w.Strn;
  std::vector<double>& Strs = w.Strs;
  if (fIntr) std::fill(w.IntrForc.begin(), w.IntrForc.end(), 0.0);
  for (int32_t p = 0; p < nPnts; ++p) {
    double f = 0.0;
    const double detJ = PointB(w, &pnts[static_cast<std::size_t>(p) * nDimns], f);
    for (int32_t l = L0; l < (L1 < 0 ? nLoads : L1); ++l) {
      const double* u = &w.ElemDisp[static_cast<std::size_t>(l) * m];
      // eps = B u (B by columns), sigma = D eps.
      for (int32_t i = 0; i < nS; ++i) {
        double sum = 0.0;
        for (int32_t j = 0; j < m; ++j) sum += B[static_cast<std::size_t>(j) * nS + i] * u[j];
        Strn[i] = sum;
      }
      for (int32_t i = 0; i < nS; ++i) Strs[i] = VectDot(&D[static_cast<std::size_t>(i) * nS], Strn.data(), nS);
      if (fIntr) {
        // The internal force is summed with a minus sign, opposite to the density loads that
        // AssmElemMatr passes to the same SubtElemReac, so the two enter the reactions with
        // opposite signs.
        const double s = -(f * Wgts[p] * detJ);
        double* q = &w.IntrForc[static_cast<std::size_t>(l) * m];
        for (int32_t j = 0; j < m; ++j) q[j] += s * VectDot(&B[static_cast<std::size_t>(j) * nS], Strs.data(), nS);
      }
      double* eo = &w.PntStrnTabl[PntIndx(p, l) * nStrnOut];
      double* so = &w.PntStrsTabl[PntIndx(p, l) * nStrsOut];
      switch (iMedm) {
        case iMedmAxisSymm:
          // Moves the hoop component from second to last place. Shear strains are halved in every
          // medium, from engineering to tensor value: 0.002 is stored as 0.001.
          eo[0] = Strn[0], eo[1] = Strn[2], eo[2] = Strn[3] / 2.0, eo[3] = Strn[1];
          so[0] = Strs[0], so[1] = Strs[2], so[2] = Strs[3], so[3] = Strs[1];
          break;
        case iMedmPlanStrn:
          eo[0] = Strn[0], eo[1] = Strn[1], eo[2] = Strn[2] / 2.0;
          // The out-of-plane stress is the product of v and the three in-plane stresses. If v were
          // (0.3, 0.3, 0), stresses 100 and 50 would give 45.
          so[0] = Strs[0], so[1] = Strs[1], so[2] = Strs[2], so[3] = VectDot(w.v.data(), Strs.data(), 3);
          break;
        case iMedmPlanStrs:
          // Here v gives the out-of-plane strain, again from the stresses and not from the
          // strains, so Strs must be computed first.
          eo[0] = Strn[0], eo[1] = Strn[1], eo[2] = Strn[2] / 2.0, eo[3] = VectDot(w.v.data(), Strs.data(), 3);
          so[0] = Strs[0], so[1] = Strs[1], so[2] = Strs[2];
          break;
        default:
          for (int32_t i = 0; i < 6; ++i) {
            eo[i] = i < 3 ? Strn[i] : Strn[i] / 2.0;
            so[i] = Strs[i];
          }
          break;
      }
      if (!std::all_of(eo, eo + nStrnOut, IsFinite) || !std::all_of(so, so + nStrsOut, IsFinite) ||
          (fIntr && !std::all_of(&w.IntrForc[static_cast<std::size_t>(l) * m],
                                 &w.IntrForc[static_cast<std::size_t>(l + 1) * m], IsFinite)))
        return {"strains or stresses", l};
    }
  }
  return {};
}

// Prepares w and fetches the displacements of the chosen loadings before evaluating. Table entries
// of other loadings keep values from earlier elements and must not be read.
cBodyElas::tNotFin cBodyElas::ElemStrnStrs(int32_t e, tWork& w, int32_t nPnts, const double* pnts, bool fIntr,
                                           int32_t L0, int32_t L1) const
{
  SetupElem(e, w);
  Nodes.GetElemDisp(nDofsPerNode, nNodesPerElem, ElemConn(e), w.ElemDisp.data(), 0, L0, L1);
  return CalcStrnStrs(w, nPnts, pnts, fIntr, L0, L1);
}

// Works on Work[0] and can end the run, so it belongs outside the parallel loops. On return the
// results stay in Work[0] for the caller to read.
void cBodyElas::ElemStrnStrsOrEnd(int32_t e, int32_t nPnts, const double* pnts, int32_t L0, int32_t L1)
{
  const tNotFin f = ElemStrnStrs(e, Work[0], nPnts, pnts, false, L0, L1);
  if (f.What) NotFinite(e, f);
}

void cBodyElas::NotFinite(int32_t e, const tNotFin& f) const
{
  std::cout << "\nERROR: the " << f.What << " of loading [" << f.iLoad + 1 << "] in element [" << ElemNumb[e]
            << "] of element group [" << iGrup + 1
            << "] are not finite (the displacements are too large for the element)." << std::endl;
  ErrorExit(ExitCode::NotFinite);
}

// Each block of elements is computed and formatted on a thread; the
// internal forces go to the reactions in element order, just before the
// block's text is written. An element whose results are not finite ends
// its block's computation and, when the ordered pass reaches it, the run.
void cBodyElas::ListRslt(std::ostream& os)
{
  const tBodyGrupParm& p = BodyGrupParm[iGrup];
  os << '\n' << ">------------------------------------- " << "Group - " << iGrup + 1 << " (" << p.GeomKywd << ")\n";
  if (fDensLoad == 1) os << "\n  Group total volume = " << GrupVolm << "\n\n";
  os << std::setw(12 * nDimns + 12) << "Coor" << std::setw(12 * nStrsOut + 6) << "Stress" << std::setw(12 * nStrnOut)
     << "Engineering Strain\n";
  os << "  Elem Point" << std::setw(12) << "X1" << std::setw(12) << "X2";
  switch (iMedm) {
    case iMedmAxisSymm:
      os << " iLoad         Srr         Szz         Srz         Stt" << "         "
         << "Err         Ezz         Erz         Ett\n";
      break;
    case iMedmPlanStrn:
      os << " iLoad         S11         S22         S12        *S33" << "         " << "E11         E22         E12\n";
      break;
    case iMedmPlanStrs:
      os << " iLoad         S11         S22         S12" << "         " << "E11         E22         E12        *E33\n";
      break;
    default:
      os << std::setw(18) << "X3 iLoad" << "         " << "S11         S22         S33         S12         S23         S31"
         << "         " << "E11         E22         E33         E12         E23         E31\n";
      break;
  }
  const bool fIntr = fReac == 1;
  const std::size_t Lm = static_cast<std::size_t>(nLoads) * nElemDofs;
  // About 12 characters per value and point.
  const std::size_t nText = static_cast<std::size_t>(nGausPnts) * nLoads * 12 * (nDimns + nStrsOut + nStrnOut + 2);
  // The text counts towards the batch size because each block is held as text until its turn to be
  // written.
  const int64_t nBatch = BatchElems(8 * (fIntr ? Lm : 0) + nText + 16 + sizeof(tNotFin));
  std::vector<double> Intr(fIntr ? static_cast<std::size_t>(nBatch) * Lm : 0);
  std::vector<tNotFin> NotFin(static_cast<std::size_t>(nBatch));
  ParaWrite(
      os, nElems, nElemsPerTask, nBatch,
      [&](std::ostream& ss, int64_t i0, int64_t i1, int32_t t) {
        tWork& w = Work[static_cast<std::size_t>(t)];
        for (int64_t ee = i0; ee < i1; ++ee) {
          const int32_t e = static_cast<int32_t>(ee);
          const tNotFin f = ElemStrnStrs(e, w, nGausPnts, Pnts.data(), fIntr);
          NotFin[static_cast<std::size_t>(ee % nBatch)] = f;
          if (f.What) return;  // the run ends at this element
          ss << std::setw(6) << ElemNumb[e] << '\n';
          // With 5 digits the longest usual value, such as -1.2346e-05, has 11 characters and
          // leaves a blank in a column of 12; with 6 digits adjacent columns could run together.
          ss.precision(5);
          if (fIntr)
            std::copy(w.IntrForc.begin(), w.IntrForc.end(),
                      Intr.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(ee % nBatch) * Lm));
          ListPntRslt(w, ss, nGausPnts, Pnts.data());
          ss.precision(6);
        }
      },
      [&](int64_t i0, int64_t i1) {
        for (int64_t ee = i0; ee < i1; ++ee) {
          const int32_t e = static_cast<int32_t>(ee);
          ProgressAt(e);
          const tNotFin& f = NotFin[static_cast<std::size_t>(ee % nBatch)];
          // Checked before the reactions are touched, because a failed element never copied its
          // internal forces into its slot.
          if (f.What) NotFinite(e, f);
          if (fIntr) Nodes.SubtElemReac(nNodesPerElem, ElemConn(e), &Intr[static_cast<std::size_t>(ee % nBatch) * Lm]);
        }
      });
  if (nElems > 0) os.precision(6);
  os << '\n';
}

void cBodyElas::ListPntRslt(std::ostream& os, int32_t nPnts, const double* pnts)
{
  ListPntRslt(Work[0], os, nPnts, pnts);
}

// Prints what CalcStrnStrs left in w, so w must still hold the same element evaluated at the same
// points. Only the shape functions are computed again, to place each point; no derivatives are
// needed.
void cBodyElas::ListPntRslt(tWork& w, std::ostream& os, int32_t nPnts, const double* pnts) const
{
  double X[3];
  for (int32_t p = 0; p < nPnts; ++p) {
    Kind.Shap(&pnts[static_cast<std::size_t>(p) * nDimns], w.N.data(), nullptr);
    InterpNodal(w.N.data(), w.ElemCoor.data(), nNodesPerElem, nDimns, X);
    os << std::setw(12) << p + 1;
    for (int32_t c = 0; c < nDimns; ++c) os << std::setw(12) << X[c];
    for (int32_t l = 0; l < nLoads; ++l) {
      // Later loadings of a point leave the point number and coordinates blank: 12 * 2 + 12 = 36
      // characters in two dimensions.
      if (l > 0) os << std::setw(12 * nDimns + 12) << " ";
      os << std::setw(6) << l + 1;
      const double* s = &w.PntStrsTabl[PntIndx(p, l) * nStrsOut];
      const double* e = &w.PntStrnTabl[PntIndx(p, l) * nStrnOut];
      for (int32_t c = 0; c < nStrsOut; ++c) os << std::setw(12) << s[c];
      for (int32_t c = 0; c < nStrnOut; ++c) os << std::setw(12) << e[c];
      os << '\n';
    }
  }
}

void cBodyElas::AddNodalStrs() { SumNodalStrs(Nodes.NodalStrs(), Nodes.nNodalStrsCmpns()); }

// Adds each element's strains and stresses at its own nodes into tabl, strains first. These are
// sums, not means: a node shared by three elements holds three contributions. A table of another
// shape is left untouched without a message, which protects the indexing below.
void cBodyElas::SumNodalStrs(std::vector<double>& tabl, int32_t nCmpns)
{
  const std::size_t nNodes = static_cast<std::size_t>(Nodes.nNodes());
  if (nCmpns != nStrnOut + nStrsOut || tabl.size() != static_cast<std::size_t>(nLoads) * nNodes * nCmpns) return;
  for (int32_t e = 0; e < nElems; ++e) {
    ElemStrnStrsOrEnd(e, nNodesPerElem, NodeNatrCoor.data());
    const int32_t* c = ElemConn(e);
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t k = 0; k < nNodesPerElem; ++k) {
        // The order is loading, node, component. With 10 nodes and 7 components, node index 4 of
        // the second loading starts at (10 + 4) * 7 = 98.
        double* q = &tabl[(static_cast<std::size_t>(l) * nNodes + c[k]) * nCmpns];
        const double* eo = PntStrn(k, l);
        const double* so = PntStrs(k, l);
        for (int32_t i = 0; i < nStrnOut; ++i) q[i] += eo[i];
        for (int32_t i = 0; i < nStrsOut; ++i) q[nStrnOut + i] += so[i];
      }
  }
}

namespace {

// Names of the listed stresses and strains by medium.
std::vector<std::string> StrsNames(int32_t iMedm)
{
  // The names must follow the order in which CalcStrnStrs stores its output, not the row order of
  // B; a change in one needs the same change in the other.
  switch (iMedm) {
    case iMedmAxisSymm: return {"Srr", "Szz", "Srz", "Stt"};
    case iMedmPlanStrn: return {"S11", "S22", "S12", "S33"};
    case iMedmPlanStrs: return {"S11", "S22", "S12"};
    default: return {"S11", "S22", "S33", "S12", "S23", "S31"};
  }
}

std::vector<std::string> StrnNames(int32_t iMedm)
{
  switch (iMedm) {
    case iMedmAxisSymm: return {"Err", "Ezz", "Erz", "Ett"};
    case iMedmPlanStrn: return {"E11", "E22", "E12"};
    case iMedmPlanStrs: return {"E11", "E22", "E12", "E33"};
    default: return {"E11", "E22", "E33", "E12", "E23", "E31"};
  }
}

}  // namespace

// Gives the sums together with the number of element contributions at each node. The count is
// raised once per element and node, not per loading, so it applies to all loadings alike.
void cBodyElas::NodalSums(tNodeSums& s)
{
  s.StrnCmpns = StrnNames(iMedm);
  s.StrsCmpns = StrsNames(iMedm);
  SumNodalStrs(s.Sums, nStrnOut + nStrsOut);
  if (s.Count.size() != static_cast<std::size_t>(Nodes.nNodes())) return;
  for (int32_t e = 0; e < nElems; ++e)
    for (int32_t k = 0; k < nNodesPerElem; ++k) ++s.Count[ElemConn(e)[k]];
}

// Appends one stress field holding, per loading and element, the plain mean over the integration
// points, without weighting by their volumes.
void cBodyElas::CellFields(std::vector<tCellField>& out)
{
  tCellField f{"Stress", StrsNames(iMedm), {}};
  const std::size_t nS = static_cast<std::size_t>(nStrsOut);
  f.Vals.assign(static_cast<std::size_t>(nLoads) * nElems * nS, 0.0);
  // Each element writes only its own values: blocks of elements on the
  // threads (ParaFor.h). A block stops at its first element with a result
  // that is not finite and keeps it; the first such block in order names
  // its element, the one a single thread would have stopped at.
  const int64_t nTasks = (nElems + nElemsPerTask - 1) / nElemsPerTask;
  std::vector<tNotFin> NotFin(static_cast<std::size_t>(nTasks));
  std::vector<int32_t> NotFinElem(static_cast<std::size_t>(nTasks), 0);
  ParaTasks(nTasks, [&](int64_t k, int32_t t) {
    tWork& w = Work[static_cast<std::size_t>(t)];
    // The last block may be short: with 100 elements and 64 per task, the second covers 64 to 99.
    const int64_t i1 = std::min<int64_t>(nElems, (k + 1) * nElemsPerTask);
    for (int64_t ee = k * nElemsPerTask; ee < i1; ++ee) {
      const int32_t e = static_cast<int32_t>(ee);
      tNotFin nf = ElemStrnStrs(e, w, nGausPnts, Pnts.data(), false);
      for (int32_t l = 0; l < nLoads && !nf.What; ++l) {
        double* v = &f.Vals[(static_cast<std::size_t>(l) * nElems + e) * nS];
        for (int32_t p = 0; p < nGausPnts; ++p)
          for (std::size_t c = 0; c < nS; ++c) v[c] += w.PntStrsTabl[PntIndx(p, l) * nS + c];
        // Four points with 10, 12, 14 and 16 give 13. The sum relies on Vals having started at
        // zero.
        for (std::size_t c = 0; c < nS; ++c) v[c] /= nGausPnts;
        // Finite point values can still overflow while being summed, so the mean needs its own
        // check.
        if (!std::all_of(v, v + nS, IsFinite)) nf = {"mean stresses", l};
      }
      if (nf.What) {
        NotFin[static_cast<std::size_t>(k)] = nf, NotFinElem[static_cast<std::size_t>(k)] = e;
        return;
      }
    }
  });
  for (int64_t k = 0; k < nTasks; ++k)
    if (NotFin[static_cast<std::size_t>(k)].What)
      NotFinite(NotFinElem[static_cast<std::size_t>(k)], NotFin[static_cast<std::size_t>(k)]);
  // Reached only when no block recorded a failure, so out never receives a field with values that
  // are not finite.
  out.push_back(std::move(f));
}
