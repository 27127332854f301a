/*
 * Builds, reads and evaluates one group of bar cross sections. The constructor picks the property
 * and stress functions for the section type and lays out one shared table of values; ReadSect
 * fills the parameter rows and has CalcSect derive area properties and stiffness products from
 * each; the stress methods evaluate those rows for given forces. The group's record and the
 * analysis settings must be set before construction, the material group before reading.
 */
#include "sections/SectGrup.h"

#include <cmath>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "materials/MateBase.h"
#include "materials/MateGrup.h"

namespace {

struct tSectType {
  tSectProp Prop;
  int32_t nParams;  // input values before the support values
};
// The section type code is the index, so the rows must stay in the order of the codes.
constexpr tSectType SectTypes[nSectTypes] = {
    {BoxdSect, 5}, {TubeSect, 2}, {GenrSect, 10}, {FlexSect, 4}, {HshpSect, 6},
    {HvarSect, 5}, {RectSect, 2}, {RvarSect, 3},  {TshpSect, 4}, {TubeSect, 2},
};

[[noreturn]] void Stop(const char* text)
{
  std::cout << text;
  ErrorExit(ExitCode::InputData);
}

}  // namespace

cSectGrup::cSectGrup(int32_t iSectGrup, int32_t nDimns, cMateBase* pMate, cXZpl* pXZpl)
    : pMate(pMate), pXZpl(pXZpl), nDimns(nDimns), iSectGrup(iSectGrup)
{
  if (AnlsParm.iStrsCalc == 3 && nDimns != 2) Stop("ERROR: SigP (3) stress option applies only to 2D problems.");
  tSectGrupParm& r = SectGrupParm[iSectGrup];
  const int32_t iType = r.iSectType;
  if (iType < 0 || iType >= nSectTypes) {
    std::cout << "\nERROR: in ':SECT', section group [" << iSectGrup + 1 << "] has no section type.\n";
    ErrorExit(ExitCode::InputData);
  }

  nSects = r.nSects;
  SectProp = SectTypes[iType].Prop;
  nParams = SectTypes[iType].nParams;
  nAreaProps = iType == iSectBoxd ? 7 : 6;
  const std::string what = "the sections of section group " + std::to_string(iSectGrup + 1);
  if (iType != iSectGenr) AllocTabl(SectPnts, static_cast<uint64_t>(nSects), tSectPnts(), what);

  const int32_t iStrsCalc = AnlsParm.iStrsCalc;
  if (iType == iSectFlex && iStrsCalc != 0) Stop("ERROR: Stress computation not implemented.");
  if (iStrsCalc == 3) {
    StrsSigP = SectStrsSigPOfType(iType);
  } else if (iStrsCalc == 1 || iStrsCalc == 2) {
    if (nDimns == 3 && iType == iSectHvar) Stop("ERROR: 3D version of Hvar CS not implemented.");
    if (nDimns == 3 && iType == iSectRvar) Stop("ERROR: 3D version of Rvar CS not implemented.");
    StrsPnts = SectStrsPntsOfType(iType, nDimns);
    if (SectStrsCounts(iType, nDimns, r.nStrsPntsSig, r.nStrsPntsTau)) {
      // A normal-stress point gives one value, a shear point two: the normal and the shear stress
      // there. With 4 and 2 points that is 8 values, and StrsWork holds 12 numbers, two
      // coordinates for each of 6 points.
      r.nStrsVals = r.nStrsPntsSig + 2 * r.nStrsPntsTau;
      StrsWork.assign(static_cast<std::size_t>(2 * (r.nStrsPntsSig + r.nStrsPntsTau)), 0.0);
    }
  }
  // A generic section has no points to evaluate: no group computes stresses.
  if (iType == iSectGenr) AnlsParm.iStrsCalc = 0;

  nK = r.fElasSupp ? (nDimns == 2 ? 4 : 7) : 0;
  nParams += nK;

  // Per section: the parameters, the products (nAreaProps + nK) and the area properties. With 2
  // parameters of its own, 6 area properties and 2D support (nK = 4) that is 6 + 12 + 4 = 22
  // values.
  nSectVals = (static_cast<int64_t>(nParams) + 2 * nAreaProps + nK) * nSects;
  if (nSectVals <= 0) return;
  const uint64_t n = static_cast<uint64_t>(nSects);
  AllocTabl(iMate, n, 0, what);
  AllocTabl(iXZpl, n, -1, what);
  AllocTabl(iSect, n, 0, what);
  AllocTabl(SectVals, static_cast<uint64_t>(nSectVals), 0.0, what);
  AllocTabl<double*>(Param, n, nullptr, what);
  AllocTabl<double*>(StifProd, n, nullptr, what);
  AllocTabl<double*>(AreaProp, n, nullptr, what);
  // The row pointers cut SectVals into three blocks: all parameters, all products, all area
  // properties. SectVals must not be resized afterwards, or they dangle.
  double* p = SectVals.data();
  for (auto& row : Param) {
    row = p;
    p += nParams;
  }
  for (auto& row : StifProd) {
    row = p;
    p += nAreaProps + nK;
  }
  for (int32_t k = 0; k < nSects; ++k) {
    // The area properties of a generic section are its input, so the row points at the parameters.
    AreaProp[k] = iType == iSectGenr ? Param[k] : p;
    p += nAreaProps;
  }
}

