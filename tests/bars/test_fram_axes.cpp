// Local axes of frame bars: fixed cases, properties over random directions,
// the plane vector and its angle, and the rejected geometries.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bars/FramAxes.h"
#include "bars/FramTestUtil.h"

namespace {

// Column k of R (by rows).
void Col(const double* R, int k, double* v)
{
  // The local axes are the columns of R, so the global components of axis k lie at k, k + 3 and k
  // + 6.
  for (int i = 0; i < 3; ++i) v[i] = R[3 * i + k];
}

void ExpectVec(const double* v, double a, double b, double c, const char* what)
{
  EXPECT_NEAR(v[0], a, 1e-14) << what;
  EXPECT_NEAR(v[1], b, 1e-14) << what;
  EXPECT_NEAR(v[2], c, 1e-14) << what;
}

// R orthonormal with det +1 and first column along xJ - xI.
void ExpectProperRotation(const double* R, const double* xI, const double* xJ, double L)
{
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      // Scalar product of columns a and b: 1 for a column with itself, 0 for two different ones.
      double s = 0.0;
      for (int i = 0; i < 3; ++i) s += R[3 * i + a] * R[3 * i + b];
      EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-13);
    }
  // Orthonormal columns alone would also admit a reflection with det -1, that is, a left-handed
  // set of axes.
  const double det = R[0] * (R[4] * R[8] - R[5] * R[7]) - R[1] * (R[3] * R[8] - R[5] * R[6]) +
                     R[2] * (R[3] * R[7] - R[4] * R[6]);
  EXPECT_NEAR(det, 1.0, 1e-13);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(R[3 * i] * L, xJ[i] - xI[i], 1e-12);
}

}  // namespace

TEST(FramAxes, PlaneBarsTurnY2ByNinetyDegrees)
{
  const double xI[2] = {0.0, 0.0}, up[2] = {0.0, 3.0}, slant[2] = {3.0, 4.0};
  double L, R[9];
  ASSERT_EQ(FramLoclAxes(2, xI, up, nullptr, L, R), iAxesOk);
  EXPECT_DOUBLE_EQ(L, 3.0);
  // For a bar pointing up, x is (0, 1, 0) and y2 is (-1, 0, 0), read down the columns; y3 stays
  // normal to the plane.
  const double Rup[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R[k], Rup[k]) << k;

  ASSERT_EQ(FramLoclAxes(2, xI, slant, nullptr, L, R), iAxesOk);
  EXPECT_DOUBLE_EQ(L, 5.0);
  // The bar (3, 4) has length 5, hence cosine 0.6 and sine 0.8.
  const double Rsl[9] = {0.6, -0.8, 0, 0.8, 0.6, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], Rsl[k], 1e-15) << k;
}

TEST(FramAxes, PlaneRowIsIgnoredIn2D)
{
  // V holds a vector and an angle of 30 degrees, which would turn the axes of a space bar. The
  // results are compared exactly because in 2D the row must not enter the arithmetic at all.
  const double xI[2] = {1.0, 1.0}, xJ[2] = {2.0, 3.0}, V[4] = {1.0, 2.0, 0.0, 30.0};
  double L1, L2, R1[9], R2[9];
  ASSERT_EQ(FramLoclAxes(2, xI, xJ, nullptr, L1, R1), iAxesOk);
  ASSERT_EQ(FramLoclAxes(2, xI, xJ, V, L2, R2), iAxesOk);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R1[k], R2[k]);
}

