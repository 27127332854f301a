// Values along the elements of the frame group: internal forces and the
// deflected shape between the ends (FramAlong.h), for result files.
#include <algorithm>
#include <cmath>

#include "bars/BarrAlong.h"
#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "bars/FramAlong.h"
#include "bars/FramKern.h"
#include "sections/SectGrup.h"

void cBarrFramElas::AlongElem(int32_t e, tBarrAlong& out)
{
  const int32_t nd = nDofsPerNode, n = nElemDofs;
  const double L = Leng[e];
  const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
  const double* SP = StifRow(e);
  GatherDisp(e);
  std::vector<double> d = ElemDisp;
  FramVectLocl(n, R, nLoads, d.data());

  // What every loading shares: the section's stiffness and taper.
  tTaprBarr tapr;
  tFramAlong b;
  b.nDimns = nDimns;
  b.L = L;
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
    if (fFndt) b.Wink = SP + 6;
  }

  // Per loading: end forces, end displacements and the loads along it.
  std::vector<tFramAlong> loads(static_cast<std::size_t>(nLoads), b);
  std::vector<double> S(static_cast<std::size_t>(nLoads) * n);
  for (int32_t l = 0; l < nLoads; ++l) {
    tFramAlong& a = loads[l];
    double* s = &S[static_cast<std::size_t>(l) * n];
    for (int32_t c = 0; c < nd; ++c) {
      s[c] = Rslts[c][RsltAt(e, l, 0)];
      s[nd + c] = Rslts[c][RsltAt(e, l, 1)];
    }
    a.SI = s;
    a.SJ = s + nd;
    a.dI = &d[static_cast<std::size_t>(l) * n];
    a.dJ = a.dI + nd;
    const int32_t iSet = iDstrSetOfLoad[l];
    if (iSet < 0 || !fDstrLoad[e]) continue;
    const cDstrSet& set = Sets[iSet];
    if (const tDstrElem* m = set.Mech(e)) {
      // The variants take the intensities at node I as uniform loads.
      for (int32_t k = 0; k < nDimns; ++k) {
        a.p[k] = m->p[k];
        a.dp[k] = iBarrType == 1 ? m->dp[k] : 0.0;
      }
    }
    // Temperatures as initial strains: those that the fixed-end forces of
    // FramLoadTemp hold back at node J.
    const tDstrTemp* t = iBarrType == 1 ? set.Temperature(e) : nullptr;
    if (!t) continue;
    double f[12] = {};
    FramLoadTemp(nDimns, ThrmData(e), *t, f);
    a.EpsT = b.EA != 0.0 ? f[nd] / b.EA : 0.0;
    a.KapzT = b.EI3 != 0.0 ? f[2 * nd - 1] / b.EI3 : 0.0;
    if (nDimns == 3) a.KapyT = b.EI2 != 0.0 ? f[10] / b.EI2 : 0.0;
  }

  // Stations: even segments and every loading's interior extremes.
  out.Xi.clear();
  for (int k = 0; k <= nBarrAlongSegs; ++k) out.Xi.push_back(static_cast<double>(k) / nBarrAlongSegs);
  for (const tFramAlong& a : loads) FramExtremes(a, out.Xi);
  std::sort(out.Xi.begin(), out.Xi.end());
  out.Xi.erase(std::unique(out.Xi.begin(), out.Xi.end(), [](double x, double y) { return y - x < 1e-6; }),
               out.Xi.end());
  out.Xi.back() = 1.0;

  out.Cmpns = nDimns == 2 ? std::vector<std::string>{"N", "V", "M"}
                          : std::vector<std::string>{"N", "V2", "V3", "M1", "M2", "M3"};
  const std::size_t nSt = out.Xi.size();
  out.Disp.assign(static_cast<std::size_t>(nLoads) * nSt * 3, 0.0);
  out.Rotn.assign(out.Disp.size(), 0.0);
  out.Forc.assign(static_cast<std::size_t>(nLoads) * nSt * nd, 0.0);
  std::vector<double> U(nSt * 3), Th(nSt * 3);
  for (int32_t l = 0; l < nLoads; ++l) {
    FramAlongElem(loads[l], out.Xi, &out.Forc[static_cast<std::size_t>(l) * nSt * nd], U.data(), Th.data());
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
