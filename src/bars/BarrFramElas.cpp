#include "bars/BarrFramElas.h"

#include <cmath>
#include <iostream>

#include "bars/BarrGrup.h"
#include "control/AnlsParm.h"
#include "control/ErrorExit.h"
#include "control/Reader.h"
#include "nodes/NodeSet.h"
#include "sections/RlseGrup.h"
#include "sections/SectGrup.h"
#include "sections/XZpl.h"

namespace {
constexpr double TOL1 = 1e-10;
constexpr double TolPivt = 1e-30;

std::string SectTypeOf(const cSectGrup& sg) { return sg.Parm().SectType; }
bool SectShearDefr(const cSectGrup& sg) { return sg.Parm().fShearDefr != 0; }
uint8_t SectElasSupp(const cSectGrup& sg) { return sg.Parm().fElasSupp; }
int32_t RlseFlags(const cRlseGrup& rg) { return rg.NumRlseFlags(); }
int32_t RlseCount(const cRlseGrup& rg) { return rg.NumRlses(); }
const uint8_t* RlseCodes(const cRlseGrup& rg, int32_t r) { return rg.Row(r); }
}  // namespace

int32_t cBarrFramElas::SectPlane(int32_t e) const
{
  const int32_t p = pSect->iXZpl[SectRow(e)];
  return pSect->pXZpl && p >= 0 && p < pSect->pXZpl->NumPlans() ? p : -1;
}

void cBarrFramElas::PlaneRow(int32_t iXZpl, double* V, double& theta) const
{
  const double* row = static_cast<const cXZpl*>(pSect->pXZpl)->Row(iXZpl);
  V[0] = row[0], V[1] = row[1], V[2] = row[2];
  theta = row[3];
}

bool cBarrFramElas::ShearCntr(int32_t e, double& y2Cv, double& y3Cv) const
{
  if (nDimns != 3 || pSect->SectPnts.empty()) return false;
  const tSectPnts& p = pSect->SectPnts[SectRow(e)];
  if (!p.fShearCntr) return false;
  y2Cv = p.y2Cv;
  y3Cv = p.y3Cv;
  return true;
}

cBarrFramElas::cBarrFramElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect, cRlseGrup* pRlse)
    : cBarrBase(nodes, iGrup, pSect, 2), pRlse(pRlse)
{
  tBarrGrupParm& p = BarrGrupParm[iGrup];
  p.iBarrType = p.ElemType == "BarrTapr" ? 2 : p.ElemType == "BarrFlex" ? 3 : 1;
  if (pSect) {
    const std::string sectType = SectTypeOf(*pSect);
    if (p.iBarrType == 1 && (sectType == "Hvar" || sectType == "Rvar")) {
      std::cout << "ERROR, bar type " << p.ElemType << " not compatible with CS type " << sectType << ".\n";
      ErrorExit(ExitCode::TypeNotImpl);
    }
  }
  nDofsPerNode = nDimns == 2 ? 3 : 6;
  if (nDofsPerNode > ModlSize.nUnknsPerNode) {
    std::cout << "ERROR, 'nUnknsPerNode' in node set" << "is incompatible with this element group.\n";
    ErrorExit(ExitCode::TypeNotImpl);
  }
  const int32_t iStrs = AnlsParm.iStrsCalc;
  nRsltCmpns = nDofsPerNode + ((iStrs == 1 || iStrs == 3) ? 4 : 0);
  if (iStrs == 3 && nDimns == 3) {
    std::cout << "ERROR: stress calculation option (strsS_SigP) valid only for 2D.";
    ErrorExit(ExitCode::InputData);
  }
  iDstrSetOfLoad.assign(static_cast<std::size_t>(nLoads), -1);
  AllocWork(9);
  fRlsd.assign(static_cast<std::size_t>(nElemDofs), 0);
  RowWork.assign(static_cast<std::size_t>(nElemDofs), 0.0);
  Rslts.assign(static_cast<std::size_t>(nRsltCmpns),
               std::vector<double>(2 * static_cast<std::size_t>(nElems) * nLoads, 0.0));
}

