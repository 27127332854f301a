/*
 * Turns the internal forces along a frame element into displacements and rotations at given
 * stations. Between neighbouring stations the force polynomials are evaluated at Gauss points,
 * converted by Strains and added to running integrals that are stored per station. The end
 * displacements then fix the rigid-body part, so the integrals must reach the last station before
 * the first displacement can be written.
 */
#include "bars/FramAlong.h"

#include <array>
#include <cmath>

#include "bars/FramVarn.h"
#include "bars/IntrForc.h"

namespace {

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
    // Halfway along a bar with cI = dI = 1 this gives 1.5 * 1.5 * 1.5 = 3.375 times the inertia at
    // node I.
    Ih = (1.0 + tp.cI * t) * (1.0 + tp.cI * t) * (1.0 + tp.dI * t);
  }
  for (int k = 0; k < 6; ++k) eps[k] = 0.0;
  // A zero stiffness drops the force's share instead of dividing by zero; the temperature strain
  // stays.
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

void FramAlongElem(const tFramAlong& b, const std::vector<double>& xi, double* U, double* Th)
{
  const tIntrForc& S = *b.pForc;
  const int32_t nd = b.nDimns == 2 ? 3 : 6;
  const double L = b.L;
  const std::size_t nSt = xi.size();
  const auto forces = [&](double x, double* f) {
    for (int c = 0; c < nd; ++c) f[c] = c < S.nForc ? S.S[c](x / L) : 0.0;
  };

  // Running integrals of the six strains e: A = int e, B = int t*e, from 0
  // to each station; int_0^x (x - t) e(t) dt = x*A - B.
  std::vector<double> A(nSt * 6, 0.0), B(nSt * 6, 0.0);
  double sumA[6] = {}, sumB[6] = {};
  for (std::size_t k = 0; k < nSt; ++k) {
    const double x = xi[k] * L;
    if (k > 0) {
      const double x0 = xi[k - 1] * L, h = 0.5 * (x - x0);
      // The weights sum to 2 and h is half the gap, so h*GausW adds up to the gap. For L = 4 and
      // stations 0 and 0.5, h = 1 and the first point lies at t = 0.139.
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

  // The integrals at station n stand for the whole bar in the fits below, so xi must end at 1.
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
