#pragma once
// Small dense helpers for the frame-element tests: products, an explicit
// block-diagonal transformation, a solver for a few free DOFs and a
// deterministic random rotation.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace framtest {

using Matx = std::vector<double>;  // n x n by rows

inline double MaxAbs(const Matx& A)
{
  double m = 0.0;
  for (double v : A) m = std::fmax(m, std::fabs(v));
  return m;
}

inline double MaxAsym(const Matx& A, int32_t n)
{
  double m = 0.0;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) m = std::fmax(m, std::fabs(A[i * n + j] - A[j * n + i]));
  return m;
}

inline Matx Mult(const Matx& A, const Matx& B, int32_t n)
{
  Matx C(n * n, 0.0);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      for (int32_t k = 0; k < n; ++k) C[i * n + j] += A[i * n + k] * B[k * n + j];
  return C;
}

inline Matx Transp(const Matx& A, int32_t n)
{
  Matx B(n * n);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) B[j * n + i] = A[i * n + j];
  return B;
}

inline std::vector<double> Apply(const Matx& A, const std::vector<double>& x, int32_t n)
{
  std::vector<double> y(n, 0.0);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) y[i] += A[i * n + j] * x[j];
  return y;
}

// Block diagonal of n/3 copies of the 3x3 matrix R (by rows).
inline Matx BlockDiag(const double* R, int32_t n)
{
  Matx T(n * n, 0.0);
  for (int32_t b = 0; b < n / 3; ++b)
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t j = 0; j < 3; ++j) T[(3 * b + i) * n + 3 * b + j] = R[3 * i + j];
  return T;
}

// Solves K(free, free) u = P(free) by Gaussian elimination with partial
// pivoting; the other DOFs of u are 0.
inline std::vector<double> SolveFree(const Matx& K, int32_t n, const std::vector<int32_t>& free,
                                     const std::vector<double>& P)
{
  const int32_t m = static_cast<int32_t>(free.size());
  std::vector<double> A(m * (m + 1));
  for (int32_t i = 0; i < m; ++i) {
    for (int32_t j = 0; j < m; ++j) A[i * (m + 1) + j] = K[free[i] * n + free[j]];
    A[i * (m + 1) + m] = P[free[i]];
  }
  for (int32_t c = 0; c < m; ++c) {
    int32_t p = c;
    for (int32_t r = c + 1; r < m; ++r)
      if (std::fabs(A[r * (m + 1) + c]) > std::fabs(A[p * (m + 1) + c])) p = r;
    for (int32_t j = 0; j <= m; ++j) std::swap(A[c * (m + 1) + j], A[p * (m + 1) + j]);
    for (int32_t r = c + 1; r < m; ++r) {
      const double f = A[r * (m + 1) + c] / A[c * (m + 1) + c];
      for (int32_t j = c; j <= m; ++j) A[r * (m + 1) + j] -= f * A[c * (m + 1) + j];
    }
  }
  std::vector<double> x(m);
  for (int32_t i = m - 1; i >= 0; --i) {
    double s = A[i * (m + 1) + m];
    for (int32_t j = i + 1; j < m; ++j) s -= A[i * (m + 1) + j] * x[j];
    x[i] = s / A[i * (m + 1) + i];
  }
  std::vector<double> u(n, 0.0);
  for (int32_t i = 0; i < m; ++i) u[free[i]] = x[i];
  return u;
}

// A proper rotation (det +1, by rows) from a seeded generator.
inline void RandomRotation(uint32_t seed, double* Q)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  double a[3] = {U(gen), U(gen), U(gen)};
  const double na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  for (double& v : a) v /= na;
  const double th = 3.0 * U(gen);
  const double c = std::cos(th), s = std::sin(th), t = 1.0 - c;
  Q[0] = c + a[0] * a[0] * t;        Q[1] = a[0] * a[1] * t - a[2] * s; Q[2] = a[0] * a[2] * t + a[1] * s;
  Q[3] = a[1] * a[0] * t + a[2] * s; Q[4] = c + a[1] * a[1] * t;        Q[5] = a[1] * a[2] * t - a[0] * s;
  Q[6] = a[2] * a[0] * t - a[1] * s; Q[7] = a[2] * a[1] * t + a[0] * s; Q[8] = c + a[2] * a[2] * t;
}

inline void Rotate(const double* Q, const double* x, double* y)
{
  for (int i = 0; i < 3; ++i) y[i] = Q[3 * i] * x[0] + Q[3 * i + 1] * x[1] + Q[3 * i + 2] * x[2];
}

}  // namespace framtest
