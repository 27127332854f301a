/*
 * Turns forces spread along a prismatic bar, or temperature changes, into end forces and moments
 * and adds them to the caller's f, so loads accumulate. Forces are taken axis by axis, and each
 * temperature pair passes through one helper.
 */
#include "bars/FramLoad.h"

void FramLoadPrsm(int32_t nDimns, double L, const double* p, const double* dp, double* f)
{
  const int32_t o = nDimns == 2 ? 3 : 6;  // first DOF of node J
  const int32_t iRotZ = nDimns == 2 ? 2 : 5;
  const double L2 = L * L;
  for (int32_t k = 0; k < nDimns; ++k) {
    if (p[k] == 0.0 && dp[k] == 0.0) continue;
    if (k == 0) {
      f[0] += L * (p[0] / 2.0 + dp[0] / 6.0);
      f[o] += L * (p[0] / 2.0 + dp[0] / 3.0);
    } else if (k == 1) {
      // The ramp splits 3 to 7: p = 0, dp = 20, L = 1 gives 3 and 7, together its area 10.
      f[1] += L * (p[1] / 2.0 + 3.0 * dp[1] / 20.0);
      f[o + 1] += L * (p[1] / 2.0 + 7.0 * dp[1] / 20.0);
      f[iRotZ] += L2 * (p[1] / 12.0 + dp[1] / 30.0);
      f[o + iRotZ] -= L2 * (p[1] / 12.0 + dp[1] / 20.0);
    } else {
      f[2] += L * (p[2] / 2.0 + 3.0 * dp[2] / 20.0);
      f[o + 2] += L * (p[2] / 2.0 + 7.0 * dp[2] / 20.0);
      // Signs are opposite to those for y2, because a positive thy lowers w along the bar.
      f[4] -= L2 * (p[2] / 12.0 + dp[2] / 30.0);
      f[o + 4] += L2 * (p[2] / 12.0 + dp[2] / 20.0);
    }
  }
}

namespace {

// One temperature pair: depth h, centroid at c from the Ta fibre, bending
// stiffness EI acting on rotation DOF iRot of each node.
void TempPair(const tFramThrm& s, const double* T, double h, double c, double EI, int32_t iRot, int32_t o,
              double* f)
{
  const double Ta = T[0], Tb = T[1];
  double Tc = Ta;
  // Equal temperatures bypass both divisions by h, so a uniform change needs no depth.
  if (Ta != Tb) {
    const double M = EI * s.Alpha * (Tb - Ta) / h;
    f[iRot] -= M;
    f[o + iRot] += M;
    Tc = Ta + (Tb - Ta) * c / h;
  }
  const double N = s.EA * s.Alpha * (Tc - s.T0);
  f[0] -= N;
  f[o] += N;
}

}  // namespace

void FramLoadTemp(int32_t nDimns, const tFramThrm& s, const tFramTemp& t, double* f)
{
  if (nDimns == 2) {
    if (t.fY3) TempPair(s, t.Y3, s.hh, s.y3p, s.EI3, 2, 3, f);
    return;
  }
  if (t.fY3) TempPair(s, t.Y3, s.hh, s.y3p, -s.EI2, 4, 6, f);
  if (t.fY2) TempPair(s, t.Y2, s.bb, s.bb - s.y2r, s.EI3, 5, 6, f);
}
