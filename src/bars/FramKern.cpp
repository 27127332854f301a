/*
 * Builds the frame element's local stiffness, condenses released DOFs out of it, rotates matrices
 * and vectors between local and global axes, and recovers end forces. Data passes through
 * caller-owned arrays that are mostly changed in place, so the order of calls matters: the
 * shear-centre transformation expects the uncoupled matrix, and the torque correction works on
 * finished local end forces.
 */
#include "bars/FramKern.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "base/ErrorExit.h"
#include "nodes/DenseKernels.h"

namespace {

// Sets entry (i, j) and its mirror (j, i).
inline void Put(double* K, int32_t n, int32_t i, int32_t j, double v)
{
  K[i * n + j] = v;
  K[j * n + i] = v;
}

// Writes only the nonzero entries, so K must be cleared beforehand. With EI3 = 8, L = 2 and Phi =
// 0, a = 4: k12 and k6 are both 12, the near-end moment term is 16 and the far-end one 8.
void StifLocl2D(double L, const double* SP, bool fShearDefr, double* K)
{
  const int32_t n = 6;
  const double Phi = fShearDefr ? SP[iStifSh2] / (L * L) : 0.0;
  const double a = SP[iStifEI3] / ((1.0 + Phi) * L);
  const double ea = SP[iStifEA1] / L;
  const double k12 = 12.0 * a / (L * L);
  const double k6 = 6.0 * a / L;
  Put(K, n, 0, 0, ea);
  Put(K, n, 3, 3, ea);
  Put(K, n, 0, 3, -ea);
  Put(K, n, 1, 1, k12);
  Put(K, n, 4, 4, k12);
  Put(K, n, 1, 4, -k12);
  Put(K, n, 1, 2, k6);
  Put(K, n, 1, 5, k6);
  Put(K, n, 2, 4, -k6);
  Put(K, n, 4, 5, -k6);
  Put(K, n, 2, 2, (4.0 + Phi) * a);
  Put(K, n, 5, 5, (4.0 + Phi) * a);
  Put(K, n, 2, 5, (2.0 - Phi) * a);
}

void StifLocl3D(double L, const double* SP, double* K)
{
  const int32_t n = 12;
  const double Phb = SP[iStifSh2] / (L * L);
  const double Pha = SP[iStifSh3] / (L * L);
  const double b = SP[iStifEI3] / ((1.0 + Phb) * L);
  const double a = SP[iStifEI2] / ((1.0 + Pha) * L);
  const double ea = SP[iStifEA1] / L;
  const double gj = SP[iStifGIT] / L;
  // axial and torsion
  Put(K, n, 0, 0, ea);
  Put(K, n, 6, 6, ea);
  Put(K, n, 0, 6, -ea);
  Put(K, n, 3, 3, gj);
  Put(K, n, 9, 9, gj);
  Put(K, n, 3, 9, -gj);
  // bending in x-y2 (v, thz)
  const double b12 = 12.0 * b / (L * L), b6 = 6.0 * b / L;
  Put(K, n, 1, 1, b12);
  Put(K, n, 7, 7, b12);
  Put(K, n, 1, 7, -b12);
  Put(K, n, 1, 5, b6);
  Put(K, n, 1, 11, b6);
  Put(K, n, 5, 7, -b6);
  Put(K, n, 7, 11, -b6);
  Put(K, n, 5, 5, (4.0 + Phb) * b);
  Put(K, n, 11, 11, (4.0 + Phb) * b);
  Put(K, n, 5, 11, (2.0 - Phb) * b);
  // bending in x-y3 (w, thy)
  const double a12 = 12.0 * a / (L * L), a6 = 6.0 * a / L;
  Put(K, n, 2, 2, a12);
  Put(K, n, 8, 8, a12);
  Put(K, n, 2, 8, -a12);
  // The coupling signs are opposite to those in x-y2 because a positive thy lowers w along the
  // bar, while a positive thz raises v.
  Put(K, n, 2, 4, -a6);
  Put(K, n, 2, 10, -a6);
  Put(K, n, 4, 8, a6);
  Put(K, n, 8, 10, a6);
  Put(K, n, 4, 4, (4.0 + Pha) * a);
  Put(K, n, 10, 10, (4.0 + Pha) * a);
  Put(K, n, 4, 10, (2.0 - Pha) * a);
}

}  // namespace

void FramFillLowr(int32_t n, double* K)
{
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) K[j * n + i] = K[i * n + j];
}

void FramStifLocl(int32_t nDimns, double L, const double* StifProd, bool fShearDefr,
                  const double* ShearCntr, double* K)
{
  const int32_t n = FramElemDofs(nDimns);
  for (int32_t k = 0; k < n * n; ++k) K[k] = 0.0;
  if (nDimns == 2) {
    StifLocl2D(L, StifProd, fShearDefr, K);
    return;
  }
  StifLocl3D(L, StifProd, K);
  if (ShearCntr != nullptr) FramShearCntrStif(ShearCntr[0], ShearCntr[1], K);
}

