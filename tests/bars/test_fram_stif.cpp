// Frame element stiffness by mechanics: fixed-end terms, cantilevers with
// and without shear deformation, torsion, symmetry, rigid-body modes of the
// global matrix, rotation of the element and of the whole model, the
// plane angle turning the bending stiffnesses, the shear-centre offset.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bars/FramKern.h"
#include "bars/FramTestUtil.h"

using framtest::Matx;

namespace {

// Stiffness products of a rectangular b x h section, E, nu; inertias as a
// space model stores them (I2 strong, I3 weak) unless fPlane (swapped).
// fShear: shear areas 5/6 of the area.
std::vector<double> RectStifProd(double b, double h, double E, double nu, bool fShear, bool fPlane)
{
  const double A = b * h, Is = b * h * h * h / 12.0, Iw = h * b * b * b / 12.0;
  const double I2 = fPlane ? Iw : Is, I3 = fPlane ? Is : Iw;
  const double As = fShear ? 5.0 / 6.0 * A : 0.0;
  const double G = E / (2.0 * (1.0 + nu));
  const double IT = 0.2 * b * h * h * h;  // any torsion constant will do here
  return {E * A,
          As > 1e-20 ? 24.0 * (1.0 + nu) * I3 / As : 0.0,
          As > 1e-20 ? 24.0 * (1.0 + nu) * I2 / As : 0.0,
          G * IT,
          E * I2,
          E * I3};
}

Matx Local(int32_t nDimns, double L, const std::vector<double>& sp, bool fShear = false,
           const double* pnts = nullptr)
{
  Matx K(FramElemDofs(nDimns) * FramElemDofs(nDimns), -7.0);
  FramStifLocl(nDimns, L, sp.data(), fShear, pnts, K.data());
  return K;
}

double Rel(double a, double b) { return std::fabs(a - b) / std::fmax(std::fabs(b), 1e-300); }

}  // namespace

TEST(FramStif, PlaneFixedEndTerms)
{
  const double L = 2.5, EA = 3.0e6, EI = 4.0e4;
  const std::vector<double> sp = {EA, 0.0, 0.0, 0.0, 0.0, EI};
  const Matx K = Local(2, L, sp);
  const double L2 = L * L, L3 = L2 * L;
  const double exp[6][6] = {
      {EA / L, 0, 0, -EA / L, 0, 0},
      {0, 12 * EI / L3, 6 * EI / L2, 0, -12 * EI / L3, 6 * EI / L2},
      {0, 6 * EI / L2, 4 * EI / L, 0, -6 * EI / L2, 2 * EI / L},
      {-EA / L, 0, 0, EA / L, 0, 0},
      {0, -12 * EI / L3, -6 * EI / L2, 0, 12 * EI / L3, -6 * EI / L2},
      {0, 6 * EI / L2, 2 * EI / L, 0, -6 * EI / L2, 4 * EI / L},
  };
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(K[i * 6 + j], exp[i][j], 1e-9 * EA) << i << "," << j;
  // Without the shear switch the shear factor is not used.
  const std::vector<double> sps = {EA, 0.7, 0.0, 0.0, 0.0, EI};
  EXPECT_EQ(Local(2, L, sps, false), K);
}

