#include "continuum/BodyElas.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/CellField.h"
#include "base/ErrorExit.h"
#include "base/GravTabl.h"
#include "base/TablAlloc.h"
#include "continuum/BodyGrup.h"
#include "materials/MateBase.h"
#include "nodes/Assemble.h"
#include "nodes/DenseKernels.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"
#include "sections/AttrGrup.h"

namespace {

bool IsFinite(double v) { return std::isfinite(v); }

}  // namespace

cBodyElas::cBodyElas(int32_t iGrup, int32_t fReac, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate,
                     const tGravTabl* pGrav)
    : cElemBase(iGrup, nodes, pAttr, pMate, pGrav), iMedm(AnlsParm.iMedm), fReac(fReac)
{
  switch (iMedm) {
    case iMedmAxisSymm: nDofsPerNode = 2, nStrnCmpns = 4, nStrsCmpns = 4, nStrnOut = 4, nStrsOut = 4; break;
    case iMedmPlanStrn: nDofsPerNode = 2, nStrnCmpns = 3, nStrsCmpns = 3, nStrnOut = 3, nStrsOut = 4; break;
    case iMedmPlanStrs: nDofsPerNode = 2, nStrnCmpns = 3, nStrsCmpns = 3, nStrnOut = 4, nStrsOut = 3; break;
    case iMedmTridimns: nDofsPerNode = 3, nStrnCmpns = 6, nStrsCmpns = 6, nStrnOut = 6, nStrsOut = 6; break;
    default:
      std::cout << "ERROR: medium description not implemented.";
      ErrorExit(ExitCode::InputData);
  }
  if (Nodes.nUnknsPerNode() < nDofsPerNode) {
    std::cout << "ERROR, small value of 'nUnknsPerNode' in node set" << "prevents the use of an element group.\n";
    ErrorExit(ExitCode::TypeNotImpl);
  }
  AllocDofWork();

  nGausPnts = Kind.Rule.nPnts;
  FillRule(Kind.Rule, Pnts, Wgts);

  const std::size_t m = static_cast<std::size_t>(nElemDofs), L = static_cast<std::size_t>(nLoads);
  const std::size_t nS = static_cast<std::size_t>(nStrnCmpns);
  const std::size_t P = static_cast<std::size_t>(std::max(nNodesPerElem, nGausPnts));
  D.assign(nS * nS, 0.0);
  v.assign(3, 0.0);
  B.assign(m * nS, 0.0);
  DB.assign(m * nS, 0.0);
  Ke.assign(m * m, 0.0);
  Fe.assign(L * m, 0.0);
  PrscDisp.assign(m, 0.0);
  PrscForc.assign(m, 0.0);
  ElemDisp.assign(L * m, 0.0);
  if (fReac == 1) IntrForc.assign(L * m, 0.0);
  if (fDensLoad == 1) NodlWght.assign(static_cast<std::size_t>(nNodesPerElem), 0.0);
  Strn.assign(nS, 0.0);
  Strs.assign(nS, 0.0);
  AllocTabl(PntStrnTabl, P * L * nStrnOut, 0.0, "the point strains of a body group");
  AllocTabl(PntStrsTabl, P * L * nStrsOut, 0.0, "the point stresses of a body group");
}

void cBodyElas::SetupElem(int32_t e)
{
  iElemCurr = e;
  const int32_t a = ElemAttr[e];
  Thck = iMedm == iMedmPlanStrs ? pAttr->Value(a) : 1.0;
  iMateCurr = pAttr->Mate(a);
  pMate->GetElasMatx(D.data(), v.data(), iMateCurr);
  GatherElem(e);
}

double cBodyElas::CalcBMatx()
{
  const int32_t n = nNodesPerElem, nS = nStrnCmpns;
  const double* Nx = dNx.data();
  const double* Ny = Nx + n;
  std::fill(B.begin(), B.end(), 0.0);
  double f = Thck;
  if (iMedm == iMedmAxisSymm) {
    InterpNodal(N.data(), ElemCoor.data(), n, 1, &f);
    for (int32_t k = 0; k < n; ++k) {
      double* cr = &B[static_cast<std::size_t>(k) * nS];
      double* cz = &B[static_cast<std::size_t>(n + k) * nS];
      cr[0] = Nx[k], cr[1] = f != 0.0 ? N[k] / f : Nx[k], cr[3] = Ny[k];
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
      c1[0] = Nx[k], c1[3] = Ny[k], c1[5] = Nz[k];
      c2[1] = Ny[k], c2[3] = Nx[k], c2[4] = Nz[k];
      c3[2] = Nz[k], c3[4] = Ny[k], c3[5] = Nx[k];
    }
  }
  return f;
}

