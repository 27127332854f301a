// Von Mises and principal stresses of the listed stress components of every
// medium: closed-form states (uniaxial, pure shear, hydrostatic, the plane
// and axisymmetric layouts) and the invariance under a rotation of axes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/AnlsParm.h"
#include "post/StrsInvr.h"

namespace {

struct tState {
  std::string Name;
  int32_t iMedm;
  std::vector<double> Listed;
  double Mises;
  double S[3];
};

}  // namespace

TEST(StrsInvr, ClosedFormStates)
{
  const double r3 = std::sqrt(3.0);
  const tState states[] = {
      {"uniaxial tension, plane stress", iMedmPlanStrs, {100, 0, 0}, 100, {100, 0, 0}},
      {"uniaxial compression, plane stress", iMedmPlanStrs, {0, -50, 0}, 50, {0, 0, -50}},
      {"pure shear, plane stress", iMedmPlanStrs, {0, 0, 40}, 40 * r3, {40, 0, -40}},
      {"plane strain with S33", iMedmPlanStrn, {30, 10, 0, 12}, std::sqrt(((30 - 10) * (30 - 10) + 4 + 18 * 18) / 2.0),
       {30, 12, 10}},
      {"axisymmetric, hoop stress third", iMedmAxisSymm, {0, 0, 5, 20}, std::sqrt(20 * 20 + 3 * 25.0), {20, 5, -5}},
      {"hydrostatic, solid", iMedmTridimns, {-7, -7, -7, 0, 0, 0}, 0, {-7, -7, -7}},
      {"shear in 2-3, solid", iMedmTridimns, {0, 0, 0, 0, 9, 0}, 9 * r3, {9, 0, -9}},
      {"shear in 3-1, solid", iMedmTridimns, {0, 0, 0, 0, 0, -2}, 2 * r3, {2, 0, -2}},
  };
  for (const tState& s : states) {
    SCOPED_TRACE(s.Name);
    double T[9], S[3];
    StrsTensor(s.iMedm, s.Listed.data(), T);
    PrincStrs(T, S);
    EXPECT_NEAR(VonMises(T), s.Mises, 1e-12 * (1 + s.Mises));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(S[k], s.S[k], 1e-12 * 100) << k;
  }
}

// A state given in rotated axes has the same principal stresses and von
// Mises stress, and its principal stresses sum to its trace.
TEST(StrsInvr, InvariantUnderRotation)
{
  const double D[3] = {120, -30, 45};  // principal stresses
  const double a = 0.7, b = -1.3;
  // R = Rz(a) * Rx(b), by rows.
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  const double R[9] = {ca, -sa * cb, sa * sb, sa, ca * cb, -ca * sb, 0, sb, cb};
  double T[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      T[i * 3 + j] = 0;
      for (int k = 0; k < 3; ++k) T[i * 3 + j] += R[i * 3 + k] * D[k] * R[j * 3 + k];
    }
  const double listed[6] = {T[0], T[4], T[8], T[1], T[5], T[2]};
  double T2[9], S[3];
  StrsTensor(iMedmTridimns, listed, T2);
  PrincStrs(T2, S);
  EXPECT_NEAR(S[0], 120, 1e-10);
  EXPECT_NEAR(S[1], 45, 1e-10);
  EXPECT_NEAR(S[2], -30, 1e-10);
  const double mises = std::sqrt(((120 - 45) * (120 - 45) + (45 + 30) * (45 + 30) + (120 + 30) * (120 + 30)) / 2.0);
  EXPECT_NEAR(VonMises(T2), mises, 1e-10);
}