TEST(FramStif, SpaceFixedEndTermsAndTorsion)
{
  const double L = 3.0, EA = 2.0e6, GJ = 5.0e3, EI2 = 8.0e4, EI3 = 1.5e4;
  const std::vector<double> sp = {EA, 0.0, 0.0, GJ, EI2, EI3};
  const Matx K = Local(3, L, sp);
  const double L2 = L * L, L3 = L2 * L;
  auto k = [&](int i, int j) { return K[i * 12 + j]; };
  struct tTerm { int i, j; double v; } terms[] = {
      {0, 0, EA / L}, {0, 6, -EA / L}, {6, 6, EA / L},
      {3, 3, GJ / L}, {3, 9, -GJ / L}, {9, 9, GJ / L},
      {1, 1, 12 * EI3 / L3}, {1, 7, -12 * EI3 / L3}, {1, 5, 6 * EI3 / L2}, {1, 11, 6 * EI3 / L2},
      {5, 7, -6 * EI3 / L2}, {7, 11, -6 * EI3 / L2}, {5, 5, 4 * EI3 / L}, {5, 11, 2 * EI3 / L},
      {2, 2, 12 * EI2 / L3}, {2, 8, -12 * EI2 / L3}, {2, 4, -6 * EI2 / L2}, {2, 10, -6 * EI2 / L2},
      {4, 8, 6 * EI2 / L2}, {8, 10, 6 * EI2 / L2}, {4, 4, 4 * EI2 / L}, {4, 10, 2 * EI2 / L},
      {10, 10, 4 * EI2 / L}, {11, 11, 4 * EI3 / L}, {7, 7, 12 * EI3 / L3}, {8, 8, 12 * EI2 / L3},
  };
  Matx rest = K;
  for (const tTerm& t : terms) {
    EXPECT_NEAR(k(t.i, t.j), t.v, 1e-9 * EA) << t.i << "," << t.j;
    rest[t.i * 12 + t.j] = rest[t.j * 12 + t.i] = 0.0;
  }
  EXPECT_EQ(framtest::MaxAbs(rest), 0.0);  // nothing else is coupled
}

// Cantilever clamped at node I with forces at node J: tip displacements
// against beam theory, with and without shear deformation.
TEST(FramStif, CantileverTipByBeamTheory)
{
  const double b = 0.3, h = 0.6, E = 2.1e7, nu = 0.25, L = 2.0, P = 1.0e3;
  const double G = E / (2.0 * (1.0 + nu)), As = 5.0 / 6.0 * b * h;
  const double Istrong = b * h * h * h / 12.0, Iweak = h * b * b * b / 12.0;
  for (int shear = 0; shear < 2; ++shear) {
    const double sh = shear ? P * L / (G * As) : 0.0;
    // 2D: bending with the strong inertia (I3 of a plane model).
    {
      const Matx K = Local(2, L, RectStifProd(b, h, E, nu, shear, true), shear);
      const std::vector<double> u = framtest::SolveFree(K, 6, {3, 4, 5}, {0, 0, 0, 0, P, 0});
      EXPECT_LT(Rel(u[4], P * L * L * L / (3 * E * Istrong) + sh), 1e-12) << shear;
      EXPECT_LT(Rel(u[5], P * L * L / (2 * E * Istrong)), 1e-12) << shear;
      const std::vector<double> m = framtest::SolveFree(K, 6, {3, 4, 5}, {0, 0, 0, 0, 0, P});
      EXPECT_LT(Rel(m[5], P * L / (E * Istrong)), 1e-12) << shear;
      EXPECT_LT(Rel(m[4], P * L * L / (2 * E * Istrong)), 1e-12) << shear;
      const std::vector<double> n = framtest::SolveFree(K, 6, {3, 4, 5}, {0, 0, 0, P, 0, 0});
      EXPECT_LT(Rel(n[3], P * L / (E * b * h)), 1e-12);
    }
    // 3D: v bends about y3 with I3 (weak), w about y2 with I2 (strong).
    {
      const std::vector<double> sp = RectStifProd(b, h, E, nu, shear, false);
      const Matx K = Local(3, L, sp);
      const std::vector<int32_t> fr = {6, 7, 8, 9, 10, 11};
      std::vector<double> F(12, 0.0);
      F[7] = P;
      std::vector<double> u = framtest::SolveFree(K, 12, fr, F);
      EXPECT_LT(Rel(u[7], P * L * L * L / (3 * E * Iweak) + sh), 1e-12) << shear;
      EXPECT_LT(Rel(u[11], P * L * L / (2 * E * Iweak)), 1e-12) << shear;
      F[7] = 0.0;
      F[8] = P;
      u = framtest::SolveFree(K, 12, fr, F);
      EXPECT_LT(Rel(u[8], P * L * L * L / (3 * E * Istrong) + sh), 1e-12) << shear;
      EXPECT_LT(Rel(u[10], -P * L * L / (2 * E * Istrong)), 1e-12) << shear;  // w' = -thy
      F[8] = 0.0;
      F[9] = P;
      u = framtest::SolveFree(K, 12, fr, F);
      EXPECT_LT(Rel(u[9], P * L / sp[iStifGIT]), 1e-12);
    }
  }
}