void cBarrFramElas::ReadGrupData(cReader& rd)
{
  tBarrGrupParm& p = BarrGrupParm[iGrup];
  bool fErr = false;
  if (p.iSectGrup < 0 || p.iSectGrup >= ModlSize.nSectGrups || !pSect) {
    std::cout << "ERROR, cross-section group number " << p.iSectGrup + 1 << " outside range.\n";
    fErr = true;
  }
  // Release group 0 in the header means no release group.
  if (p.iRlseGrup != -1 && (p.iRlseGrup < 0 || p.iRlseGrup >= ModlSize.nRlseGrups || !pRlse)) {
    std::cout << "ERROR, release group number " << p.iRlseGrup + 1 << " outside range.\n";
    fErr = true;
  }
  if (fErr) ErrorExit(ExitCode::InputData);
  if (pRlse && RlseFlags(*pRlse) != nElemDofs) {
    std::cout << "ERROR, release group " << p.iRlseGrup + 1 << " has [" << RlseFlags(*pRlse)
              << "] codes per release, the element has " << nElemDofs << " DOFs.\n";
    ErrorExit(ExitCode::InputData);
  }
  p.fElasSupp = SectElasSupp(*pSect);

  for (;;) {
    const std::string tok = rd.Word("a sub-command of a bar group");
    const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
    if (cmnd == "CONN") {
      ReadConn(rd);
      CheckSectNumbers();
      const int32_t nRlses = pRlse ? RlseCount(*pRlse) : 0;
      bool fRlseErr = false;
      for (int32_t e = 0; e < nElems; ++e) {
        const int32_t r = RlseRow(e) + 1;
        if (r < 0 || r > nRlses) {
          std::cout << "ERROR: element " << e + 1 << " with release number [" << r << "] outside allowed range.\n";
          fRlseErr = true;
        }
      }
      if (fRlseErr) ErrorExit(ExitCode::InputData);
    } else if (cmnd == "DSTR") {
      // Only a ::DSTR without sets reaches this point (the analysis object
      // refuses distributed loads on frames).
      rd.Int("the number of distributed-load sets");
      rd.Int("the number of distributed-load records");
      if (AnlsParm.iVersFile >= 54) rd.Int("the LEVL axis number");
    } else if (cmnd == "END") {
      if (p.fDensLoad == 1) {
        std::cout << "ERROR: Density load not implemented for bars, use distributed load instead.\n";
        ErrorExit(ExitCode::InputData);
      }
      return;
    } else {
      std::cout << "ERROR: trying to read " << "':BARR::'";
      ErrorExit(ExitCode::InputData);
    }
  }
}

