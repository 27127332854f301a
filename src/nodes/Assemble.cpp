/*
 * Adds element matrices and load vectors to the global system and eliminates constrained DOFs on
 * the way. The sign of an LM entry picks the path: a positive one is an equation counted from 1,
 * zero is skipped, and in the routines with constraints a negative one goes to SlaveEqn, which
 * either drops the DOF or names the constraint equation whose masters take its share. The numbers
 * in iMastEqn must therefore be final before a slave is assembled.
 */
#include "nodes/Assemble.h"

#include <iostream>

#include "base/ErrorExit.h"
#include "nodes/ConstrEqs.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"

namespace {

// Adds v to the symmetric pair (e, f) of equations; a pair on the diagonal
// that comes from two different element entries gets twice the value,
// because the visited upper-triangle entry stands for both (i, j) and (j, i).
inline void AddPair(cAssmTarg& K, int32_t e, int32_t f, double v, bool fTwoEntries)
{
  K.AddTerm(e, f, (e == f && fTwoEntries) ? 2.0 * v : v);
}

// Code of a DOF whose LM entry is negative: 4 or 1 drop out, -2 is a slave.
// Returns the 0-based constraint equation of a slave, -1 otherwise.
inline int32_t SlaveEqn(int32_t lm, int32_t id, const cConstrEqs* pCe)
{
  if (id == iDofBced || id == iDofRstr) return -1;
  // Undoes the EQ entry -(c+1) of a slave: lm = -3 gives equation 2. A slave code without
  // constraint equations falls through to the error below.
  if (id == iDofSlav && pCe != nullptr) return -lm - 1;
  std::cout << "ERROR: unknown DOF flag." << std::endl;
  ExitDirect(ExitCode::NotAvailable);
}

}  // namespace

void AssembleElemStiff(cAssmTarg& K, const double* ke, const int32_t* LM, int32_t n) { K.AddElemMatx(ke, LM, n); }

void AssembleElemStiffAny(cAssmTarg& K, const double* ke, const int32_t* LM, const int32_t* IDs,
                          const cConstrEqs* pCe, int32_t n)
{
  if (pCe)
    AssembleElemStiffCnst(K, ke, LM, IDs, pCe, n);
  else
    AssembleElemStiff(K, ke, LM, n);
}

void AssembleElemStiffCnst(cAssmTarg& K, const double* ke, const int32_t* LM, const int32_t* IDs,
                           const cConstrEqs* pCe, int32_t n)
{
  for (int32_t i = 0; i < n; ++i) {
    if (LM[i] == 0) continue;
    if (LM[i] >= 1) {
      const int32_t e = LM[i];
      for (int32_t j = i; j < n; ++j) {
        const double v = ke[i * n + j];
        if (LM[j] >= 1) {
          // Two element DOFs may share one equation; both (i, j) and (j, i) then land on its
          // diagonal.
          AddPair(K, e, LM[j], v, i != j);
        } else if (LM[j] < 0) {
          const int32_t c = SlaveEqn(LM[j], IDs[j], pCe);
          if (c < 0) continue;
          const int32_t* mEq = pCe->iMastEqn(c);
          const double* beta = pCe->Beta(c);
          for (int32_t t = 0; t < pCe->nBetas(c); ++t) AddPair(K, e, mEq[t], beta[t] * v, true);
        }
      }
      continue;
    }
    const int32_t c = SlaveEqn(LM[i], IDs[i], pCe);
    if (c < 0) continue;
    const int32_t* mEq = pCe->iMastEqn(c);
    const double* beta = pCe->Beta(c);
    for (int32_t j = i; j < n; ++j) {
      if (LM[j] == 0) continue;
      const double kij = ke[i * n + j];
      if (LM[j] >= 1) {
        for (int32_t t = 0; t < pCe->nBetas(c); ++t) AddPair(K, LM[j], mEq[t], beta[t] * kij, true);
        continue;
      }
      const int32_t c2 = SlaveEqn(LM[j], IDs[j], pCe);
      if (c2 < 0) continue;
      // On the diagonal entry i == j the loops meet each pair of masters twice, as (t, s) and (s,
      // t), and AddPair doubles what falls on a global diagonal, so half the value goes in. With
      // kij = 10 and betas 2 and 3 the diagonals get 40 and 90, the coupling 30 + 30 = 60.
      const double v = c2 == c ? 0.5 * kij : kij;
      const int32_t* mEq2 = pCe->iMastEqn(c2);
      const double* beta2 = pCe->Beta(c2);
      for (int32_t t = 0; t < pCe->nBetas(c); ++t)
        for (int32_t s = 0; s < pCe->nBetas(c2); ++s)
          AddPair(K, mEq2[s], mEq[t], beta2[s] * beta[t] * v, true);
    }
  }
}

void AssembleElemLoad(double* F, const double* fe, const int32_t* LM, const int32_t* IDs, const cConstrEqs* pCe,
                      int32_t n)
{
  for (int32_t j = 0; j < n; ++j) {
    if (LM[j] >= 1) {
      F[LM[j] - 1] += fe[j];
    } else if (LM[j] < 0) {
      const int32_t c = SlaveEqn(LM[j], IDs[j], pCe);
      if (c < 0) continue;
      for (int32_t t = 0; t < pCe->nBetas(c); ++t) F[pCe->iMastEqn(c)[t] - 1] += pCe->Beta(c)[t] * fe[j];
    }
  }
}

void AssembleElemLoads(double* F, const double* fe, const int32_t* LM, const int32_t* IDs, const cConstrEqs* pCe,
                       int32_t n, int32_t nEquations, int32_t nLoads)
{
  // Offsets are widened before multiplying: loading 3 with 1e9 equations starts at 3e9, beyond
  // int32_t.
  for (int32_t L = 0; L < nLoads; ++L)
    AssembleElemLoad(F + static_cast<std::size_t>(L) * nEquations, fe + static_cast<std::size_t>(L) * n, LM, IDs, pCe,
                     n);
}
