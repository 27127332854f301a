// Dense kernels: inverse, products, the triple product and the block
// transformations, checked against hand results and by their properties.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nodes/DenseKernels.h"

namespace {

// Rotation by angle about the third axis, by rows: x' = T x gives the
// components of x in the rotated axes when T is the direction matrix.
std::vector<double> RotZ(double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  return {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0};
}

// A symmetric test matrix of order n with distinct entries.
std::vector<double> SymmTest(int n)
{
  std::vector<double> K(n * n);
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) K[i * n + j] = K[j * n + i] = 1.0 + i + 0.37 * j + (i == j ? 10.0 : 0.0);
  return K;
}

}  // namespace

TEST(DenseKernels, MatxInv3IdentityGeneralAndNearSingular)
{
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double inv[9] = {};
  double det = 0.0;
  MatxInv3(I, inv, det);
  EXPECT_EQ(det, 1.0);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(inv[k], I[k]);

  // A general matrix: A * Ainv = I, det by hand = 2*(3*4-1*0) - 1*(1*4-1*2) + 0 = 22.
  const double A[9] = {2, 1, 0, 1, 3, 1, 2, 0, 4};
  MatxInv3(A, inv, det);
  EXPECT_DOUBLE_EQ(det, 22.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += A[i * 3 + k] * inv[k * 3 + j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15);
    }

  // det = 1e-201 (diagonal matrix): only det is written.
  const double S[9] = {1e-201, 0, 0, 0, 1, 0, 0, 0, 1};
  double untouched[9];
  for (double& v : untouched) v = 7.5;
  MatxInv3(S, untouched, det);
  EXPECT_EQ(det, 1e-201);
  for (double v : untouched) EXPECT_EQ(v, 7.5);
}

TEST(DenseKernels, VectDotAndMatxMultAgainstHandProducts)
{
  const double a[3] = {1, 2, 3}, b[3] = {4, -5, 6};
  EXPECT_EQ(VectDot(a, b, 3), 12.0);
  EXPECT_EQ(VectDot(a, b, 0), 0.0);

  // Stored by columns: A (2x3) = [1 2 3; 4 5 6], B (3x2) = [7 8; 9 10; 11 12].
  // A*B = [58 64; 139 154].
  const double A[6] = {1, 4, 2, 5, 3, 6};
  const double B[6] = {7, 9, 11, 8, 10, 12};
  double C[4] = {-1, -1, -1, -1};
  MatxMult(A, B, C, 3, 2, 2);
  EXPECT_EQ(C[0], 58.0);
  EXPECT_EQ(C[1], 139.0);
  EXPECT_EQ(C[2], 64.0);
  EXPECT_EQ(C[3], 154.0);
}

TEST(DenseKernels, MatxAddBtDBSingleDofAndGeneral)
{
  // nB = 1: K += s * b^T D b. b = (1, 2), D = [3 1; 1 4]: b^T D b = 3 + 4 + 16 = 23.
  const double b[2] = {1, 2}, D[4] = {3, 1, 1, 4};
  double W[2];
  double K = 1.0;
  MatxAddBtDB(0.5, b, D, &K, W, 2, 1);
  EXPECT_EQ(K, 1.0 + 0.5 * 23.0);

  // Three DOFs, three strains: compare with an explicit triple product.
  const double B[9] = {1, 0, 2, -1, 3, 0, 0.5, 1, -2};
  const double Dm[9] = {4, 1, 0, 1, 3, 0.5, 0, 0.5, 2};
  std::vector<double> K3(9, 0.25), W3(9);
  MatxAddBtDB(2.0, B, Dm, K3.data(), W3.data(), 3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int m = 0; m < 3; ++m)
        for (int l = 0; l < 3; ++l) s += B[i * 3 + m] * Dm[m * 3 + l] * B[j * 3 + l];
      EXPECT_NEAR(K3[i * 3 + j], 0.25 + 2.0 * s, 1e-12) << i << "," << j;
    }
}