void FramShearCntrStif(double y2Cv, double y3Cv, double* K)
{
  const int32_t n = 12;
  // The products need the values from before the change. Without the copy, block (1, 0) would read
  // the (thx, thx) term that block (0, 1) had just mirrored there and add the offset terms twice.
  // For y3Cv = 0.1 and k0(va, vb) = 100, the v-thx entry becomes -10 and the thx-thx entry grows
  // by 1.
  double K0[144];
  for (int32_t k = 0; k < 144; ++k) K0[k] = K[k];
  auto k0 = [&](int32_t i, int32_t j) { return K0[i * n + j]; };
  for (int32_t na = 0; na < 2; ++na) {
    for (int32_t nb = 0; nb < 2; ++nb) {
      const int32_t o = 6 * na, p = 6 * nb;
      const int32_t va = o + 1, wa = o + 2, txa = o + 3, tya = o + 4, tza = o + 5;
      const int32_t vb = p + 1, wb = p + 2, txb = p + 3;
      Put(K, n, va, txb, -y3Cv * k0(va, vb));
      Put(K, n, wa, txb, y2Cv * k0(wa, wb));
      Put(K, n, txa, txb, k0(txa, txb) + y3Cv * y3Cv * k0(va, vb) + y2Cv * y2Cv * k0(wa, wb));
      Put(K, n, tya, txb, y2Cv * k0(tya, wb));
      Put(K, n, tza, txb, -y3Cv * k0(tza, vb));
    }
  }
}

bool FramCondRlse(int32_t n, const uint8_t* RlseRow, double* K, int32_t nVecs, double* F)
{
  std::vector<uint8_t> fRlsd(n, 0);
  std::vector<double> row(n);
  for (int32_t i = 0; i < n; ++i) {
    if (RlseRow[i] == 0) continue;
    // Flagged before the elimination so that the loop below skips the pivot row, keeping f[i]
    // intact for the other rows, and clears column i.
    fRlsd[i] = 1;
    // Full row i from the upper triangle.
    for (int32_t c = 0; c < n; ++c) row[c] = c >= i ? K[i * n + c] : K[c * n + i];
    const double Kii = row[i];
    // Releasing both axial DOFs ends here: with EA/L = 100, eliminating the first leaves 100 - 100
    // * 100 / 100 = 0 as the second pivot.
    if (std::fabs(Kii) < 1e-30) return false;
    for (int32_t r = 0; r < n; ++r) {
      if (fRlsd[r]) continue;
      const double Kri = row[r];
      if (!(std::fabs(Kri) > 1e-30)) continue;
      // Only the upper triangle is updated, which is why later pivots gather their row from it.
      // Releasing DOF 5 of the 2D bar with EI3 = 8 and L = 2 turns K(2,2) from 16 into 16 - 8 * 8
      // / 16 = 12, that is 3EI/L.
      for (int32_t c = r; c < n; ++c) {
        if (fRlsd[c])
          K[r * n + c] = 0.0;
        else
          K[r * n + c] -= Kri * row[c] / Kii;
      }
      for (int32_t l = 0; l < nVecs; ++l) {
        double* f = F + static_cast<int64_t>(l) * n;
        f[r] -= Kri * f[i] / Kii;
      }
    }
    for (int32_t c = i; c < n; ++c) K[i * n + c] = 0.0;
    for (int32_t l = 0; l < nVecs; ++l) F[static_cast<int64_t>(l) * n + i] = 0.0;
  }
  FramFillLowr(n, K);
  return true;
}

void FramRigidBodyExit()
{
  std::cout << "ERROR: element has rigid body mode(s).";
  ErrorExit(ExitCode::NotAvailable);
}


void FramMatxGlob(int32_t n, const double* R, double* K)
{
  // Blocks of 3 also suit 2D, where the third axis of R is the plane normal and th keeps its
  // value.
  double work[3];
  MatxTranSymm(R, K, work, 3, n);
}

void FramVectGlob(int32_t n, const double* R, int32_t nVecs, double* V)
{
  double work[3];
  VectTran(R, V, work, 3, n, nVecs);
}

// R is orthonormal, so this undoes FramVectGlob.
void FramVectLocl(int32_t n, const double* R, int32_t nVecs, double* V)
{
  double work[3];
  VectTranT(R, V, work, 3, n, nVecs);
}

void FramAddPrscLoad(int32_t n, const double* Kg, const double* dp, int32_t nLoads, double* F)
{
  std::vector<double> p(n);
  for (int32_t i = 0; i < n; ++i) {
    double s = 0.0;
    // Both triangles of Kg are read, so it must be full. The product is added with a plus sign;
    // the sign of the resulting load rests with dp.
    for (int32_t j = 0; j < n; ++j) s += Kg[i * n + j] * dp[j];
    p[i] = s;
  }
  for (int32_t l = 0; l < nLoads; ++l)
    for (int32_t i = 0; i < n; ++i) F[static_cast<int64_t>(l) * n + i] += p[i];
}

// S must not share storage with d, whose values are still read after the first entries of S are
// written. With d = 0 the result is -f, the reactions of a fully clamped bar.
void FramEndForc(int32_t n, const double* K, const double* d, const double* f, int32_t nLoads,
                 double* S)
{
  for (int32_t l = 0; l < nLoads; ++l) {
    const int64_t o = static_cast<int64_t>(l) * n;
    for (int32_t i = 0; i < n; ++i) {
      double s = 0.0;
      for (int32_t j = 0; j < n; ++j) s += K[i * n + j] * d[o + j];
      S[o + i] = f != nullptr ? s - f[o + i] : s;
    }
  }
}

void FramShearCntrTorq(const double* ShearCntr, int32_t nLoads, double* S)
{
  if (ShearCntr == nullptr) return;
  const double y2Cv = ShearCntr[0], y3Cv = ShearCntr[1];
  for (int32_t l = 0; l < nLoads; ++l) {
    double* s = S + static_cast<int64_t>(l) * 12;
    for (int32_t e = 0; e < 2; ++e) {
      double* t = s + 6 * e;
      // Takes back the coupling that FramShearCntrStif put into the thx rows. It adds in place, so
      // it may run only once per set of end forces; y3Cv = 0.1, y2Cv = 0 and t[1] = 50 raise the
      // torque by 5.
      t[3] += y3Cv * t[1] - y2Cv * t[2];
    }
  }
}