TEST(FramStif, EveryMatrixIsSymmetric)
{
  const double pnts[2] = {0.04, -0.11};
  const std::vector<double> sp = RectStifProd(0.3, 0.6, 2e7, 0.3, true, false);
  for (const Matx& K : {Local(2, 1.7, RectStifProd(0.3, 0.6, 2e7, 0.3, true, true), true),
                        Local(3, 1.7, sp), Local(3, 1.7, sp, false, pnts)}) {
    const int32_t n = K.size() == 36 ? 6 : 12;
    EXPECT_EQ(framtest::MaxAsym(K, n), 0.0);
    Matx Kg = K;
    double R[9];
    framtest::RandomRotation(5, R);
    FramMatxGlob(n, R, Kg.data());
    EXPECT_EQ(framtest::MaxAsym(Kg, n), 0.0);
  }
}

// Global matrix of a bar in general position: rigid translations and
// rotations produce no end forces.
TEST(FramStif, GlobalMatrixHasRigidBodyModes)
{
  std::mt19937 gen(21);
  std::uniform_real_distribution<double> U(-2.0, 2.0);
  const std::vector<double> sp = RectStifProd(0.25, 0.4, 3e7, 0.2, true, false);
  const double pnts[2] = {0.05, 0.08};
  for (int t = 0; t < 20; ++t) {
    const double xI[3] = {U(gen), U(gen), U(gen)}, xJ[3] = {U(gen), U(gen), U(gen)};
    const double V[4] = {U(gen), U(gen), U(gen), 40.0 * U(gen)};
    double L, R[9];
    ASSERT_EQ(FramLoclAxes(3, xI, xJ, V, L, R), iAxesOk);
    Matx K = Local(3, L, sp, false, (t % 2) ? pnts : nullptr);
    FramMatxGlob(12, R, K.data());
    const double scale = framtest::MaxAbs(K) * 10.0;
    for (int m = 0; m < 6; ++m) {
      std::vector<double> d(12, 0.0);
      if (m < 3) {
        d[m] = d[6 + m] = 1.0;
      } else {
        const double w[3] = {m == 3 ? 1.0 : 0.0, m == 4 ? 1.0 : 0.0, m == 5 ? 1.0 : 0.0};
        const double* xs[2] = {xI, xJ};
        for (int e = 0; e < 2; ++e) {
          const double* x = xs[e];
          d[6 * e + 0] = w[1] * x[2] - w[2] * x[1];
          d[6 * e + 1] = w[2] * x[0] - w[0] * x[2];
          d[6 * e + 2] = w[0] * x[1] - w[1] * x[0];
          for (int k = 0; k < 3; ++k) d[6 * e + 3 + k] = w[k];
        }
      }
      for (double f : framtest::Apply(K, d, 12)) EXPECT_LT(std::fabs(f), 1e-13 * scale) << m;
    }
  }
  // 2D: two translations and the rotation about the origin.
  const double xI[2] = {0.4, -1.1}, xJ[2] = {2.9, 0.6};
  double L, R[9];
  ASSERT_EQ(FramLoclAxes(2, xI, xJ, nullptr, L, R), iAxesOk);
  Matx K = Local(2, L, RectStifProd(0.25, 0.4, 3e7, 0.2, true, true), true);
  FramMatxGlob(6, R, K.data());
  const double scale = framtest::MaxAbs(K) * 10.0;
  const std::vector<double> modes[3] = {{1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0},
                                        {-xI[1], xI[0], 1, -xJ[1], xJ[0], 1}};
  for (const std::vector<double>& d : modes)
    for (double f : framtest::Apply(K, d, 6)) EXPECT_LT(std::fabs(f), 1e-13 * scale);
}

