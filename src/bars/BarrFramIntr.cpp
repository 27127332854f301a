// Internal forces along the bars of the frame group, as polynomials in
// t = x/L, from the end forces at node I and the loads along the bar.
//
// With the sections' internal forces F(t) (the force of the part beyond the
// cut on the part towards node I) and the loads p per unit length, the
// equilibrium of the piece from node I to the cut gives
//   N1 = -N_I - L int p_x,    V2 = -Vy_I - L int p_y,   V3 = -Vz_I - L int p_z,
//   M3 = -Mz_I + x Vy_I + L^2 int int p_y - L int m,
//   M2 = -My_I - x Vz_I - L^2 int int p_z,
//   M1 = -MT_I - L (y3Cv int p_y - y2Cv int p_z),
// the integrals taken over t from 0; m is the distributed moment of a
// foundation and (y2Cv, y3Cv) the shear centre of a 3D section whose torque
// is listed about the centroid.
#include <cstddef>
#include <vector>

#include "bars/BarrFramElas.h"
#include "bars/FramKern.h"
#include "nodes/NodeSet.h"

namespace {

tBarrPoly Line(double a, double b)
{
  tBarrPoly p;
  p.c[0] = a;
  p.c[1] = b;
  return p;
}

}  // namespace

void cBarrFramElas::LoclDisp(int32_t e, int32_t l, double* d) const
{
  // Only loading l is gathered and loaded, so that a writer going loading
  // by loading does work proportional to the loadings, not their square.
  const int32_t n = nElemDofs;
  Nodes.GetElemDispLoad(nDofsPerNode, nNodesPerElem, &Conn[2 * static_cast<std::size_t>(e)], d, 1, l);
  FramVectLocl(n, &Dirc[static_cast<std::size_t>(e) * 9], 1, d);
  const uint8_t* code = RlseCodes(e);
  if (!code) return;
  // The released end forces vanish: K_RR d_R = f_R - K_RU d_U, with the
  // element's matrix and loads before condensation, eliminated in the
  // order of the condensation (whose pivots were not zero).
  std::vector<double> K(static_cast<std::size_t>(n) * n), F(static_cast<std::size_t>(n));
  StifInto(e, true, K.data());
  LoadsInto(e, F.data(), l);
  const double* f = F.data();
  std::vector<int32_t> R;
  for (int32_t j = 0; j < n; ++j)
    if (code[j] == 1) R.push_back(j);
  const std::size_t m = R.size();
  std::vector<double> A(m * m), b(m);
  for (std::size_t i = 0; i < m; ++i) {
    b[i] = f[R[i]];
    for (int32_t j = 0; j < n; ++j)
      if (code[j] != 1) b[i] -= K[static_cast<std::size_t>(R[i]) * n + j] * d[j];
    for (std::size_t k = 0; k < m; ++k) A[i * m + k] = K[static_cast<std::size_t>(R[i]) * n + R[k]];
  }
  for (std::size_t k = 0; k < m; ++k)
    for (std::size_t i = k + 1; i < m; ++i) {
      const double r = A[i * m + k] / A[k * m + k];
      for (std::size_t c = k; c < m; ++c) A[i * m + c] -= r * A[k * m + c];
      b[i] -= r * b[k];
    }
  for (std::size_t k = m; k-- > 0;) {
    double s = b[k];
    for (std::size_t c = k + 1; c < m; ++c) s -= A[k * m + c] * b[c];
    b[k] = s / A[k * m + k];
  }
  for (std::size_t i = 0; i < m; ++i) d[R[i]] = b[i];
}

tIntrForc cBarrFramElas::IntrForc(int32_t e, int32_t l) const
{
  tIntrForc f;
  f.nForc = nDimns == 2 ? 3 : 6;
  const double L = Leng[e];
  const auto endI = [&](int32_t c) { return Rslts[c][RsltAt(e, l, 0)]; };
  tBarrPoly p[3];  // loads along x, y2, y3
  tBarrPoly m;     // distributed moment about y3
  const int32_t s = iDstrSetOfLoad[l];
  if (s >= 0)
    if (const tDstrElem* r = Sets[static_cast<std::size_t>(s)].Mech(e))
      for (int32_t k = 0; k < nDimns; ++k) {
        p[k].c[0] = r->p[k];
        if (iBarrType == 1) p[k].c[1] = r->dp[k];
      }
  if (fFndt && iBarrType == 1) {
    // The foundation's reaction on the element's displacement field, as in
    // its stiffness terms: k1 on the axial displacement at the offset e,
    // u - e*theta, k2 on the deflection v, k33 on the slope theta = v'.
    double d[6];
    LoclDisp(e, l, d);
    const double* SP = StifRow(e);
    const double k1 = SP[6], k2 = SP[7], k33 = SP[8], ec = SP[9];
    tBarrPoly v;
    v.c[0] = d[1];
    v.c[1] = L * d[2];
    v.c[2] = -3.0 * d[1] - 2.0 * L * d[2] + 3.0 * d[4] - L * d[5];
    v.c[3] = 2.0 * d[1] + L * d[2] - 2.0 * d[4] + L * d[5];
    const tBarrPoly th = (1.0 / L) * v.Deriv();
    const tBarrPoly ua = Line(d[0], d[3] - d[0]) + (-ec) * th;
    p[0] = p[0] + (-k1) * ua;
    p[1] = p[1] + (-k2) * v;
    m = (-k33) * th + (ec * k1) * ua;
  }
  const tBarrPoly Ix = p[0].Integral(), Iy = p[1].Integral();
  f.S[0] = Line(-endI(0), 0.0) + (-L) * Ix;
  f.S[1] = Line(-endI(1), 0.0) + (-L) * Iy;
  if (nDimns == 2) {
    f.S[2] = Line(-endI(2), L * endI(1)) + (L * L) * Iy.Integral() + (-L) * m.Integral();
    return f;
  }
  const tBarrPoly Iz = p[2].Integral();
  f.S[2] = Line(-endI(2), 0.0) + (-L) * Iz;
  f.S[3] = Line(-endI(3), 0.0);
  double yCv[2];
  if (ShearCntr(e, yCv)) f.S[3] = f.S[3] + (-L * yCv[1]) * Iy + (L * yCv[0]) * Iz;
  f.S[4] = Line(-endI(4), -L * endI(2)) + (-L * L) * Iz.Integral();
  f.S[5] = Line(-endI(5), L * endI(1)) + (L * L) * Iy.Integral();
  return f;
}
