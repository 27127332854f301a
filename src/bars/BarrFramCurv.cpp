// The deflected shape along the elements of the frame group (FramAlong.h),
// for result files.
#include "bars/BarrAlong.h"
#include "bars/BarrFramElas.h"
#include "bars/FramAlong.h"
#include "bars/FramKern.h"
#include "sections/SectGrup.h"

void cBarrFramElas::AlongElem(int32_t e, const std::vector<double>& extra, tBarrAlong& out) const
{
  const int32_t nd = nDofsPerNode, n = nElemDofs;
  const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
  const double* SP = StifRow(e);

  // What every loading shares: the section's stiffness and taper.
  tTaprBarr tapr;
  tFramAlong b;
  b.nDimns = nDimns;
  b.L = Leng[e];
  if (iBarrType == 2) {
    tapr = TaprIntg(e);
    b.EA = tapr.EA;
    b.EI3 = tapr.EI;
    b.pTapr = &tapr;
  } else if (iBarrType == 3) {
    b.EA = SP[0];
    b.EI3 = SP[1];
  } else {
    b.EA = SP[iStifEA1];
    b.EI2 = SP[iStifEI2];
    b.EI3 = SP[iStifEI3];
    b.GJ = SP[iStifGIT];
    const bool fShear = nDimns == 3 || pSect->Parm().fShearDefr != 0;
    if (fShear && b.EI3 != 0.0) b.Flex2 = SP[iStifSh2] / (12.0 * b.EI3);
    if (nDimns == 3 && b.EI2 != 0.0) b.Flex3 = SP[iStifSh3] / (12.0 * b.EI2);
  }

  // Stations: even segments, every loading's interior extremes of the
  // moments (where a shear force crosses zero) and of the shear forces,
  // and the extra ones.
  std::vector<tIntrForc> forc;
  out.Xi = extra;
  for (int k = 0; k <= nBarrAlongSegs; ++k) out.Xi.push_back(static_cast<double>(k) / nBarrAlongSegs);
  for (int32_t l = 0; l < nLoads; ++l) {
    forc.push_back(IntrForc(e, l));
    for (int32_t c = 1; c < (nDimns == 2 ? 2 : 3); ++c) {
      PolyRoots(forc.back().S[c], 0.0, 1.0, out.Xi);
      PolyRoots(forc.back().S[c].Deriv(), 0.0, 1.0, out.Xi);
    }
  }
  SortStations(out.Xi);

  const std::size_t nSt = out.Xi.size();
  out.Disp.assign(static_cast<std::size_t>(nLoads) * nSt * 3, 0.0);
  out.Rotn.assign(out.Disp.size(), 0.0);
  std::vector<double> d(static_cast<std::size_t>(n)), U(nSt * 3), Th(nSt * 3);
  for (int32_t l = 0; l < nLoads; ++l) {
    tFramAlong a = b;
    a.pForc = &forc[l];
    LoclDisp(e, l, d.data());
    a.dI = d.data();
    a.dJ = d.data() + nd;
    ThrmStrn(e, l, a);
    FramAlongElem(a, out.Xi, U.data(), Th.data());
    // Local to global: the columns of R are the local axes.
    for (std::size_t k = 0; k < nSt; ++k)
      for (int i = 0; i < 3; ++i) {
        double u = 0.0, th = 0.0;
        for (int j = 0; j < 3; ++j) {
          u += R[i * 3 + j] * U[k * 3 + j];
          th += R[i * 3 + j] * Th[k * 3 + j];
        }
        out.Disp[(l * nSt + k) * 3 + i] = u;
        out.Rotn[(l * nSt + k) * 3 + i] = th;
      }
  }
}

void cBarrFramElas::ThrmStrn(int32_t e, int32_t l, tFramAlong& a) const
{
  // Temperatures act on the prismatic bar only: as initial strains, those
  // that the fixed-end forces of FramLoadTemp hold back at node J.
  const int32_t iSet = iDstrSetOfLoad[l];
  if (iBarrType != 1 || iSet < 0) return;
  const tDstrTemp* t = Sets[static_cast<std::size_t>(iSet)].Temperature(e);
  if (!t) return;
  const int32_t nd = nDofsPerNode;
  double f[12] = {};
  FramLoadTemp(nDimns, ThrmData(e), *t, f);
  a.EpsT = a.EA != 0.0 ? f[nd] / a.EA : 0.0;
  a.KapzT = a.EI3 != 0.0 ? f[2 * nd - 1] / a.EI3 : 0.0;
  if (nDimns == 3) a.KapyT = a.EI2 != 0.0 ? f[10] / a.EI2 : 0.0;
}
