// Element matrices and load vectors into the skyline system: the assembled
// matrix equals T^T * ke * T built densely, T mapping element DOFs to
// equations through the DOF codes and the constraint equations.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "nodes/Assemble.h"
#include "solver/AssmTarg.h"
#include "nodes/ConstrEqs.h"
#include "nodes/NodeSet.h"

namespace {

using tDense = std::vector<std::vector<double>>;

// Full-height columns: entry (r, c) at c(c-1)/2 + (c - r).
std::vector<int32_t> FullProfile(int32_t nEq)
{
  std::vector<int32_t> d(nEq + 1);
  for (int32_t c = 1; c <= nEq + 1; ++c) d[c - 1] = c * (c - 1) / 2;
  return d;
}

tDense Expand(const std::vector<double>& K, const std::vector<int32_t>& DiagAddr, int32_t nEq)
{
  tDense D(nEq, std::vector<double>(nEq, 0.0));
  for (int32_t c = 1; c <= nEq; ++c)
    for (int32_t a = DiagAddr[c - 1]; a < DiagAddr[c]; ++a) {
      const int32_t r = c - (a - DiagAddr[c - 1]);
      D[r - 1][c - 1] = D[c - 1][r - 1] = K[a];
    }
  return D;
}

std::vector<double> RandomSymm(int32_t n, std::mt19937& gen)
{
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  std::vector<double> ke(n * n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i; j < n; ++j) ke[i * n + j] = ke[j * n + i] = u(gen);
  return ke;
}

struct tElem {
  std::vector<int32_t> LM, IDs;
  tDense T;  // n x nEq
};

// T from the codes: free DOF 1 at its equation, slave beta at each master.
tDense BuildT(const std::vector<int32_t>& LM, const std::vector<int32_t>& IDs, const cConstrEqs* ce, int32_t nEq)
{
  tDense T(LM.size(), std::vector<double>(nEq, 0.0));
  for (std::size_t i = 0; i < LM.size(); ++i) {
    if (LM[i] >= 1) T[i][LM[i] - 1] += 1.0;
    else if (IDs[i] == iDofSlav) {
      const int32_t c = -LM[i] - 1;
      for (int32_t t = 0; t < ce->nBetas(c); ++t) T[i][ce->iMastEqn(c)[t] - 1] += ce->Beta(c)[t];
    }
  }
  return T;
}

tDense TtKT(const tDense& T, const std::vector<double>& ke)
{
  const std::size_t n = T.size(), m = T[0].size();
  tDense R(m, std::vector<double>(m, 0.0));
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b)
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) R[a][b] += T[i][a] * ke[i * n + j] * T[j][b];
  return R;
}

void ExpectNear(const tDense& A, const tDense& B)
{
  for (std::size_t r = 0; r < A.size(); ++r)
    for (std::size_t c = 0; c < A.size(); ++c) EXPECT_NEAR(A[r][c], B[r][c], 1e-12) << r << "," << c;
}

// Two equations of constraints on four equations:
//   c0: slave = 0.5 u2 - 1.5 u3,  c1: slave = 2 u1 + 0.25 u4.
cConstrEqs TwoEquations()
{
  cConstrEqs ce(2, 3);
  ce.nBetas(0) = 2;
  ce.iMastEqn(0)[0] = 2, ce.Beta(0)[0] = 0.5;
  ce.iMastEqn(0)[1] = 3, ce.Beta(0)[1] = -1.5;
  ce.nBetas(1) = 2;
  ce.iMastEqn(1)[0] = 1, ce.Beta(1)[0] = 2.0;
  ce.iMastEqn(1)[1] = 4, ce.Beta(1)[1] = 0.25;
  return ce;
}

}  // namespace