void cBarrFramElas::CalcBarrGeom()
{
  for (int32_t e = 0; e < nElems; ++e) {
    GatherCoor(e);
    double d[3] = {0.0, 0.0, 0.0};
    double s = 0.0;
    for (int32_t k = 0; k < nDimns; ++k) {
      d[k] = ElemCoor[nDimns + k] - ElemCoor[k];
      s += d[k] * d[k];
    }
    const double L = std::sqrt(s);
    if (!(L > TOL1)) {
      std::cerr << "ERROR: Bar length smaller than TOL1." << std::endl;
      ExitDirect(ExitCode::NotAvailable);
    }
    double x[3];
    for (int k = 0; k < 3; ++k) x[k] = d[k] / L;
    double y2[3], y3[3];
    if (nDimns == 2) {
      y2[0] = -x[1], y2[1] = x[0], y2[2] = 0.0;
      y3[0] = 0.0, y3[1] = 0.0, y3[2] = 1.0;
    } else {
      const int32_t iXZpl = SectPlane(e);
      if (iXZpl < 0) {
        const double sh = std::sqrt(x[0] * x[0] + x[1] * x[1]);
        if (sh > 1e-10) {
          y2[0] = -x[1] / sh, y2[1] = x[0] / sh, y2[2] = 0.0;
          y3[0] = -x[0] * x[2] / sh, y3[1] = -x[1] * x[2] / sh, y3[2] = sh;
        } else {
          const double sv = std::sqrt(x[0] * x[0] + x[2] * x[2]);
          y2[0] = -x[0] * x[1] / sv, y2[1] = sv, y2[2] = -x[1] * x[2] / sv;
          y3[0] = -x[2] / sv, y3[1] = 0.0, y3[2] = x[0] / sv;
        }
      } else {
        double V[3], theta;
        PlaneRow(iXZpl, V, theta);
        const double xV[3] = {x[1] * V[2] - x[2] * V[1], x[2] * V[0] - x[0] * V[2], x[0] * V[1] - x[1] * V[0]};
        if (std::fabs(xV[0]) + std::fabs(xV[1]) + std::fabs(xV[2]) < 1e-10) {
          std::cerr << "ERROR: Vector V aligned with bar axis [" << e << "].\n";
          ExitDirect(ExitCode::AxisAligned);
        }
        const double t = theta * 3.141592653589793 / 180.0;
        const double ct = std::cos(t), st = std::sin(t);
        const double xdV = x[0] * V[0] + x[1] * V[1] + x[2] * V[2];
        double Vr[3];
        for (int k = 0; k < 3; ++k) Vr[k] = V[k] * ct + xV[k] * st + x[k] * xdV * (1.0 - ct);
        double w[3] = {Vr[1] * x[2] - Vr[2] * x[1], Vr[2] * x[0] - Vr[0] * x[2], Vr[0] * x[1] - Vr[1] * x[0]};
        const double wn = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        for (int k = 0; k < 3; ++k) y2[k] = w[k] / wn;
        y3[0] = x[1] * y2[2] - x[2] * y2[1];
        y3[1] = x[2] * y2[0] - x[0] * y2[2];
        y3[2] = x[0] * y2[1] - x[1] * y2[0];
      }
    }
    double* R = &Dirc[static_cast<std::size_t>(e) * 9];
    for (int k = 0; k < 3; ++k) {
      R[3 * k + 0] = x[k];
      R[3 * k + 1] = y2[k];
      R[3 * k + 2] = y3[k];
    }
    Leng[e] = L;
  }
}

void cBarrFramElas::LocalStiff(int32_t e)
{
  const int32_t n = nElemDofs;
  std::fill(ElemMatx.begin(), ElemMatx.end(), 0.0);
  auto K = [&](int32_t i, int32_t j) -> double& { return ElemMatx[static_cast<std::size_t>(i) * n + j]; };
  const double* sp = StifRow(e);
  const double L = Leng[e];
  const double EA = sp[0];
  if (nDimns == 2) {
    const double Phi = SectShearDefr(*pSect) ? sp[1] / (L * L) : 0.0;
    const double a = sp[5] / ((1.0 + Phi) * L);
    K(0, 0) = K(3, 3) = EA / L;
    K(0, 3) = -EA / L;
    K(1, 1) = K(4, 4) = 12.0 * a / (L * L);
    K(1, 4) = -12.0 * a / (L * L);
    K(1, 2) = K(1, 5) = 6.0 * a / L;
    K(2, 4) = K(4, 5) = -6.0 * a / L;
    K(2, 2) = K(5, 5) = (4.0 + Phi) * a;
    K(2, 5) = (2.0 - Phi) * a;
    return;
  }
  const double Phib = sp[1] / (L * L);
  const double Phia = sp[2] / (L * L);
  const double b = sp[5] / ((1.0 + Phib) * L);
  const double a = sp[4] / ((1.0 + Phia) * L);
  const double GJ = sp[3];
  K(0, 0) = K(6, 6) = EA / L;
  K(0, 6) = -EA / L;
  K(3, 3) = K(9, 9) = GJ / L;
  K(3, 9) = -GJ / L;
  K(1, 1) = K(7, 7) = 12.0 * b / (L * L);
  K(1, 7) = -12.0 * b / (L * L);
  K(1, 5) = K(1, 11) = 6.0 * b / L;
  K(5, 7) = K(7, 11) = -6.0 * b / L;
  K(5, 5) = K(11, 11) = (4.0 + Phib) * b;
  K(5, 11) = (2.0 - Phib) * b;
  K(2, 2) = K(8, 8) = 12.0 * a / (L * L);
  K(2, 8) = -12.0 * a / (L * L);
  K(2, 4) = K(2, 10) = -6.0 * a / L;
  K(4, 8) = K(8, 10) = 6.0 * a / L;
  K(4, 4) = K(10, 10) = (4.0 + Phia) * a;
  K(4, 10) = (2.0 - Phia) * a;

  double y2Cv = 0.0, y3Cv = 0.0;
  if (!ShearCntr(e, y2Cv, y3Cv)) return;
  // DOFs refer to the shear-centre axis: v = v_S - y3Cv*theta_x and
  // w = w_S + y2Cv*theta_x at each node.
  FillLower();
  const std::vector<double> Kf = ElemMatx;
  auto F = [&](int32_t i, int32_t j) { return Kf[static_cast<std::size_t>(i) * n + j]; };
  auto set = [&](int32_t i, int32_t j, double v) { K(i, j) = v, K(j, i) = v; };
  for (int32_t A = 0; A < 12; A += 6)
    for (int32_t B = 0; B < 12; B += 6) {
      const int32_t va = A + 1, wa = A + 2, txa = A + 3, tya = A + 4, tza = A + 5;
      const int32_t vb = B + 1, wb = B + 2, txb = B + 3;
      set(va, txb, -y3Cv * F(va, vb));
      set(wa, txb, y2Cv * F(wa, wb));
      set(tya, txb, y2Cv * F(tya, wb));
      set(tza, txb, -y3Cv * F(tza, vb));
      if (A <= B)
        set(txa, txb, F(txa, txb) + y3Cv * y3Cv * F(va, vb) + y2Cv * y2Cv * F(wa, wb));
    }
}