void cSectGrup::ReadSect(cReader& rd)
{
  const tSectGrupParm& r = Parm();
  const int32_t nMates = MateGrup[r.iMateGrup].nMates;
  bool fError = false;
  for (int32_t k = 0; k < nSects; ++k) {
    int32_t s = rd.Int("a section number");
    if (s < 1 || s > ModlSize.nMaxmSectNumb) {
      std::cout << "ERROR: section number [" << s << "] outside range.\n";
      fError = true;
      s = nSects;
    } else if (static_cast<std::size_t>(s) <= fSectFree.size() && fSectFree[s - 1] == 0) {
      std::cout << "ERROR: repeated cross section number [" << s << "] in section list.\n";
      fError = true;
    }
    iSect[k] = s;
    // The substitute number may still lie outside the tables.
    if (s >= 1 && static_cast<std::size_t>(s) <= fSectFree.size()) {
      // A repeated number still gets its row k, and iSectPos then points at the later one.
      fSectFree[s - 1] = 0;
      iSectPos[s - 1] = k;
    }

    int32_t i = rd.Int("the material number of a section");
    int32_t p = rd.Int("the local xz plane number of a section");
    if (i < 1 || i > nMates) {
      std::cout << "ERROR: section [" << s << "] with material number [" << i << "] outside range.\n";
      fError = true;
      i = nMates;
    }
    if (p < 0 || p > ModlSize.nXZpls) {
      std::cout << "ERROR: section [" << s << "] with local xz plane number [" << p << "] outside range.\n";
      fError = true;
      p = ModlSize.nXZpls >= 1 ? 1 : 0;
    }
    iMate[k] = i - 1;
    // Plane number 0 is accepted and becomes -1, the value the table starts with.
    iXZpl[k] = p - 1;

    for (int32_t j = 0; j < nParams; ++j) Param[k][j] = rd.Real("a section parameter");
    CalcSect(k);
    if (!PropsFinite(k)) {
      std::cout << "ERROR: section [" << s << "] of section group " << iSectGrup + 1
                << " has properties that are not finite (dimensions or moduli too large).\n";
      fError = true;
    }
  }
  rd.Int("the closing 0 of a section group");
  ListAreaProps(std::cout, r, Rows());
  if (fError) ErrorExit(ExitCode::InputData);
}

tSectRows cSectGrup::Rows() const
{
  tSectRows s;
  s.iSectGrup = iSectGrup;
  s.nDimns = nDimns;
  s.nSects = nSects;
  s.nParams = nParams;
  s.iSect = iSect.data();
  s.iMate = iMate.data();
  s.iXZpl = iXZpl.data();
  s.Param = Param.data();
  s.AreaProp = AreaProp.data();
  s.StifProd = StifProd.data();
  s.SectPnts = SectPnts.empty() ? nullptr : SectPnts.data();
  return s;
}

// Checks the derived values, because finite input can still overflow to infinity when dimensions
// and moduli are multiplied.
bool cSectGrup::PropsFinite(int32_t k) const
{
  for (int32_t j = 0; j < nAreaProps; ++j)
    if (!std::isfinite(AreaProp[k][j])) return false;
  for (int32_t j = 0; j < nAreaProps + nK; ++j)
    if (!std::isfinite(StifProd[k][j])) return false;
  return true;
}