TEST(Assemble, ElementStiffnessIntoAPartialProfile)
{
  // Columns of heights 1, 2, 2: (1,3) lies outside the profile.
  const std::vector<int32_t> DiagAddr = {0, 1, 3, 5};
  std::vector<double> K(5, 0.0);
  const std::vector<double> ka = {4, 1, 2, 1, 9, 7, 2, 7, 5};  // DOFs: eq 2, restrained, eq 3
  const std::vector<int32_t> LMa = {2, 0, 3};
  const std::vector<double> kb = {3, -1, -1, 6};  // eq 1, eq 2
  const std::vector<int32_t> LMb = {1, 2};
  cSkylTarg T(K.data(), DiagAddr.data(), 3, nullptr);
  AssembleElemStiff(T, ka.data(), LMa.data(), 3);
  AssembleElemStiff(T, kb.data(), LMb.data(), 2);
  const tDense D = Expand(K, DiagAddr, 3);
  const tDense E = {{3, -1, 0}, {-1, 4 + 6, 2}, {0, 2, 5}};
  ExpectNear(D, E);
}

TEST(Assemble, ConstrainedStiffnessEqualsTransformedElementMatrix)
{
  const cConstrEqs ce = TwoEquations();
  // Cases: mixed codes with a slave whose master is another DOF of the
  // element (eq 3), a slave diagonal (halving), two free DOFs on one
  // equation (doubling), two slaves of different equations.
  const std::vector<tElem> cases = {
      {{1, 3, 0, -1, -1, -2}, {0, 0, 1, 4, -2, -2}, {}},
      {{-1, 2}, {-2, 0}, {}},
      {{2, 2, 1}, {0, 0, 0}, {}},
      {{-2, -1, 4, 2}, {-2, -2, 0, 0}, {}},
  };
  std::mt19937 gen(7);
  for (const tElem& e : cases) {
    const int32_t n = static_cast<int32_t>(e.LM.size());
    for (int rep = 0; rep < 5; ++rep) {
      const std::vector<double> ke = RandomSymm(n, gen);
      const std::vector<int32_t> DiagAddr = FullProfile(4);
      std::vector<double> K(DiagAddr[4], 0.0);
      cSkylTarg T(K.data(), DiagAddr.data(), 4, nullptr);
      AssembleElemStiffCnst(T, ke.data(), e.LM.data(), e.IDs.data(), &ce, n);
      ExpectNear(Expand(K, DiagAddr, 4), TtKT(BuildT(e.LM, e.IDs, &ce, 4), ke));
    }
  }
}

TEST(Assemble, WithoutSlavesBothAssemblersAgree)
{
  std::mt19937 gen(3);
  const std::vector<int32_t> LM = {3, 0, 1, -1, 4, 2};
  const std::vector<int32_t> IDs = {0, 1, 0, 4, 0, 0};
  const std::vector<double> ke = RandomSymm(6, gen);
  const std::vector<int32_t> DiagAddr = FullProfile(4);
  std::vector<double> K1(DiagAddr[4], 0.0), K2(DiagAddr[4], 0.0);
  cSkylTarg T1(K1.data(), DiagAddr.data(), 4, nullptr), T2(K2.data(), DiagAddr.data(), 4, nullptr);
  AssembleElemStiff(T1, ke.data(), LM.data(), 6);
  AssembleElemStiffCnst(T2, ke.data(), LM.data(), IDs.data(), nullptr, 6);
  EXPECT_EQ(K1, K2);
}

TEST(Assemble, LoadVectorsPerLoadingEqualTransposedTransform)
{
  const cConstrEqs ce = TwoEquations();
  const std::vector<int32_t> LM = {1, 3, 0, -1, -1, -2};
  const std::vector<int32_t> IDs = {0, 0, 1, 4, -2, -2};
  const tDense T = BuildT(LM, IDs, &ce, 4);
  const int32_t nLoads = 2, nEq = 4, n = 6;
  const std::vector<double> fe = {1, 2, 3, 4, 5, 6, -1, 0.5, 7, 8, 2, -3};
  std::vector<double> F(nLoads * nEq, 0.0);
  AssembleElemLoads(F.data(), fe.data(), LM.data(), IDs.data(), &ce, n, nEq, nLoads);
  for (int32_t L = 0; L < nLoads; ++L)
    for (int32_t a = 0; a < nEq; ++a) {
      double e = 0.0;
      for (int32_t i = 0; i < n; ++i) e += T[i][a] * fe[L * n + i];
      EXPECT_NEAR(F[L * nEq + a], e, 1e-12) << L << "," << a;
    }
}
