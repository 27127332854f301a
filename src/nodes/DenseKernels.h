#pragma once
// Small dense kernels shared by all elements: the inverse of a 3x3 Jacobian,
// a dot product, a general product, the stiffness triple product B^T*D*B and
// the block transformations that carry element matrices and vectors between
// local and global directions with a 2x2 or 3x3 direction matrix T.
//
// Storage: square matrices of order n by rows, (i, j) at i*n + j; T of order
// blk (2 or 3) by rows. The transformations work in place and use a work
// array of blk values. n must be a multiple of blk; n/blk is rounded down.
// Every sum starts from zero and adds its products in increasing index order.
// No state, no checks beyond these preconditions.
#include <cstdint>

// det = a00(a11a22 - a12a21) - a01(a10a22 - a12a20) + a02(a10a21 - a11a20).
// When |det| < 1e-200 only det is written; otherwise Ainv = adj(A)/det.
void MatxInv3(const double* A, double* Ainv, double& det);

// Sum of a[i]*b[i] over n entries.
double VectDot(const double* a, const double* b, int32_t n);

// C[i*q + j] = sum over k < p of A[k*q + j]*B[i*p + k], for i < r, j < q:
// with matrices stored by columns, C (q x r) = A (q x p) * B (p x r).
void MatxMult(const double* A, const double* B, double* C, int32_t p, int32_t q, int32_t r);

// K (nB x nB) += s * B^T * D * B, the nD strain values of DOF i at
// B[i*nD .. i*nD + nD - 1], D of order nD. W is work of nB*nD values and
// holds B*D^T row by row afterwards.
void MatxAddBtDB(double s, const double* B, const double* D, double* K, double* W, int32_t nD, int32_t nB);

// M holds n/blk square blocks of order blk, one after the other, each by
// rows; every block becomes T*block.
void MatxPremBlck(double* M, const double* T, double* work, int32_t blk, int32_t n);

// V holds nLoads vectors of n values; every consecutive group x of blk values
// of each vector becomes T^T*x.
void VectTranT(const double* T, double* V, double* work, int32_t blk, int32_t n, int32_t nLoads);

// As VectTranT with x becoming T*x.
void VectTran(const double* T, double* V, double* work, int32_t blk, int32_t n, int32_t nLoads);

// K (n x n, symmetric, lower triangle a copy of the upper one) becomes
// Tb*K*Tb^T, Tb block diagonal with n/blk copies of T. Only the blocks on
// and above the diagonal are transformed; the upper triangle is then copied
// into the lower one.
void MatxTranSymm(const double* T, double* K, double* work, int32_t blk, int32_t n);