double cBodyElas::PointB(const double* xi, double& f)
{
  Kind.Shap(xi, N.data(), dN.data());
  double detJ = 0.0;
  CalcJacobian(dN.data(), ElemCoor.data(), nNodesPerElem, nDimns, J.data(), detJ, Jinv.data(), dNx.data());
  f = CalcBMatx();
  return detJ;
}

void cBodyElas::CalcElemStiff()
{
  if (fDensLoad == 1) std::fill(NodlWght.begin(), NodlWght.end(), 0.0);
  for (int32_t g = 0; g < nGausPnts; ++g) {
    double f = 0.0;
    const double detJ = PointB(&Pnts[static_cast<std::size_t>(g) * nDimns], f);
    // A distorted or wrongly numbered element would enter with a volume of
    // the wrong sign; no result is produced from it.
    if (!(detJ >= 1e-200)) {
      std::cout << "ERROR: element [" << ElemNumb[iElemCurr] << "] of element group [" << iGrup + 1
                << "] has a zero or negative Jacobian determinant [" << detJ << "] at integration point [" << g + 1
                << "].\n";
      ErrorExit(ExitCode::InputData);
    }
    if (iMedm == iMedmAxisSymm && f < 0.0) {
      std::cout << "ERROR: element [" << ElemNumb[iElemCurr] << "] of element group [" << iGrup + 1
                << "] reaches the negative radius [" << f << "] at integration point [" << g + 1 << "].\n";
      ErrorExit(ExitCode::InputData);
    }
    const double dV = f * Wgts[g] * detJ;
    if (fDensLoad == 1) {
      GrupVolm += dV;
      for (int32_t k = 0; k < nNodesPerElem; ++k) NodlWght[k] += dV * N[k];
    }
    MatxAddBtDB(dV, B.data(), D.data(), Ke.data(), DB.data(), nStrnCmpns, nElemDofs);
  }
}

void cBodyElas::AssmElemMatr(cAssmTarg& Targ)
{
  const int32_t n = nNodesPerElem, m = nElemDofs;
  const cConstrEqs* pc = Nodes.pConstrEqs();
  const int32_t nEquations = Targ.nEqns();
  double* LoadVecs = Targ.LoadVecs();
  GrupVolm = 0.0;
  for (int32_t e = 0; e < nElems; ++e) {
    if (!Targ.TakesNextElem()) continue;  // another process's element
    SetupElem(e);
    std::fill(Ke.begin(), Ke.end(), 0.0);
    CalcElemStiff();
    AssembleElemStiffAny(Targ, Ke.data(), ElemEqn.data(), ElemDofCode.data(), pc, m);

    std::fill(Fe.begin(), Fe.end(), 0.0);
    bool fLoad = false;
    if (fDensLoad == 1) {
      fLoad = true;
      const double rho = pMate->GetRho(iMateCurr);
      for (int32_t i = 0; pGrav && i < pGrav->nGravs; ++i) {
        const int32_t l = pGrav->iLoad[i];
        if (l < 0 || l >= nLoads) continue;
        const double* g = pGrav->Row(i);
        double* fl = &Fe[static_cast<std::size_t>(l) * m];
        for (int32_t d = 0; d < nDofsPerNode; ++d)
          for (int32_t k = 0; k < n; ++k) fl[d * n + k] = rho * g[d] * NodlWght[k];
      }
      if (fReac == 1) Nodes.SubtElemReac(n, ElemConn(e), Fe.data());
    }
    if (fPrscDisp[e] == 1) {
      fLoad = true;
      FillPrscDisp(PrscDisp.data());
      for (int32_t i = 0; i < m; ++i)
        PrscForc[i] = VectDot(&Ke[static_cast<std::size_t>(i) * m], PrscDisp.data(), m);
      for (int32_t l = 0; l < nLoads; ++l)
        for (int32_t i = 0; i < m; ++i) Fe[static_cast<std::size_t>(l) * m + i] += PrscForc[i];
    }
    if (!fLoad) continue;
    if (pc) {
      AssembleElemLoads(LoadVecs, Fe.data(), ElemEqn.data(), ElemDofCode.data(), pc, m, nEquations, nLoads);
      continue;
    }
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t j = 0; j < m; ++j)
        if (ElemEqn[j] >= 1)
          LoadVecs[static_cast<std::size_t>(l) * nEquations + ElemEqn[j] - 1] += Fe[static_cast<std::size_t>(l) * m + j];
  }
}

