#pragma once
// Sparse matrices for the solver tests and benchmarks: the element pattern
// of a grid of cells and random diagonally dominant (so positive definite)
// values on a pattern.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "solver/SparseMatx.h"

using tElems = std::vector<std::vector<int32_t>>;

// The cells of an nx x ny (x nz) grid of nodes with nDof equations each,
// every cell coupling its 4 (8) corner nodes, equations from 1.
inline tElems Grid(int nx, int ny, int nz, int nDof, int32_t nFirst = 1)
{
  tElems e;
  const auto eq = [&](int i, int j, int k, int d) { return nFirst + ((k * ny + j) * nx + i) * nDof + d; };
  for (int k = 0; k < std::max(nz - 1, 1); ++k)
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) {
        std::vector<int32_t> c;
        for (int dk = 0; dk < (nz > 1 ? 2 : 1); ++dk)
          for (int dj = 0; dj < 2; ++dj)
            for (int di = 0; di < 2; ++di)
              for (int d = 0; d < nDof; ++d) c.push_back(eq(i + di, j + dj, k + dk, d));
        e.push_back(c);
      }
  return e;
}

// Random values on the pattern of the elements, diagonally dominant (so
// positive definite).
inline tSparseMatx Spd(int32_t n, const tElems& elems, unsigned seed)
{
  cSparsePatt p(n);
  for (const auto& e : elems) p.AddElem(e.data(), static_cast<int32_t>(e.size()));
  if (elems.empty()) p.AddElem(std::vector<int32_t>{1}.data(), 1);
  tSparseMatx A;
  p.Build(A);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> sum(static_cast<std::size_t>(n), 0.0);
  for (int32_t j = 0; j < n; ++j)
    for (int64_t q = A.Ap[j]; q < A.Ap[j + 1] - 1; ++q) {
      A.Ax[q] = u(gen);
      sum[A.Ai[q]] += std::fabs(A.Ax[q]);
      sum[j] += std::fabs(A.Ax[q]);
    }
  for (int32_t j = 0; j < n; ++j) A.Ax[A.Ap[j + 1] - 1] = sum[j] + 0.5 + 0.25 * u(gen);
  return A;
}

