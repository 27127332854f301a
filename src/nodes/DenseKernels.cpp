/*
 * Plain loops over caller-owned arrays for small products, a 3x3 inverse and rotations between
 * local and global directions. The block transformations share one scheme: copy a short strided
 * vector to work, then overwrite it with its product by T. Matrix blocks are handled by applying
 * that step to their rows or columns. Outputs and work arrays must not overlap the inputs.
 */
#include "nodes/DenseKernels.h"

#include <cmath>

void MatxInv3(const double* A, double* Ainv, double& det)
{
  det = A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6]) +
        A[2] * (A[3] * A[7] - A[4] * A[6]);
  // The limit is absolute, not scaled to the size of A. Ainv keeps its old contents on this
  // return, so the caller has to test det before using it.
  if (std::fabs(det) < 1e-200) return;
  Ainv[0] = (A[4] * A[8] - A[5] * A[7]) / det;
  Ainv[1] = (A[2] * A[7] - A[1] * A[8]) / det;
  Ainv[2] = (A[1] * A[5] - A[2] * A[4]) / det;
  Ainv[3] = (A[5] * A[6] - A[3] * A[8]) / det;
  Ainv[4] = (A[0] * A[8] - A[2] * A[6]) / det;
  Ainv[5] = (A[2] * A[3] - A[0] * A[5]) / det;
  Ainv[6] = (A[3] * A[7] - A[4] * A[6]) / det;
  Ainv[7] = (A[1] * A[6] - A[0] * A[7]) / det;
  Ainv[8] = (A[0] * A[4] - A[1] * A[3]) / det;
}

double VectDot(const double* a, const double* b, int32_t n)
{
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

// Each column of B gives one column of C. With p = 2 and q = r = 1, A = (2, 3) and B = (4, 5) give
// 8 + 15 = 23.
void MatxMult(const double* A, const double* B, double* C, int32_t p, int32_t q, int32_t r)
{
  for (int32_t i = 0; i < r; ++i) {
    const double* Bi = B + static_cast<int64_t>(i) * p;
    double* Ci = C + static_cast<int64_t>(i) * q;
    for (int32_t j = 0; j < q; ++j) {
      double sum = 0.0;
      for (int32_t k = 0; k < p; ++k) sum += A[static_cast<int64_t>(k) * q + j] * Bi[k];
      Ci[j] = sum;
    }
  }
}

// Row j of W is D times the strains of DOF j, so the second pass needs one dot product per entry.
// Both triangles of K are updated, and D need not be symmetric.
void MatxAddBtDB(double s, const double* B, const double* D, double* K, double* W, int32_t nD, int32_t nB)
{
  // First pass: W = B*D^T, row i of W for DOF i.
  for (int32_t i = 0; i < nB; ++i)
    for (int32_t m = 0; m < nD; ++m) W[i * nD + m] = VectDot(B + i * nD, D + m * nD, nD);
  // Second pass: K[i][j] += s * (row i of B) . (row j of W).
  for (int32_t i = 0; i < nB; ++i)
    for (int32_t j = 0; j < nB; ++j) K[i * nB + j] += s * VectDot(B + i * nD, W + j * nD, nD);
}

namespace {

// y = T*x for a vector whose entries lie stride apart, using work for x.
void TranStrided(const double* T, double* x, int32_t stride, double* work, int32_t blk)
{
  // The copy is needed because x is overwritten while later rows still use its old values.
  for (int32_t k = 0; k < blk; ++k) work[k] = x[k * stride];
  for (int32_t i = 0; i < blk; ++i) {
    double sum = 0.0;
    for (int32_t k = 0; k < blk; ++k) sum += T[i * blk + k] * work[k];
    x[i * stride] = sum;
  }
}

}  // namespace

void MatxPremBlck(double* M, const double* T, double* work, int32_t blk, int32_t n)
{
  const int32_t nBlck = n / blk;
  for (int32_t b = 0; b < nBlck; ++b) {
    double* Mb = M + b * blk * blk;
    // Column c starts at Mb + c with its entries blk apart: for blk 3, column 1 is entries 1, 4
    // and 7.
    for (int32_t c = 0; c < blk; ++c) TranStrided(T, Mb + c, blk, work, blk);
  }
}

void VectTranT(const double* T, double* V, double* work, int32_t blk, int32_t n, int32_t nLoads)
{
  const int32_t nBlck = n / blk;
  for (int32_t l = 0; l < nLoads; ++l) {
    double* Vl = V + static_cast<int64_t>(l) * n;
    for (int32_t b = 0; b < nBlck; ++b) {
      double* x = Vl + b * blk;
      for (int32_t k = 0; k < blk; ++k) work[k] = x[k];
      for (int32_t i = 0; i < blk; ++i) {
        double sum = 0.0;
        // T is read down its columns, which applies the transpose. For a rotation T this undoes
        // VectTran: T = (0, 1; -1, 0) takes (3, 4) to (4, -3), and this loop brings it back.
        for (int32_t k = 0; k < blk; ++k) sum += T[k * blk + i] * work[k];
        x[i] = sum;
      }
    }
  }
}

void VectTran(const double* T, double* V, double* work, int32_t blk, int32_t n, int32_t nLoads)
{
  const int32_t nBlck = n / blk;
  for (int32_t l = 0; l < nLoads; ++l) {
    double* Vl = V + static_cast<int64_t>(l) * n;
    for (int32_t b = 0; b < nBlck; ++b) TranStrided(T, Vl + b * blk, 1, work, blk);
  }
}

void MatxTranSymm(const double* T, double* K, double* work, int32_t blk, int32_t n)
{
  const int32_t nBlck = n / blk;
  for (int32_t bi = 0; bi < nBlck; ++bi) {
    for (int32_t bj = bi; bj < nBlck; ++bj) {
      // First entry of block (bi, bj) in the full matrix; its rows lie n apart. Diagonal blocks
      // are transformed whole, so their lower halves must be filled on entry.
      double* Kb = K + (bi * blk) * n + bj * blk;
      // Rows: block becomes block*T^T.
      for (int32_t r = 0; r < blk; ++r) TranStrided(T, Kb + r * n, 1, work, blk);
      // Columns: block becomes T*block*T^T.
      for (int32_t c = 0; c < blk; ++c) TranStrided(T, Kb + c, n, work, blk);
    }
  }
  // Blocks below the diagonal still hold untransformed values until this copy.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) K[j * n + i] = K[i * n + j];
}