void cSectGrup::CalcSect(int32_t k)
{
  const tSectGrupParm& r = Parm();
  SectProp(r.fShearDefr, r.fElasSupp, nDimns, Param[k], AreaProp[k], SectPnts.empty() ? nullptr : &SectPnts[k]);

  // A material number that was out of range (and has no substitute) leaves
  // the products at 0; the run ends after the list anyway.
  const int32_t m = iMate[k];
  if (pMate == nullptr || m < 0 || m >= MateGrup[r.iMateGrup].nMates) return;
  const double E = pMate->GetE(m);
  const double* pa = Param[k];
  double* sp = StifProd[k];
  switch (r.iSectType) {
    case iSectHvar:
    case iSectRvar: {
      const int32_t n = r.iSectType == iSectHvar ? 5 : 3;
      // These two types take no area properties into the products: E is followed by the first 5 or
      // 3 input parameters.
      sp[0] = E;
      for (int32_t j = 0; j < n; ++j) sp[1 + j] = pa[j];
      break;
    }
    case iSectFlex:
      sp[0] = E * pa[0];
      sp[1] = E * pa[1];
      sp[2] = pa[2];
      sp[3] = pa[3];
      break;
    default: {
      const double nu = pMate->GetNu(m);
      const double G = E / (2.0 * (1.0 + nu));
      const double* ap = AreaProp[k];
      sp[0] = E * ap[iA1];
      // Equals 12 E I3 / (G B2); E cancels through G, and nu = 0.25 gives 30 I3 / B2. A B2 of
      // 1e-20 or less gives 0 instead of a division by zero.
      sp[1] = ap[iB2] > 1e-20 ? 24.0 * (1.0 + nu) * ap[iI3] / ap[iB2] : 0.0;
      sp[2] = ap[iB3] > 1e-20 ? 24.0 * (1.0 + nu) * ap[iI2] / ap[iB3] : 0.0;
      sp[3] = G * ap[iIT];
      sp[4] = E * ap[iI2];
      sp[5] = E * ap[iI3];
      // The support values are the last nK parameters: with nParams = 6 and nK = 4, pa[2] to pa[5]
      // go to sp[6] to sp[9].
      for (int32_t j = 0; j < nK; ++j) sp[6 + j] = pa[nParams - nK + j];
      break;
    }
  }
}

void cSectGrup::SectStrsSigP(int32_t k, int32_t iEnd, const double* F, double* Strs) const
{
  StrsSigP(iEnd, Param[k], AreaProp[k], F, Strs, Pnts(k));
}

// Uses the group's own work buffer, so calls on one group must not overlap in time; the overload
// with Work leaves the buffer to the caller.
void cSectGrup::SectStrsPnts(int32_t k, int32_t iEnd, const double* F, double* Strs)
{
  SectStrsPnts(k, iEnd, F, Strs, StrsWork.data());
}

void cSectGrup::SectStrsPnts(int32_t k, int32_t iEnd, const double* F, double* Strs, double* Work) const
{
  StrsPnts(iEnd, Param[k], AreaProp[k], F, Strs, Work, Pnts(k));
}

void cSectGrup::SectStrsExtr(const double* F, int32_t k, int32_t iEnd, double* Strs, double* y2, double* y3)
{
  SectStrsExtr(F, k, iEnd, Strs, y2, y3, StrsWork.data());
}

// Strs first takes all nSig + 2 nTau values, then returns four in front: the largest and smallest
// normal stress, the shear stress of largest magnitude with its sign, and the normal stress at
// that shear point. It needs room for both uses.
void cSectGrup::SectStrsExtr(const double* F, int32_t k, int32_t iEnd, double* Strs, double* y2, double* y3,
                             double* Work) const
{
  SectStrsPnts(k, iEnd, F, Strs, Work);
  const tSectGrupParm& r = Parm();
  const int32_t nSig = r.nStrsPntsSig, nTau = r.nStrsPntsTau;
  // Without normal-stress points the search covers the normal stresses at the shear points, which
  // then start at Strs[0].
  const int32_t n = nSig > 0 ? nSig : nTau;
  int32_t iMax = 0, iMin = 0;
  for (int32_t j = 1; j < n; ++j) {
    if (Strs[j] > Strs[iMax]) iMax = j;
    if (Strs[j] < Strs[iMin]) iMin = j;
  }
  int32_t iTau = 0;
  for (int32_t j = 1; j < nTau; ++j)
    if (std::abs(Strs[nSig + nTau + j]) > std::abs(Strs[nSig + nTau + iTau])) iTau = j;
  // Copied out first, because the results overwrite the front of Strs, where the searched values
  // lie.
  const double sMax = Strs[iMax], sMin = Strs[iMin];
  const double tau = Strs[nSig + nTau + iTau], sTau = Strs[nSig + iTau];
  Strs[0] = sMax;
  Strs[1] = sMin;
  Strs[2] = tau;
  Strs[3] = sTau;
  // Work holds the normal-stress points before the shear points: nSig = 4 and iTau = 1 give point
  // 5, at Work[10] and Work[11].
  const int32_t pts[3] = {iMax, iMin, nSig + iTau};
  for (int32_t j = 0; j < 3; ++j) {
    y2[j] = Work[2 * pts[j]];
    y3[j] = Work[2 * pts[j] + 1];
  }
}
