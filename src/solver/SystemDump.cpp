/*
 * Writes the equation system and its solution as text, each matrix column from its diagonal
 * upwards, whether stored as skyline or compressed columns. The three dumps share one helper for
 * their vectors.
 */
#include "solver/SystemDump.h"

namespace {

void DumpVectors(std::ostream& os, int32_t nEquations, const double* V, int32_t nLoads)
{
  for (int32_t l = 0; l < nLoads; ++l) {
    os << "  Loading " << l << std::endl;
    // Loadings lie one after another; the cast widens the product before it can overflow 32 bits.
    const double* v = V + static_cast<std::size_t>(l) * nEquations;
    for (int32_t c = 0; c < nEquations; ++c) os << v[c] << " ";
    os << std::endl;
  }
}

}  // namespace

void DumpSystem(std::ostream& os, int32_t nEquations, const int32_t* DiagAddr, const double* SkylMatx,
                const double* LoadVecs, int32_t nLoads)
{
  os << "\nStiffness Matrix:";
  for (int32_t c = 1; c <= nEquations; ++c) {
    os << "\nColuna: " << c << std::endl;
    // DiagAddr needs nEquations + 1 entries, the last one closing the last column.
    for (int32_t a = DiagAddr[c - 1]; a < DiagAddr[c]; ++a) os << SkylMatx[a] << " ";
  }
  os << "\nForce Vector:\n";
  DumpVectors(os, nEquations, LoadVecs, nLoads);
}

void DumpSparseSystem(std::ostream& os, const tSparseMatx& A, const double* LoadVecs, int32_t nLoads)
{
  os << "\nStiffness Matrix:";
  for (int32_t c = 0; c < A.n; ++c) {
    os << "\nColuna: " << c + 1 << std::endl;
    const int64_t b = A.Ap[static_cast<std::size_t>(c)];
    int64_t k = A.Ap[static_cast<std::size_t>(c) + 1] - 1;  // the diagonal, then the rows above it
    // Needs ascending rows, ending at the diagonal. With rows 0 and 2 stored for c = 2, r = 2, 1,
    // 0 prints the diagonal, 0, then the row 0 term; k steps back only on a match.
    for (int64_t r = c; r >= A.Ai[static_cast<std::size_t>(b)]; --r) {
      const bool fHeld = k >= b && A.Ai[static_cast<std::size_t>(k)] == r;
      os << (fHeld ? A.Ax[static_cast<std::size_t>(k--)] : 0.0) << " ";
    }
  }
  os << "\nForce Vector:\n";
  DumpVectors(os, A.n, LoadVecs, nLoads);
}

void DumpDisp(std::ostream& os, int32_t nEquations, const double* LoadVecs, int32_t nLoads)
{
  os << "\nDispl. Vector:\n";
  DumpVectors(os, nEquations, LoadVecs, nLoads);
}
