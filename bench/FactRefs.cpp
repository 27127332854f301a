/*
 * Builds test matrices in skyline form and factorises them in place as U^T D U without pivoting.
 * Column j is stored upwards from its diagonal at D[j], so a[D[j] + t] is the term of row j - t
 * and D[j + 1] closes the column. MakeMesh finds the column heights, has them turned into these
 * addresses and fills in the values; FactorSixColumn then works through the columns from left to
 * right, since each one needs the finished columns before it.
 */
#include "FactRefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "solver/Skyline.h"

namespace {

constexpr int32_t nGrupColm = 6;

inline double DotUp(const double* x, const double* y, int32_t n)
{
  double sum = 0.0;
  for (int32_t r = 0; r < n; ++r) sum += x[r] * y[r];
  return sum;
}

// Only rows stored in both columns contribute. With j = 7, mj = 2, i = 5 and hi = 2, n = min(3, 2)
// = 2, so rows 4 and 3 are used. Column i must already be divided, column j not yet.
inline void ReduceTerm(const double* a, const int32_t* D, double* colj, int32_t j, int32_t mj, int32_t i)
{
  const int32_t ki = D[i];
  const int32_t hi = D[i + 1] - ki - 1;
  const int32_t n = std::min(i - mj, hi);
  if (n >= 1) colj[j - i] -= DotUp(a + ki + 1, colj + (j - i) + 1, n);
}

// Runs after all reductions of column j: g is the undivided term, and c * g is its share of the
// pivot.
inline void DivideColumn(const double* a, const int32_t* D, double* colj, int32_t j, int32_t hj)
{
  double b = 0.0;
  for (int32_t t = 1; t <= hj; ++t) {
    const double di = a[D[j - t]];
    const double g = colj[t];
    const double c = g / di;
    b += c * g;
    colj[t] = c;
  }
  colj[0] = colj[0] - b;
}

}  // namespace

void FactorSixColumn(double* a, const int32_t* D, int32_t nEq)
{
  for (int32_t j0 = 0; j0 < nEq; j0 += nGrupColm) {
    const int32_t nG = std::min(nGrupColm, nEq - j0);
    double* col[nGrupColm];
    int32_t hg[nGrupColm], mg[nGrupColm];
    int32_t iFrst = j0, mMaxm = 0;
    for (int32_t g = 0; g < nG; ++g) {
      const int32_t j = j0 + g;
      col[g] = a + D[j];
      hg[g] = D[j + 1] - D[j] - 1;
      mg[g] = j - hg[g];
      // Row mg has no stored term above it to reduce with, so work starts one row lower.
      iFrst = std::min(iFrst, mg[g] + 1);
      mMaxm = std::max(mMaxm, mg[g]);
    }
    for (int32_t i = iFrst; i < j0; ++i) {
      // Interleaving needs all six columns to reach above row i, which makes every n[g] at least 1
      // once hi is.
      if (nG == nGrupColm && mMaxm < i) {
        const int32_t ki = D[i];
        const int32_t hi = D[i + 1] - ki - 1;
        if (hi < 1) continue;
        const double* ci = a + ki + 1;
        int32_t n[nGrupColm];
        const double* cj[nGrupColm];
        for (int32_t g = 0; g < nGrupColm; ++g) {
          n[g] = std::min(i - mg[g], hi);
          cj[g] = col[g] + (j0 + g - i) + 1;
        }
        int32_t nMinm = n[0];
        for (int32_t g = 1; g < nGrupColm; ++g) nMinm = std::min(nMinm, n[g]);
        double s[nGrupColm] = {};
        for (int32_t r = 0; r < nMinm; ++r) {
          const double x = ci[r];
          for (int32_t g = 0; g < nGrupColm; ++g) s[g] += x * cj[g][r];
        }
        for (int32_t g = 0; g < nGrupColm; ++g) {
          // The longer columns finish alone, still in ascending r, so the additions keep the order
          // of DotUp.
          for (int32_t r = nMinm; r < n[g]; ++r) s[g] += ci[r] * cj[g][r];
          col[g][j0 + g - i] -= s[g];
        }
      } else {
        for (int32_t g = 0; g < nG; ++g)
          if (mg[g] < i) ReduceTerm(a, D, col[g], j0 + g, mg[g], i);
      }
    }
    for (int32_t g = 0; g < nG; ++g) {
      if (hg[g] == 0) continue;
      const int32_t j = j0 + g;
      // Rows inside the group wait until here because column i is itself divided in this loop.
      for (int32_t i = std::max(mg[g] + 1, j0); i < j; ++i) ReduceTerm(a, D, col[g], j, mg[g], i);
      DivideColumn(a, D, col[g], j, hg[g]);
    }
  }
}

tMesh MakeMesh(int nDim, int nx, int ny, int nz)
{
  tMesh m;
  char name[64];
  if (nDim == 2) std::snprintf(name, sizeof name, "2D %dx%d", nx, ny);
  else std::snprintf(name, sizeof name, "3D %dx%dx%d", nx, ny, nz);
  m.Name = name;
  if (nDim == 2) nz = 1;
  const int nDof = nDim;
  auto node = [&](int ix, int iy, int iz) { return (ix * ny + iy) * nz + iz; };
  m.n = nx * ny * nz * nDof;
  m.D.assign(m.n + 1, 0);
  const int cz = nDim == 3 ? 1 : 0;
  for (int ix = 0; ix + 1 < nx; ++ix)
    for (int iy = 0; iy + 1 < ny; ++iy)
      for (int iz = 0; iz + cz < nz; ++iz) {
        std::vector<int> nodes;
        for (int dx = 0; dx <= 1; ++dx)
          for (int dy = 0; dy <= 1; ++dy)
            for (int dz = 0; dz <= cz; ++dz) nodes.push_back(node(ix + dx, iy + dy, iz + dz));
        const int lo = *std::min_element(nodes.begin(), nodes.end()) * nDof;
        for (int p : nodes)
          for (int d = 0; d < nDof; ++d) {
            const int e = p * nDof + d;
            // D holds heights for now. In 2D with ny = 3, the first cell has nodes 0, 1, 3, 4, so
            // equation 9 gets height 9.
            m.D[e] = std::max(m.D[e], e - lo);
          }
      }
  const int32_t size = MakeDiagAddr(m.D.data(), m.n, 1);
  m.A.assign(size, 0.0);
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> rowSum(m.n, 0.0);
  for (int32_t j = 0; j < m.n; ++j)
    for (int32_t t = 1; t < m.D[j + 1] - m.D[j]; ++t) {
      const double v = u(gen);
      m.A[m.D[j] + t] = v;
      rowSum[j] += std::fabs(v);
      // One stored term stands for two symmetric entries, so it counts in both rows.
      rowSum[j - t] += std::fabs(v);
    }
  for (int32_t j = 0; j < m.n; ++j) m.A[m.D[j]] = rowSum[j] + 1.0;
  auto h = [&](int32_t j) { return m.D[j + 1] - m.D[j] - 1; };
  for (int32_t j = 0; j < m.n; ++j) {
    const int32_t mj = j - h(j);
    // One per term for the division step, then the lengths used by ReduceTerm; a full 3 x 3 matrix
    // gives 1 + 2 + 1 = 4.
    m.nMadd += h(j);
    for (int32_t i = mj + 1; i < j; ++i) m.nMadd += std::max(0, std::min(i - mj, h(i)));
  }
  return m;
}