void cBarrFramElas::FillLower()
{
  const int32_t n = nElemDofs;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      ElemMatx[static_cast<std::size_t>(i) * n + j] = ElemMatx[static_cast<std::size_t>(j) * n + i];
}

void cBarrFramElas::Condense(int32_t e, bool fLoads)
{
  const int32_t r0 = RlseRow(e);
  if (r0 < 0 || !pRlse) return;
  const uint8_t* code = RlseCodes(*pRlse, r0);
  const int32_t n = nElemDofs;
  auto U = [&](int32_t i, int32_t j) -> double& { return ElemMatx[static_cast<std::size_t>(i) * n + j]; };
  std::fill(fRlsd.begin(), fRlsd.end(), 0);
  for (int32_t i = 0; i < n; ++i) {
    if (code[i] != 1) continue;
    fRlsd[i] = 1;
    for (int32_t c = 0; c < n; ++c) RowWork[c] = c >= i ? U(i, c) : U(c, i);
    const double kii = RowWork[i];
    if (std::fabs(kii) < TolPivt) {
      std::cout << "ERROR: element has rigid body mode(s).";
      ErrorExit(ExitCode::NotAvailable);
    }
    for (int32_t r = 0; r < n; ++r) {
      if (fRlsd[r] || !(std::fabs(RowWork[r]) > TolPivt)) continue;
      const double kri = RowWork[r];
      for (int32_t c = r; c < n; ++c) {
        if (fRlsd[c])
          U(r, c) = 0.0;
        else
          U(r, c) -= kri * RowWork[c] / kii;
      }
      if (fLoads)
        for (int32_t l = 0; l < nLoads; ++l) {
          double* f = &ElemLoad[static_cast<std::size_t>(l) * n];
          f[r] -= kri * f[i] / kii;
        }
    }
    for (int32_t c = i; c < n; ++c) U(i, c) = 0.0;
    if (fLoads)
      for (int32_t l = 0; l < nLoads; ++l) ElemLoad[static_cast<std::size_t>(l) * n + i] = 0.0;
  }
}

void cBarrFramElas::RotateMatx(int32_t e)
{
  // K := T*K*T' with T = diag(R, R, ...), blocks of 3.
  const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
  const int32_t n = nElemDofs;
  double* K = ElemMatx.data();
  double w[3];
  for (int32_t i = 0; i < n; ++i)  // rows: K := K*T'
    for (int32_t b = 0; b < n; b += 3) {
      double* k = K + static_cast<std::size_t>(i) * n + b;
      for (int r = 0; r < 3; ++r) w[r] = R[3 * r] * k[0] + R[3 * r + 1] * k[1] + R[3 * r + 2] * k[2];
      k[0] = w[0], k[1] = w[1], k[2] = w[2];
    }
  for (int32_t j = 0; j < n; ++j)  // columns: K := T*K
    for (int32_t b = 0; b < n; b += 3) {
      double* k = K + static_cast<std::size_t>(b) * n + j;
      const double k0 = k[0], k1 = k[n], k2 = k[2 * n];
      for (int r = 0; r < 3; ++r) w[r] = R[3 * r] * k0 + R[3 * r + 1] * k1 + R[3 * r + 2] * k2;
      k[0] = w[0], k[n] = w[1], k[2 * n] = w[2];
    }
}