TEST(FramStif, TransformationEqualsBlockProducts)
{
  double R[9];
  framtest::RandomRotation(9, R);
  for (int32_t nDimns : {2, 3}) {
    const int32_t n = FramElemDofs(nDimns);
    const Matx K = Local(nDimns, 1.3, RectStifProd(0.2, 0.5, 1e7, 0.3, nDimns == 2, nDimns == 2),
                         nDimns == 2);
    const Matx T = framtest::BlockDiag(R, n);
    const Matx expect = framtest::Mult(framtest::Mult(T, K, n), framtest::Transp(T, n), n);
    Matx Kg = K;
    FramMatxGlob(n, R, Kg.data());
    const double scale = framtest::MaxAbs(K);
    for (int32_t k = 0; k < n * n; ++k) EXPECT_NEAR(Kg[k], expect[k], 1e-14 * scale) << k;

    // Vectors: T*v for every loading, and T^T undoes it.
    std::vector<double> V(2 * n);
    for (int32_t k = 0; k < 2 * n; ++k) V[k] = std::sin(1.0 + k);
    std::vector<double> W = V;
    FramVectGlob(n, R, 2, W.data());
    for (int l = 0; l < 2; ++l) {
      const std::vector<double> v(V.begin() + l * n, V.begin() + (l + 1) * n);
      const std::vector<double> tv = framtest::Apply(T, v, n);
      for (int32_t k = 0; k < n; ++k) EXPECT_NEAR(W[l * n + k], tv[k], 1e-14);
    }
    FramVectLocl(n, R, 2, W.data());
    for (int32_t k = 0; k < 2 * n; ++k) EXPECT_NEAR(W[k], V[k], 1e-14);
  }
}

// The whole bar turned by Q (ends and plane vector) has the turned matrix.
TEST(FramStif, RotatedModelGivesRotatedMatrix)
{
  double Q[9];
  framtest::RandomRotation(17, Q);
  const double xI[3] = {1.0, 0.5, -0.2}, xJ[3] = {-0.5, 2.0, 1.4}, V[4] = {0.3, -0.2, 1.0, 25.0};
  double qI[3], qJ[3], qV[4];
  framtest::Rotate(Q, xI, qI);
  framtest::Rotate(Q, xJ, qJ);
  framtest::Rotate(Q, V, qV);
  qV[3] = V[3];
  const std::vector<double> sp = RectStifProd(0.2, 0.5, 1e7, 0.3, false, false);
  const double pnts[2] = {0.03, -0.07};
  double L, R[9], Lq, Rq[9];
  ASSERT_EQ(FramLoclAxes(3, xI, xJ, V, L, R), iAxesOk);
  ASSERT_EQ(FramLoclAxes(3, qI, qJ, qV, Lq, Rq), iAxesOk);
  Matx K = Local(3, L, sp, false, pnts), Kq = Local(3, Lq, sp, false, pnts);
  FramMatxGlob(12, R, K.data());
  FramMatxGlob(12, Rq, Kq.data());
  const Matx T = framtest::BlockDiag(Q, 12);
  const Matx expect = framtest::Mult(framtest::Mult(T, K, 12), framtest::Transp(T, 12), 12);
  const double scale = framtest::MaxAbs(K);
  for (int32_t k = 0; k < 144; ++k) EXPECT_NEAR(Kq[k], expect[k], 1e-12 * scale) << k;
}

