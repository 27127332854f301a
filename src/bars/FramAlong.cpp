#include "bars/FramAlong.h"

#include <array>
#include <cmath>

#include "bars/FramVarn.h"

namespace {

// A polynomial in x of degree below 10: c[0] + c[1]*x + ...
struct tPoly {
  std::array<double, 10> c{};

  double operator()(double x) const
  {
    double v = 0.0;
    for (int k = 9; k >= 0; --k) v = v * x + c[k];
    return v;
  }
  // The antiderivative that is 0 at x = 0 (the top term is dropped; the
  // polynomials here stay far below that degree).
  tPoly Intg() const
  {
    tPoly r;
    for (int k = 0; k < 9; ++k) r.c[k + 1] = c[k] / (k + 1);
    return r;
  }
  tPoly& Add(const tPoly& o, double s)
  {
    for (int k = 0; k < 10; ++k) c[k] += s * o.c[k];
    return *this;
  }
};

tPoly Linear(double a, double b)
{
  tPoly r;
  r.c[0] = a;
  r.c[1] = b;
  return r;
}

// The element's statics: load intensities and internal forces as
// polynomials in x.
struct tStatics {
  int32_t nd = 3;
  tPoly q[3];  // loads along x, y2, y3 per unit length
  tPoly m;     // distributed moment about y3 (2D foundation)
  tPoly F[6];  // internal forces, before the share left at node J
};

tStatics MakeStatics(const tFramAlong& b)
{
  tStatics s;
  const double L = b.L;
  s.nd = b.nDimns == 2 ? 3 : 6;
  for (int k = 0; k < b.nDimns; ++k) s.q[k] = Linear(b.p[k], b.dp[k] / L);
  if (b.Wink && b.nDimns == 2) {
    // The foundation on the element's cubic deflection and linear axial
    // displacement: k2 across, k33 on the slope, k1 along at the offset e.
    const double k1 = b.Wink[0], k2 = b.Wink[1], k33 = b.Wink[2], e = b.Wink[3];
    const double* dI = b.dI;
    const double* dJ = b.dJ;
    const double L2 = L * L, L3 = L2 * L;
    tPoly v;
    v.c[0] = dI[1];
    v.c[1] = dI[2];
    v.c[2] = (-3.0 * dI[1] + 3.0 * dJ[1]) / L2 + (-2.0 * dI[2] - dJ[2]) / L;
    v.c[3] = (2.0 * dI[1] - 2.0 * dJ[1]) / L3 + (dI[2] + dJ[2]) / L2;
    tPoly th;
    for (int k = 1; k < 10; ++k) th.c[k - 1] = k * v.c[k];
    tPoly ue = Linear(dI[0], (dJ[0] - dI[0]) / L);
    ue.Add(th, -e);
    s.q[0].Add(ue, -k1);
    s.q[1].Add(v, -k2);
    s.m.Add(th, -k33).Add(ue, e * k1);
  }
  const double* SI = b.SI;
  tPoly Q[3];
  for (int k = 0; k < 3; ++k) Q[k] = s.q[k].Intg();
  s.F[0] = Linear(-SI[0], 0.0).Add(Q[0], -1.0);
  if (b.nDimns == 2) {
    s.F[1] = Linear(-SI[1], 0.0).Add(Q[1], -1.0);
    s.F[2] = Linear(-SI[2], 0.0).Add(s.F[1].Intg(), -1.0).Add(s.m.Intg(), -1.0);
  } else {
    s.F[1] = Linear(-SI[1], 0.0).Add(Q[1], -1.0);
    s.F[2] = Linear(-SI[2], 0.0).Add(Q[2], -1.0);
    s.F[3] = Linear(-SI[3], 0.0);
    s.F[4] = Linear(-SI[4], 0.0).Add(s.F[2].Intg(), 1.0);
    s.F[5] = Linear(-SI[5], 0.0).Add(s.F[1].Intg(), -1.0);
  }
  return s;
}

// Zeros of f inside (0, L) where it changes sign, as fractions of L.
void SignChanges(const tPoly& f, double L, std::vector<double>& out)
{
  const int nSamp = 64;
  double a = 0.0, fa = f(0.0);
  for (int k = 1; k <= nSamp; ++k) {
    double bb = L * k / nSamp, fb = f(bb);
    if (fa != 0.0 && fb != 0.0 && (fa < 0.0) != (fb < 0.0)) {
      double lo = a, hi = bb, flo = fa;
      for (int it = 0; it < 100 && hi - lo > 1e-14 * L; ++it) {
        const double mid = 0.5 * (lo + hi), fm = f(mid);
        if (fm == 0.0) {
          lo = hi = mid;
          break;
        }
        if ((fm < 0.0) == (flo < 0.0)) lo = mid, flo = fm;
        else hi = mid;
      }
      out.push_back(0.5 * (lo + hi) / L);
    }
    a = bb;
    fa = fb;
  }
}

// Gauss-Legendre points and weights on (-1, 1), four of them: exact for
// the polynomial integrands of the prismatic bar.
constexpr double GausX[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
constexpr double GausW[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};

// Strains at x: axial, curvature d(thz)/dx, shear y2, curvature d(thy)/dx,
// shear y3, twist.
void Strains(const tFramAlong& b, const double* F, double x, double* eps)
{
  double Ah = 1.0, Ih = 1.0;
  if (b.pTapr) {
    const double t = x / b.L;
    const tTaprBarr& tp = *b.pTapr;
    Ah = 1.0 + tp.cA * t;
    Ih = (1.0 + tp.cI * t) * (1.0 + tp.cI * t) * (1.0 + tp.dI * t);
  }
  for (int k = 0; k < 6; ++k) eps[k] = 0.0;
  eps[0] = (b.EA != 0.0 ? F[0] / (b.EA * Ah) : 0.0) + b.EpsT;
  if (b.nDimns == 2) {
    eps[1] = (b.EI3 != 0.0 ? F[2] / (b.EI3 * Ih) : 0.0) + b.KapzT;
    eps[2] = F[1] * b.Flex2;
    return;
  }
  eps[1] = (b.EI3 != 0.0 ? F[5] / b.EI3 : 0.0) + b.KapzT;
  eps[2] = F[1] * b.Flex2;
  eps[3] = (b.EI2 != 0.0 ? F[4] / b.EI2 : 0.0) + b.KapyT;
  eps[4] = F[2] * b.Flex3;
  eps[5] = b.GJ != 0.0 ? F[3] / b.GJ : 0.0;
}

}  // namespace

void FramExtremes(const tFramAlong& b, std::vector<double>& out)
{
  const tStatics s = MakeStatics(b);
  SignChanges(s.F[1], b.L, out);
  SignChanges(s.q[1], b.L, out);
  if (b.nDimns == 3) {
    SignChanges(s.F[2], b.L, out);
    SignChanges(s.q[2], b.L, out);
  }
}

void FramAlongElem(const tFramAlong& b, const std::vector<double>& xi, double* F, double* U, double* Th)
{
  const tStatics s = MakeStatics(b);
  const int32_t nd = s.nd;
  const double L = b.L;
  const std::size_t nSt = xi.size();
  // The share left over at node J, spread linearly.
  double rest[6] = {};
  for (int c = 0; c < nd; ++c) rest[c] = b.SJ[c] - s.F[c](L);
  const auto forces = [&](double x, double* f) {
    for (int c = 0; c < nd; ++c) f[c] = s.F[c](x) + rest[c] * (x / L);
  };

  // Running integrals of the six strains e: A = int e, B = int t*e, from 0
  // to each station; int_0^x (x - t) e(t) dt = x*A - B.
  std::vector<double> A(nSt * 6, 0.0), B(nSt * 6, 0.0);
  double sumA[6] = {}, sumB[6] = {};
  for (std::size_t k = 0; k < nSt; ++k) {
    const double x = xi[k] * L;
    forces(x, &F[k * nd]);
    if (k > 0) {
      const double x0 = xi[k - 1] * L, h = 0.5 * (x - x0);
      for (int g = 0; g < 4; ++g) {
        const double t = x0 + h * (1.0 + GausX[g]);
        double f[6], e[6];
        forces(t, f);
        Strains(b, f, t, e);
        for (int c = 0; c < 6; ++c) {
          sumA[c] += h * GausW[g] * e[c];
          sumB[c] += h * GausW[g] * t * e[c];
        }
      }
    }
    for (int c = 0; c < 6; ++c) {
      A[k * 6 + c] = sumA[c];
      B[k * 6 + c] = sumB[c];
    }
  }
  const auto I1 = [&](std::size_t k, int c) { return A[k * 6 + c]; };
  const auto I2 = [&](std::size_t k, int c) { return xi[k] * L * A[k * 6 + c] - B[k * 6 + c]; };

  const std::size_t n = nSt - 1;
  const double* dI = b.dI;
  const double* dJ = b.dJ;
  if (b.nDimns == 2) {
    const double cu = (dJ[0] - dI[0] - I1(n, 0)) / L;
    const double a = (dJ[1] - dI[1] - I2(n, 1) - I1(n, 2)) / L;
    for (std::size_t k = 0; k < nSt; ++k) {
      const double x = xi[k] * L;
      U[k * 3 + 0] = dI[0] + I1(k, 0) + cu * x;
      U[k * 3 + 1] = dI[1] + a * x + I2(k, 1) + I1(k, 2);
      U[k * 3 + 2] = 0.0;
      Th[k * 3 + 0] = Th[k * 3 + 1] = 0.0;
      Th[k * 3 + 2] = a + I1(k, 1);
    }
    return;
  }
  // 3D: v' = thz + gy, w' = -thy + gz.
  const double cu = (dJ[0] - dI[0] - I1(n, 0)) / L;
  const double az = (dJ[1] - dI[1] - I2(n, 1) - I1(n, 2)) / L;
  const double ay = -(dJ[2] - dI[2] + I2(n, 3) - I1(n, 4)) / L;
  const double cx = (dJ[3] - dI[3] - I1(n, 5)) / L;
  for (std::size_t k = 0; k < nSt; ++k) {
    const double x = xi[k] * L;
    U[k * 3 + 0] = dI[0] + I1(k, 0) + cu * x;
    U[k * 3 + 1] = dI[1] + az * x + I2(k, 1) + I1(k, 2);
    U[k * 3 + 2] = dI[2] - ay * x - I2(k, 3) + I1(k, 4);
    Th[k * 3 + 0] = dI[3] + I1(k, 5) + cx * x;
    Th[k * 3 + 1] = ay + I1(k, 3);
    Th[k * 3 + 2] = az + I1(k, 1);
  }
}
