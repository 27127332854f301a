#pragma once
// Skyline matrices for the solver tests: random symmetric positive definite
// systems on given profiles, with a dense copy, and the factorisation in the
// plain term order as an oracle for the bit pattern of the factors.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "solver/Skyline.h"

// A skyline matrix together with its dense copy.
struct tSkyl {
  int32_t n = 0;
  std::vector<int32_t> DiagAddr;
  std::vector<double> Skyl;
  std::vector<double> Dens;  // n x n, by rows

  int32_t Hght(int32_t j) const { return DiagAddr[j + 1] - DiagAddr[j] - 1; }
  bool Stored(int32_t i, int32_t j) const { return i <= j && j - i <= Hght(j); }
  double& At(int32_t i, int32_t j) { return Skyl[DiagAddr[j] + (j - i)]; }
};

// Random symmetric, diagonally dominant (hence positive definite) matrix on
// the given column heights; the values fill the whole profile.
inline tSkyl RandomSpd(const std::vector<int32_t>& hght, unsigned seed)
{
  tSkyl m;
  m.n = static_cast<int32_t>(hght.size());
  m.DiagAddr.assign(hght.begin(), hght.end());
  m.DiagAddr.push_back(0);
  const int32_t size = MakeDiagAddr(m.DiagAddr.data(), m.n, 1);
  m.Skyl.assign(size, 0.0);
  m.Dens.assign(size_t(m.n) * m.n, 0.0);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> rowSum(m.n, 0.0);
  for (int32_t j = 0; j < m.n; ++j)
    for (int32_t i = j - m.Hght(j); i < j; ++i) {
      const double v = u(gen);
      m.At(i, j) = v;
      m.Dens[i * m.n + j] = m.Dens[j * m.n + i] = v;
      rowSum[i] += std::fabs(v);
      rowSum[j] += std::fabs(v);
    }
  for (int32_t j = 0; j < m.n; ++j) {
    const double d = rowSum[j] + 0.5 + 0.5 * std::fabs(u(gen));
    m.At(j, j) = d;
    m.Dens[j * m.n + j] = d;
  }
  return m;
}

inline std::vector<int32_t> BandHeights(int32_t n, int32_t band)
{
  std::vector<int32_t> h(n);
  for (int32_t j = 0; j < n; ++j) h[j] = std::min(j, band);
  return h;
}

// Irregular profile: random heights, each at most j.
inline std::vector<int32_t> RandomHeights(int32_t n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::vector<int32_t> h(n);
  for (int32_t j = 0; j < n; ++j) h[j] = j == 0 ? 0 : std::uniform_int_distribution<int32_t>(0, j)(gen);
  return h;
}

// The factorisation written plainly on addresses, term by term, as an
// oracle for the bit pattern of the factors.
inline void FactorPlain(std::vector<double>& a, const std::vector<int32_t>& D, int32_t n)
{
  for (int32_t j = 0; j < n; ++j) {
    const int32_t kj = D[j], hj = D[j + 1] - kj - 1;
    if (hj == 0) continue;
    const int32_t mj = j - hj;
    for (int32_t i = mj + 1; i <= j - 1 && hj >= 2; ++i) {
      const int32_t ki = D[i], hi = D[i + 1] - ki - 1;
      const int32_t nn = std::min(i - mj, hi);
      if (nn < 1) continue;
      double s = 0.0;
      for (int32_t r = 1; r <= nn; ++r) s += a[ki + r] * a[kj + (j - i) + r];
      a[kj + (j - i)] -= s;
    }
    double b = 0.0;
    for (int32_t i = j - 1; i >= mj; --i) {
      const double g = a[kj + (j - i)];
      const double c = g / a[D[i]];
      b += c * g;
      a[kj + (j - i)] = c;
    }
    a[kj] = a[kj] - b;
  }
}


// The substitution written plainly on addresses, loading by loading, as an
// oracle for the bit pattern of the displacements.
inline void SolvePlain(const std::vector<double>& a, std::vector<double>& V, const std::vector<int32_t>& D, int32_t n,
                       int32_t nLoads)
{
  for (int32_t l = 0; l < nLoads; ++l) {
    double* x = V.data() + static_cast<std::size_t>(l) * n;
    for (int32_t j = 0; j < n; ++j) {
      double s = 0.0;
      for (int32_t r = 1; r <= D[j + 1] - D[j] - 1; ++r) s += a[D[j] + r] * x[j - r];
      x[j] -= s;
    }
    for (int32_t j = 0; j < n; ++j) x[j] /= a[D[j]];
    for (int32_t j = n - 1; j >= 1; --j)
      for (int32_t r = 1; r <= D[j + 1] - D[j] - 1; ++r) x[j - r] -= a[D[j] + r] * x[j];
  }
}