void cBodyElas::CalcStrnStrs(int32_t nPnts, const double* pnts, bool fIntr, int32_t L0, int32_t L1)
{
  const int32_t m = nElemDofs, nS = nStrnCmpns;
  if (fIntr) std::fill(IntrForc.begin(), IntrForc.end(), 0.0);
  for (int32_t p = 0; p < nPnts; ++p) {
    double f = 0.0;
    const double detJ = PointB(&pnts[static_cast<std::size_t>(p) * nDimns], f);
    for (int32_t l = L0; l < (L1 < 0 ? nLoads : L1); ++l) {
      const double* u = &ElemDisp[static_cast<std::size_t>(l) * m];
      // eps = B u (B by columns), sigma = D eps.
      for (int32_t i = 0; i < nS; ++i) {
        double sum = 0.0;
        for (int32_t j = 0; j < m; ++j) sum += B[static_cast<std::size_t>(j) * nS + i] * u[j];
        Strn[i] = sum;
      }
      for (int32_t i = 0; i < nS; ++i) Strs[i] = VectDot(&D[static_cast<std::size_t>(i) * nS], Strn.data(), nS);
      if (fIntr) {
        const double s = -(f * Wgts[p] * detJ);
        double* q = &IntrForc[static_cast<std::size_t>(l) * m];
        for (int32_t j = 0; j < m; ++j) q[j] += s * VectDot(&B[static_cast<std::size_t>(j) * nS], Strs.data(), nS);
      }
      double* eo = &PntStrnTabl[PntIndx(p, l) * nStrnOut];
      double* so = &PntStrsTabl[PntIndx(p, l) * nStrsOut];
      switch (iMedm) {
        case iMedmAxisSymm:
          eo[0] = Strn[0], eo[1] = Strn[2], eo[2] = Strn[3] / 2.0, eo[3] = Strn[1];
          so[0] = Strs[0], so[1] = Strs[2], so[2] = Strs[3], so[3] = Strs[1];
          break;
        case iMedmPlanStrn:
          eo[0] = Strn[0], eo[1] = Strn[1], eo[2] = Strn[2] / 2.0;
          so[0] = Strs[0], so[1] = Strs[1], so[2] = Strs[2], so[3] = VectDot(v.data(), Strs.data(), 3);
          break;
        case iMedmPlanStrs:
          eo[0] = Strn[0], eo[1] = Strn[1], eo[2] = Strn[2] / 2.0, eo[3] = VectDot(v.data(), Strs.data(), 3);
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
          (fIntr && !std::all_of(&IntrForc[static_cast<std::size_t>(l) * m],
                                 &IntrForc[static_cast<std::size_t>(l + 1) * m], IsFinite)))
        NotFinite("strains or stresses", l);
    }
  }
}

void cBodyElas::NotFinite(const char* what, int32_t l) const
{
  std::cout << "\nERROR: the " << what << " of loading [" << l + 1 << "] in element [" << ElemNumb[iElemCurr]
            << "] of element group [" << iGrup + 1
            << "] are not finite (the displacements are too large for the element)." << std::endl;
  ErrorExit(ExitCode::NotFinite);
}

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
  for (int32_t e = 0; e < nElems; ++e) {
    ProgressAt(e);
    SetupElem(e);
    Nodes.GetElemDisp(nDofsPerNode, nNodesPerElem, ElemConn(e), ElemDisp.data(), 0);
    os << std::setw(6) << ElemNumb[e] << '\n';
    os.precision(5);
    CalcStrnStrs(nGausPnts, Pnts.data(), fReac == 1);
    if (fReac == 1) Nodes.SubtElemReac(nNodesPerElem, ElemConn(e), IntrForc.data());
    ListPntRslt(os, nGausPnts, Pnts.data());
    os.precision(6);
  }
  os << '\n';
}