// A rectangle 0.2 wide and 0.5 high on a bar along global 1: with the plane
// vector up and no angle the height is vertical; turned by 90 degrees the
// two bending stiffnesses change places in global directions.
TEST(FramStif, PlaneAngleSwapsBendingStiffnesses)
{
  const double b = 0.2, h = 0.5, E = 1e7, L = 2.0;
  const std::vector<double> sp = RectStifProd(b, h, E, 0.3, false, false);
  const double EIstrong = E * b * h * h * h / 12.0, EIweak = E * h * b * b * b / 12.0;
  const double xI[3] = {0, 0, 0}, xJ[3] = {L, 0, 0};
  struct tCase { double th, kyy, kzz; } cases[] = {
      {0.0, 12 * EIweak / (L * L * L), 12 * EIstrong / (L * L * L)},
      {90.0, 12 * EIstrong / (L * L * L), 12 * EIweak / (L * L * L)},
      {180.0, 12 * EIweak / (L * L * L), 12 * EIstrong / (L * L * L)},
  };
  for (const tCase& c : cases) {
    const double V[4] = {0, 0, 1, c.th};
    double Lb, R[9];
    ASSERT_EQ(FramLoclAxes(3, xI, xJ, V, Lb, R), iAxesOk);
    Matx K = Local(3, Lb, sp);
    FramMatxGlob(12, R, K.data());
    EXPECT_LT(Rel(K[7 * 12 + 7], c.kyy), 1e-12) << c.th;
    EXPECT_LT(Rel(K[8 * 12 + 8], c.kzz), 1e-12) << c.th;
    EXPECT_LT(std::fabs(K[7 * 12 + 8]), 1e-9 * c.kzz) << c.th;
  }
}

// DOFs on the shear-centre axis: the matrix is T^T*K*T with the nodal map
// v = v_S - y3Cv*thx, w = w_S + y2Cv*thx, and the torque correction of the
// end forces turns shear-centre forces into those of the centroidal axis.
TEST(FramStif, ShearCentreOffset)
{
  const double y2Cv = 0.035, y3Cv = -0.12, L = 2.2;
  const double pnts[2] = {y2Cv, y3Cv};
  const std::vector<double> sp = RectStifProd(0.3, 0.6, 2e7, 0.3, false, false);
  const Matx K0 = Local(3, L, sp);
  Matx T(144, 0.0);
  for (int k = 0; k < 12; ++k) T[k * 12 + k] = 1.0;
  for (int e = 0; e < 2; ++e) {
    T[(6 * e + 1) * 12 + 6 * e + 3] = -y3Cv;
    T[(6 * e + 2) * 12 + 6 * e + 3] = y2Cv;
  }
  const Matx expect = framtest::Mult(framtest::Mult(framtest::Transp(T, 12), K0, 12), T, 12);
  const Matx Ks = Local(3, L, sp, false, pnts);
  const double scale = framtest::MaxAbs(K0);
  for (int k = 0; k < 144; ++k) EXPECT_NEAR(Ks[k], expect[k], 1e-15 * scale) << k;

  // No offset without the pair, nor in 2D.
  EXPECT_EQ(Local(3, L, sp, false, nullptr), K0);
  const std::vector<double> sp2 = RectStifProd(0.3, 0.6, 2e7, 0.3, false, true);
  EXPECT_EQ(Local(2, L, sp2, false, pnts), Local(2, L, sp2, false, nullptr));

  // End forces of the offset element, corrected, equal centroidal forces.
  std::vector<double> ds(24);
  for (int k = 0; k < 24; ++k) ds[k] = 1e-3 * std::cos(0.7 * k);
  std::vector<double> S(24);
  FramEndForc(12, Ks.data(), ds.data(), nullptr, 2, S.data());
  FramShearCntrTorq(pnts, 2, S.data());
  for (int l = 0; l < 2; ++l) {
    const std::vector<double> d(ds.begin() + 12 * l, ds.begin() + 12 * (l + 1));
    const std::vector<double> Sc = framtest::Apply(K0, framtest::Apply(T, d, 12), 12);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(S[12 * l + k], Sc[k], 1e-12 * scale) << l << "," << k;
  }
  // Without an offset the forces stay as they are.
  std::vector<double> S2 = S;
  FramShearCntrTorq(nullptr, 2, S2.data());
  EXPECT_EQ(S2, S);
}