TEST(FramAxes, SpaceBarsWithoutPlaneTable)
{
  // For bars that are not vertical, y2 is global 3 cross x. That product vanishes for a column,
  // where y2 is global 2 whether the bar points up or down; y3 = x cross y2 then changes sign,
  // from (-1, 0, 0) to (1, 0, 0).
  struct tCase {
    double xJ[3];
    double y2[3], y3[3];
  } cases[] = {
      {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // along global 1
      {{0, 2, 0}, {-1, 0, 0}, {0, 0, 1}},   // along global 2
      {{0, 0, 2}, {0, 1, 0}, {-1, 0, 0}},   // upward column
      {{0, 0, -2}, {0, 1, 0}, {1, 0, 0}},   // downward column
      {{-2, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // against global 1
  };
  const double xI[3] = {0, 0, 0};
  for (const tCase& c : cases) {
    double L, R[9], y2[3], y3[3];
    ASSERT_EQ(FramLoclAxes(3, xI, c.xJ, nullptr, L, R), iAxesOk);
    Col(R, 1, y2);
    Col(R, 2, y3);
    ExpectVec(y2, c.y2[0], c.y2[1], c.y2[2], "y2");
    ExpectVec(y3, c.y3[0], c.y3[1], c.y3[2], "y3");
    ExpectProperRotation(R, xI, c.xJ, L);
  }
}

TEST(FramAxes, RandomSpaceBarsHaveHorizontalY2AndUpwardY3)
{
  // The fixed seed keeps the bars the same from run to run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> U(-5.0, 5.0);
  for (int t = 0; t < 200; ++t) {
    const double xI[3] = {U(gen), U(gen), U(gen)}, xJ[3] = {U(gen), U(gen), U(gen)};
    double L, R[9];
    ASSERT_EQ(FramLoclAxes(3, xI, xJ, nullptr, L, R), iAxesOk);
    ExpectProperRotation(R, xI, xJ, L);
    EXPECT_NEAR(R[7], 0.0, 1e-15);  // y2 has no vertical component
    EXPECT_GE(R[8], 0.0);           // y3 points upward
  }
}

TEST(FramAxes, PlaneVectorAndAngle)
{
  const double xI[3] = {0, 0, 0}, xJ[3] = {4, 0, 0};
  double L, R0[9], R[9], y2[3], y3[3];
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, nullptr, L, R0), iAxesOk);

  // Without an angle, a vertical plane vector must reproduce the default axes of this horizontal
  // bar.
  const double Vz0[4] = {0, 0, 1, 0};
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, Vz0, L, R), iAxesOk);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], R0[k], 1e-15) << k;

  // +90 degrees about the bar axis: y2 -> old y3, y3 -> -old y2.
  const double Vz90[4] = {0, 0, 1, 90};
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, Vz90, L, R), iAxesOk);
  Col(R, 1, y2);
  Col(R, 2, y3);
  ExpectVec(y2, 0, 0, 1, "y2 at 90");
  ExpectVec(y3, 0, -1, 0, "y3 at 90");

  // Only the part of V normal to the bar counts; the local x-y3 plane holds it.
  const double Vslant[4] = {3, 0, 2, 0};
  // Taking away the part of (3, 0, 2) along the bar leaves (0, 0, 2), which has the direction of
  // Vz0, so the default axes come back.
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, Vslant, L, R), iAxesOk);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], R0[k], 1e-15) << k;

  // A column with V along global 1: y3 along +global 1, y2 = y3 x x.
  const double top[3] = {0, 0, 3}, Vx[4] = {1, 0, 0, 0};
  // With a plane vector a column no longer takes y2 from global 2: y3 follows V, and y2 = (1, 0,
  // 0) cross (0, 0, 1) = (0, -1, 0).
  ASSERT_EQ(FramLoclAxes(3, xI, top, Vx, L, R), iAxesOk);
  Col(R, 1, y2);
  Col(R, 2, y3);
  ExpectVec(y3, 1, 0, 0, "column y3");
  ExpectVec(y2, 0, -1, 0, "column y2");
}

TEST(FramAxes, AngleTurnsAxesByRightHandRule)
{
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> U(-3.0, 3.0);
  for (int t = 0; t < 50; ++t) {
    const double xI[3] = {U(gen), U(gen), U(gen)}, xJ[3] = {U(gen), U(gen), U(gen)};
    // Angles between -60 and 60 degrees, so turns in both senses occur.
    const double th = 20.0 * U(gen);
    double V0[4] = {U(gen), U(gen), U(gen), 0.0}, Vt[4] = {V0[0], V0[1], V0[2], th};
    double L, R0[9], Rt[9];
    ASSERT_EQ(FramLoclAxes(3, xI, xJ, V0, L, R0), iAxesOk);
    ASSERT_EQ(FramLoclAxes(3, xI, xJ, Vt, L, Rt), iAxesOk);
    ExpectProperRotation(Rt, xI, xJ, L);
    // In the unturned local frame the turned y2 is (0, cos th, sin th).
    const double r = th * 3.141592653589793 / 180.0;
    double c2 = 0.0, c3 = 0.0;
    for (int i = 0; i < 3; ++i) {
      c2 += Rt[3 * i + 1] * R0[3 * i + 1];
      c3 += Rt[3 * i + 1] * R0[3 * i + 2];
    }
    EXPECT_NEAR(c2, std::cos(r), 1e-12);
    // The cosine is the same for th and -th; only the sign of this sine term tells a right-hand
    // turn from a left-hand one.
    EXPECT_NEAR(c3, std::sin(r), 1e-12);
  }
}