void cBodyElas::ListPntRslt(std::ostream& os, int32_t nPnts, const double* pnts)
{
  double X[3];
  for (int32_t p = 0; p < nPnts; ++p) {
    Kind.Shap(&pnts[static_cast<std::size_t>(p) * nDimns], N.data(), nullptr);
    InterpNodal(N.data(), ElemCoor.data(), nNodesPerElem, nDimns, X);
    os << std::setw(12) << p + 1;
    for (int32_t c = 0; c < nDimns; ++c) os << std::setw(12) << X[c];
    for (int32_t l = 0; l < nLoads; ++l) {
      if (l > 0) os << std::setw(12 * nDimns + 12) << " ";
      os << std::setw(6) << l + 1;
      const double* s = PntStrs(p, l);
      const double* e = PntStrn(p, l);
      for (int32_t c = 0; c < nStrsOut; ++c) os << std::setw(12) << s[c];
      for (int32_t c = 0; c < nStrnOut; ++c) os << std::setw(12) << e[c];
      os << '\n';
    }
  }
}

void cBodyElas::AddNodalStrs() { SumNodalStrs(Nodes.NodalStrs(), Nodes.nNodalStrsCmpns()); }

void cBodyElas::SumNodalStrs(std::vector<double>& tabl, int32_t nCmpns)
{
  const std::size_t nNodes = static_cast<std::size_t>(Nodes.nNodes());
  if (nCmpns != nStrnOut + nStrsOut || tabl.size() != static_cast<std::size_t>(nLoads) * nNodes * nCmpns) return;
  for (int32_t e = 0; e < nElems; ++e) {
    SetupElem(e);
    Nodes.GetElemDisp(nDofsPerNode, nNodesPerElem, ElemConn(e), ElemDisp.data(), 0);
    CalcStrnStrs(nNodesPerElem, NodeNatrCoor.data(), false);
    const int32_t* c = ElemConn(e);
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t k = 0; k < nNodesPerElem; ++k) {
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

void cBodyElas::NodalSums(tNodeSums& s)
{
  s.StrnCmpns = StrnNames(iMedm);
  s.StrsCmpns = StrsNames(iMedm);
  SumNodalStrs(s.Sums, nStrnOut + nStrsOut);
  if (s.Count.size() != static_cast<std::size_t>(Nodes.nNodes())) return;
  for (int32_t e = 0; e < nElems; ++e)
    for (int32_t k = 0; k < nNodesPerElem; ++k) ++s.Count[ElemConn(e)[k]];
}

void cBodyElas::CellFields(std::vector<tCellField>& out)
{
  tCellField f{"Stress", StrsNames(iMedm), {}};
  const std::size_t nS = static_cast<std::size_t>(nStrsOut);
  f.Vals.assign(static_cast<std::size_t>(nLoads) * nElems * nS, 0.0);
  for (int32_t e = 0; e < nElems; ++e) {
    SetupElem(e);
    Nodes.GetElemDisp(nDofsPerNode, nNodesPerElem, ElemConn(e), ElemDisp.data(), 0);
    CalcStrnStrs(nGausPnts, Pnts.data(), false);
    for (int32_t l = 0; l < nLoads; ++l) {
      double* v = &f.Vals[(static_cast<std::size_t>(l) * nElems + e) * nS];
      for (int32_t p = 0; p < nGausPnts; ++p)
        for (std::size_t c = 0; c < nS; ++c) v[c] += PntStrs(p, l)[c];
      for (std::size_t c = 0; c < nS; ++c) v[c] /= nGausPnts;
      if (!std::all_of(v, v + nS, IsFinite)) NotFinite("mean stresses", l);
    }
  }
  out.push_back(std::move(f));
}