TEST(DenseKernels, MatxPremBlckMultipliesEveryBlock)
{
  const std::vector<double> T = RotZ(0.3);
  // Two 3x3 blocks.
  std::vector<double> M(18);
  for (int k = 0; k < 18; ++k) M[k] = 1.0 + k * 0.5;
  const std::vector<double> M0 = M;
  double work[3];
  MatxPremBlck(M.data(), T.data(), work, 3, 6);
  for (int b = 0; b < 2; ++b)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double s = 0.0;
        for (int k = 0; k < 3; ++k) s += T[i * 3 + k] * M0[b * 9 + k * 3 + j];
        EXPECT_NEAR(M[b * 9 + i * 3 + j], s, 1e-14);
      }
}

TEST(DenseKernels, VectTranTThenVectTranRestoresVectors)
{
  const std::vector<double> T = RotZ(0.7);
  // Two loadings of 6 values (two nodes of 3 DOFs).
  std::vector<double> V = {1, 2, 3, -4, 5, 6, 0.1, -0.2, 0.3, 7, 8, -9};
  const std::vector<double> V0 = V;
  double work[3];
  VectTranT(T.data(), V.data(), work, 3, 6, 2);
  // T^T x by hand for the first group.
  EXPECT_NEAR(V[0], T[0] * 1 + T[3] * 2 + T[6] * 3, 1e-15);
  EXPECT_NEAR(V[1], T[1] * 1 + T[4] * 2 + T[7] * 3, 1e-15);
  VectTran(T.data(), V.data(), work, 3, 6, 2);
  for (size_t k = 0; k < V.size(); ++k) EXPECT_NEAR(V[k], V0[k], 1e-14) << k;

  // Plane direction matrix of order 2, 90 degrees: T x = (x1, -x0).
  const double T2[4] = {0, 1, -1, 0};
  double v2[4] = {1, 2, 3, 4};
  double w2[2];
  VectTran(T2, v2, w2, 2, 4, 1);
  EXPECT_EQ(v2[0], 2.0);
  EXPECT_EQ(v2[1], -1.0);
  EXPECT_EQ(v2[2], 4.0);
  EXPECT_EQ(v2[3], -3.0);
}

TEST(DenseKernels, MatxTranSymmIdentityAndQuarterTurn)
{
  const int n = 6;
  const std::vector<double> K0 = SymmTest(n);
  double work[3];

  std::vector<double> K = K0;
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  MatxTranSymm(I, K.data(), work, 3, n);
  for (int k = 0; k < n * n; ++k) EXPECT_EQ(K[k], K0[k]);

  // 90 degrees about axis 3 (exact entries): T x = (x1, -x0, x2). The new
  // DOF 0 of a node is the old DOF 1, the new DOF 1 the old DOF 0 negated.
  const double T[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  K = K0;
  MatxTranSymm(T, K.data(), work, 3, n);
  auto map = [](int d, int& src) {
    const int node = d / 3, loc = d % 3;
    src = node * 3 + (loc == 0 ? 1 : loc == 1 ? 0 : 2);
    return loc == 1 ? -1.0 : 1.0;
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      int si, sj;
      const double sgn = map(i, si) * map(j, sj);
      EXPECT_EQ(K[i * n + j], sgn * K0[si * n + sj]) << i << "," << j;
      EXPECT_EQ(K[i * n + j], K[j * n + i]);
    }

  // A general rotation agrees with the full product Tb K Tb^T.
  const std::vector<double> R = RotZ(0.4);
  K = K0;
  MatxTranSymm(R.data(), K.data(), work, 3, n);
  std::vector<double> Tb(n * n, 0.0);
  for (int b = 0; b < 2; ++b)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Tb[(b * 3 + i) * n + b * 3 + j] = R[i * 3 + j];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int k = 0; k < n; ++k)
        for (int l = 0; l < n; ++l) s += Tb[i * n + k] * K0[k * n + l] * Tb[j * n + l];
      EXPECT_NEAR(K[i * n + j], s, 1e-12);
      EXPECT_EQ(K[i * n + j], K[j * n + i]);
    }
}