// The plane vector is needed here: the default axes are tied to the global vertical and would not
// follow a general rotation Q.
TEST(FramAxes, RotatedModelGivesRotatedAxes)
{
  double Q[9];
  framtest::RandomRotation(3, Q);
  const double xI[3] = {0.3, -1.0, 2.0}, xJ[3] = {2.5, 1.5, -0.5};
  const double V[4] = {0.2, 1.0, 0.7, 35.0};
  double qI[3], qJ[3], qV[4];
  framtest::Rotate(Q, xI, qI);
  framtest::Rotate(Q, xJ, qJ);
  framtest::Rotate(Q, V, qV);
  // The fourth entry is an angle about the bar axis, not a vector component, so it is carried over
  // unchanged.
  qV[3] = V[3];
  double L, R[9], Lq, Rq[9];
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, V, L, R), iAxesOk);
  ASSERT_EQ(FramLoclAxes(3, qI, qJ, qV, Lq, Rq), iAxesOk);
  EXPECT_NEAR(Lq, L, 1e-13);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      // Entry (i, k) of Q * R. Multiplying from the left turns each column, that is, each local
      // axis, by Q.
      double s = 0.0;
      for (int m = 0; m < 3; ++m) s += Q[3 * i + m] * R[3 * m + k];
      EXPECT_NEAR(Rq[3 * i + k], s, 1e-13);
    }
}

TEST(FramAxes, ShortBarsAndAlignedPlaneVectorsAreRejected)
{
  // The two lengths bracket the limit: 1e-10 is still too short, 2e-10 is accepted.
  const double o[3] = {0, 0, 0}, tiny[3] = {1e-10, 0, 0}, small[3] = {2e-10, 0, 0};
  double L, R[9];
  EXPECT_EQ(FramLoclAxes(3, o, tiny, nullptr, L, R), iAxesShort);
  EXPECT_EQ(FramLoclAxes(2, o, tiny, nullptr, L, R), iAxesShort);
  EXPECT_EQ(FramLoclAxes(3, o, o, nullptr, L, R), iAxesShort);
  EXPECT_EQ(FramLoclAxes(3, o, small, nullptr, L, R), iAxesOk);
  EXPECT_EQ(FramLoclAxes(2, o, small, nullptr, L, R), iAxesOk);

  // "along" is -2 times the bar direction, so the opposite sense counts as aligned too, and its
  // angle of 45 degrees does not help. "off" differs by only 0.001 in one component, which is
  // enough to define the plane.
  const double xJ[3] = {1, 2, 2}, along[4] = {-2, -4, -4, 45}, off[4] = {1, 2, 2.001, 0};
  EXPECT_EQ(FramLoclAxes(3, o, xJ, along, L, R), iAxesAlgn);
  EXPECT_EQ(FramLoclAxes(3, o, xJ, off, L, R), iAxesOk);
  // The length is checked first.
  EXPECT_EQ(FramLoclAxes(3, o, o, along, L, R), iAxesShort);
}

TEST(FramAxesDeath, FailuresEndTheProcessAtOnce)
{
  // The "threadsafe" style runs the test binary anew for each death test instead of going on from
  // a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const double o[3] = {0, 0, 0}, tiny[3] = {0, 1e-11, 0}, xJ[3] = {0, 0, 5};
  const double along[4] = {0, 0, 1, 0};
  double L, R[9];
  // Exit statuses keep eight bits, so 1000 arrives as 232 and 1001 as 233. The anchors in the
  // pattern demand that the message is all that is written to stderr. The argument 4 shows up only
  // in the message about the aligned vector.
  EXPECT_EXIT(FramCalcAxes(3, o, tiny, nullptr, 4, L, R), testing::ExitedWithCode(1000 % 256),
              "^ERROR: Bar length smaller than TOL1\\.\n$");
  EXPECT_EXIT(FramCalcAxes(3, o, xJ, along, 4, L, R), testing::ExitedWithCode(1001 % 256),
              "^ERROR: Vector V aligned with bar axis \\[4\\]\\.\n$");
}