void cBarrFramElas::RotateVecs(int32_t e, double* v, int32_t nv, bool fToGlob) const
{
  const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
  const std::size_t len = static_cast<std::size_t>(nv) * nElemDofs;
  for (std::size_t b = 0; b < len; b += 3) {
    double* x = v + b;
    double w[3];
    for (int r = 0; r < 3; ++r)
      w[r] = fToGlob ? R[3 * r] * x[0] + R[3 * r + 1] * x[1] + R[3 * r + 2] * x[2]
                     : R[r] * x[0] + R[3 + r] * x[1] + R[6 + r] * x[2];
    x[0] = w[0], x[1] = w[1], x[2] = w[2];
  }
}

void cBarrFramElas::AssmElemMatr(int32_t nEquations, double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr)
{
  const int32_t n = nElemDofs;
  for (int32_t e = 0; e < nElems; ++e) {
    GatherEqId(e);
    LocalStiff(e);
    std::fill(ElemLoad.begin(), ElemLoad.end(), 0.0);
    Condense(e, false);
    FillLower();
    RotateMatx(e);
    AsmStiff(SkylMatx, DiagAddr, ElemMatx.data());
    if (!fPrscDisp[e]) continue;
    FillPrscDisp();
    for (int32_t i = 0; i < n; ++i) {
      double f = 0.0;
      for (int32_t j = 0; j < n; ++j) f += ElemMatx[static_cast<std::size_t>(i) * n + j] * PrscDisp[j];
      for (int32_t l = 0; l < nLoads; ++l) ElemLoad[static_cast<std::size_t>(l) * n + i] += f;
    }
    AsmLoads(LoadVecs, nEquations, ElemLoad.data());
  }
}

void cBarrFramElas::CalcIntrForc(int32_t, const double*)
{
  const int32_t n = nElemDofs;
  const int32_t nd = nDofsPerNode;
  const bool fReac = AnlsParm.fReac == 1;
  for (int32_t e = 0; e < nElems; ++e) {
    GatherDofIndx(e);
    GatherDisp(e);
    LocalStiff(e);
    RotateVecs(e, ElemDisp.data(), nLoads, false);
    std::fill(ElemLoad.begin(), ElemLoad.end(), 0.0);
    Condense(e, false);
    FillLower();
    for (int32_t l = 0; l < nLoads; ++l) {
      const double* d = &ElemDisp[static_cast<std::size_t>(l) * n];
      double* S = &ElemWork[static_cast<std::size_t>(l) * n];
      for (int32_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (int32_t j = 0; j < n; ++j) s += ElemMatx[static_cast<std::size_t>(i) * n + j] * d[j];
        S[i] = s - ElemLoad[static_cast<std::size_t>(l) * n + i];
      }
      for (int32_t c = 0; c < nd; ++c) {
        Rslts[c][RsltAt(e, l, 0)] = S[c];
        Rslts[c][RsltAt(e, l, 1)] = S[nd + c];
      }
    }
    double y2Cv = 0.0, y3Cv = 0.0;
    if (nDimns == 3 && ShearCntr(e, y2Cv, y3Cv))
      for (int32_t l = 0; l < nLoads; ++l)
        for (int32_t k = 0; k < 2; ++k) {
          const std::size_t at = RsltAt(e, l, k);
          Rslts[3][at] += y3Cv * Rslts[1][at] - y2Cv * Rslts[2][at];
        }
    if (!fReac) continue;
    RotateVecs(e, ElemWork.data(), nLoads, true);
    if (HasConstrEqs()) {
      std::cout << "\nERROR: Reactions not implemented for constraint eqns.";
      ErrorExit(ExitCode::NotAvailable);
    }
    AddReac(ElemWork.data());
  }
  fBarrRsltDone = 1;
}
