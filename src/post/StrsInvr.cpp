/*
 * Expands a listed stress state into a full 3 x 3 tensor and derives scalar measures from it.
 * StrsTensor comes first, since VonMises and PrincStrs take its nine values by rows; those two do
 * not depend on each other.
 */
#include "post/StrsInvr.h"

#include <algorithm>
#include <cmath>

#include "base/AnlsParm.h"

void StrsTensor(int32_t iMedm, const double* s, double* T)
{
  for (int k = 0; k < 9; ++k) T[k] = 0.0;
  const auto set = [T](int i, int j, double v) { T[i * 3 + j] = T[j * 3 + i] = v; };
  if (iMedm == iMedmTridimns) {
    set(0, 0, s[0]);
    set(1, 1, s[1]);
    set(2, 2, s[2]);
    set(0, 1, s[3]);
    set(1, 2, s[4]);
    set(2, 0, s[5]);
    return;
  }
  set(0, 0, s[0]);
  set(1, 1, s[1]);
  set(0, 1, s[2]);
  // In plane stress there is no fourth component to read, and T33 keeps the zero set above.
  if (iMedm != iMedmPlanStrs) set(2, 2, s[3]);
}

double VonMises(const double* T)
{
  const double a = T[0] - T[4], b = T[4] - T[8], c = T[8] - T[0];
  // Each shear is read once, from the upper triangle, so T must be symmetric. A pure shear of 10
  // gives sqrt(3 * 100) = 17.32.
  const double q = T[1] * T[1] + T[5] * T[5] + T[2] * T[2];
  return std::sqrt(0.5 * (a * a + b * b + c * c) + 3.0 * q);
}

void PrincStrs(const double* T, double* S)
{
  // The trigonometric solution of the characteristic cubic of a symmetric
  // matrix: shifted by the mean stress and scaled by the deviator's size.
  const double q = T[1] * T[1] + T[5] * T[5] + T[2] * T[2];
  const double m = (T[0] + T[4] + T[8]) / 3.0;
  // Without shear the diagonal holds the eigenvalues. This branch also takes the state of three
  // equal stresses, for which p below would be a zero divisor.
  if (q == 0.0) {
    S[0] = T[0];
    S[1] = T[4];
    S[2] = T[8];
  } else {
    const double d0 = T[0] - m, d1 = T[4] - m, d2 = T[8] - m;
    const double p = std::sqrt((d0 * d0 + d1 * d1 + d2 * d2 + 2.0 * q) / 6.0);
    // det((T - m I)/p) / 2, kept inside [-1, 1] against rounding.
    const double b00 = d0 / p, b11 = d1 / p, b22 = d2 / p, b01 = T[1] / p, b12 = T[5] / p, b02 = T[2] / p;
    const double det = b00 * (b11 * b22 - b12 * b12) - b01 * (b01 * b22 - b12 * b02) + b02 * (b01 * b12 - b11 * b02);
    const double r = std::clamp(det / 2.0, -1.0, 1.0);
    const double phi = std::acos(r) / 3.0;
    const double pi = 3.141592653589793;
    // For a pure shear of 10, m = 0, p = 5.7735 and phi = 30 degrees, which gives 10, 0 and -10.
    S[0] = m + 2.0 * p * std::cos(phi);
    S[2] = m + 2.0 * p * std::cos(phi + 2.0 * pi / 3.0);
    // The eigenvalues add up to the trace 3m, which saves a third cosine.
    S[1] = 3.0 * m - S[0] - S[2];
  }
  // The branch without shear leaves the values in axis order, so the sort is needed there.
  std::sort(S, S + 3, [](double x, double y) { return x > y; });
}
