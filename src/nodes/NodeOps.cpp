// Gather of element data from the nodal tables, scatter of element forces
// into the reactions, nodal forces into the load vectors, and the nodal
// displacements from the solution vectors.
#include <cmath>
#include <iostream>

#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"

// Conn holds 0-based nodes. For 4 nodes in two dimensions, the second coordinate of the second
// node goes to 1 * 2 + 1 = 3 in the node-major layout and to 1 * 4 + 1 = 5 in the DOF-major one.
void cNodeSet::GetElemCoor(int32_t n, const int32_t* Conn, double* Out, uint8_t fLay) const
{
  for (int32_t k = 0; k < n; ++k)
    for (int32_t c = 0; c < nDims; ++c) Out[fLay == 1 ? k * nDims + c : c * n + k] = CoorTabl[DofIndx(c, Conn[k])];
}

void cNodeSet::GetElemDisp(int32_t nDofs, int32_t n, const int32_t* Conn, double* Out, uint8_t fLay, int32_t L0,
                           int32_t L1) const
{
  const std::size_t nBlck = static_cast<std::size_t>(nDofs) * n;
  // The block is chosen by the loading number itself, not by its distance from L0. Loading 2 is
  // written at 2 * nBlck even when L0 is 2, so Out must reach up to the last loading gathered.
  for (int32_t L = L0; L < (L1 < 0 ? nLods : L1); ++L) GetElemDispLoad(nDofs, n, Conn, Out + L * nBlck, fLay, L);
}

// nDofs may be smaller than the DOFs per node, which gathers only the leading ones; it must not be
// larger, or the index would run into the next loading.
void cNodeSet::GetElemDispLoad(int32_t nDofs, int32_t n, const int32_t* Conn, double* Out, uint8_t fLay,
                               int32_t L) const
{
  for (int32_t k = 0; k < n; ++k)
    for (int32_t j = 0; j < nDofs; ++j) Out[fLay == 1 ? k * nDofs + j : j * n + k] = DispTabl[LoadIndx(L, j, Conn[k])];
}

void cNodeSet::GetElemEqId(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutEQ, int32_t* OutID) const
{
  GetElemEqIdLay(nDofs, n, Conn, OutEQ, OutID, 1);
}

// Both arrays are needed to interpret an entry: a negative equation value alone does not tell a
// prescribed DOF from a constraint slave, the code does.
void cNodeSet::GetElemEqIdLay(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutEQ, int32_t* OutID,
                              uint8_t fLay) const
{
  for (int32_t k = 0; k < n; ++k)
    for (int32_t j = 0; j < nDofs; ++j) {
      const int32_t p = fLay == 1 ? k * nDofs + j : j * n + k;
      OutEQ[p] = EQTabl[DofIndx(j, Conn[k])];
      OutID[p] = IDTabl[DofIndx(j, Conn[k])];
    }
}

void cNodeSet::GetElemDofIndx(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutIndx, int32_t* OutEQ,
                              int32_t* OutID, uint8_t fLay) const
{
  // All three outputs share position p, so that one entry describes the same DOF in each of them.
  for (int32_t k = 0; k < n; ++k)
    for (int32_t j = 0; j < nDofs; ++j) {
      const int32_t p = fLay == 1 ? k * nDofs + j : j * n + k;
      const int32_t indx = DofIndx(j, Conn[k]);
      OutIndx[p] = iDofIndx[indx];
      OutEQ[p] = EQTabl[indx];
      OutID[p] = IDTabl[indx];
    }
}

// fe is read DOF-major with all nUnkns rows, whatever layout the element used for its gather.
// Elements that share a node accumulate in the same entry with a plain subtraction, so such calls
// must not run at the same time.
void cNodeSet::SubtElemReac(int32_t n, const int32_t* Conn, const double* fe)
{
  if (ReacTabl.empty()) return;
  const std::size_t nBlck = static_cast<std::size_t>(nUnkns) * n;
  for (int32_t L = 0; L < nLods; ++L)
    for (int32_t j = 0; j < nUnkns; ++j)
      for (int32_t k = 0; k < n; ++k) ReacTabl[LoadIndx(L, j, Conn[k])] -= fe[L * nBlck + j * n + k];
}

// Needs the equation numbers from NumberEquations, and F must hold nEquations values for every
// loading. It adds to what F already contains.
void cNodeSet::AddNodalLoads(int32_t fReac, int32_t nEquations, double* F)
{
  const cConstrEqs* ce = ConstrEqs.get();
  for (std::size_t g = 0; g < nBcnfCmpns.size(); ++g) {
    const int32_t L = iBcnfLoad[g];
    double* FL = F + static_cast<std::size_t>(L) * nEquations;
    for (int32_t r = pBcnfFrst[g]; r < pBcnfFrst[g] + nBcnfCmpns[g]; ++r) {
      const tNodeDofValue& b = BcnfTabl[r];
      const int32_t indx = DofIndx(b.iDof, b.iNode);
      const int32_t e = EQTabl[indx];
      if (e > 0) {
        FL[e - 1] += b.Value;
      } else if (IDTabl[indx] == iDofSlav && ce) {
        const int32_t c = -e - 1;
        for (int32_t t = 0; t < ce->nBetas(c); ++t) FL[ce->iMastEqn(c)[t] - 1] += ce->Beta(c)[t] * b.Value;
      }
    }
  }
  if (fReac != 1 || ReacTabl.empty()) return;
  for (std::size_t g = 0; g < nBcnfCmpns.size(); ++g) {
    const int32_t L = iBcnfLoad[g];
    for (int32_t r = pBcnfFrst[g]; r < pBcnfFrst[g] + nBcnfCmpns[g]; ++r) {
      const tNodeDofValue& b = BcnfTabl[r];
      const int32_t indx = DofIndx(b.iDof, b.iNode);
      const int32_t e = EQTabl[indx];
      if (e >= 0) {
        // Here the share of a slave goes to the nodal position of each master, for which iMastDof
        // is used because iMastEqn holds equation numbers after the numbering.
        ReacTabl[LoadIndx(L, b.iDof, b.iNode)] -= b.Value;
      } else if (IDTabl[indx] == iDofSlav && ce) {
        const int32_t c = -e - 1;
        for (int32_t t = 0; t < ce->nBetas(c); ++t)
          ReacTabl[LoadIndx(L, ce->iMastDof(c)[t], ce->iMastNode(c)[t])] -= ce->Beta(c)[t] * b.Value;
      }
    }
  }
}

// Fills every DOF according to its code and counts the DOFs served, so that a gap shows up at the
// end. U holds one block of nEquations values per loading.
void cNodeSet::FillNodalDisp(int32_t nEquations, const double* U)
{
  const cConstrEqs* ce = ConstrEqs.get();
  int64_t nFilled = 0;
  for (int32_t j = 0; j < nUnkns; ++j)
    for (int32_t i = 0; i < nNods; ++i) {
      const int32_t indx = DofIndx(j, i);
      const int32_t e = EQTabl[indx];
      switch (IDTabl[indx]) {
        case iDofFree:
          for (int32_t L = 0; L < nLods; ++L)
            DispTabl[LoadIndx(L, j, i)] = U[static_cast<std::size_t>(L) * nEquations + e - 1];
          ++nFilled;
          break;
        case iDofRstr:
          for (int32_t L = 0; L < nLods; ++L) DispTabl[LoadIndx(L, j, i)] = 0.0;
          ++nFilled;
          break;
        case iDofSlav:
          if (!ce) break;
          for (int32_t L = 0; L < nLods; ++L) {
            const int32_t c = -e - 1;
            double u = 0.0;
            for (int32_t t = 0; t < ce->nBetas(c); ++t)
              u += ce->Beta(c)[t] * U[static_cast<std::size_t>(L) * nEquations + ce->iMastEqn(c)[t] - 1];
            DispTabl[LoadIndx(L, j, i)] = u;
          }
          ++nFilled;
          break;
        // Prescribed DOFs pass through here uncounted and are filled from their records in the
        // loop below.
        default: break;
      }
    }
  for (std::size_t k = 0; k < BcedTabl.size(); ++k) {
    const tNodeDofValue& b = BcedTabl[k];
    const int32_t indx = DofIndx(b.iDof, b.iNode);
    // A record counts only if its DOF still refers back to it. Without this test a DOF prescribed
    // twice would be counted twice, and the total below would not match.
    if (IDTabl[indx] != iDofBced || EQTabl[indx] != -static_cast<int32_t>(k + 1)) continue;
    // A prescribed displacement has no loading number, so the same value applies to all loadings.
    for (int32_t L = 0; L < nLods; ++L) DispTabl[LoadIndx(L, b.iDof, b.iNode)] = b.Value;
    ++nFilled;
  }
  if (nFilled != static_cast<int64_t>(nUnkns) * nNods) {
    std::cout << "\nERROR: Missing ";
    ErrorExit(ExitCode::NotAvailable);
  }
}

double cNodeSet::MaxAbsDisp() const
{
  double mx = 0.0;
  for (const double d : DispTabl) mx = std::fabs(d) > mx ? std::fabs(d) : mx;
  return mx;
}

// Works in place on the accumulated sums, so it must run once, after the last contribution; a
// second call would divide again. A sum of 10 from 4 contributions becomes 2.5.
void cNodeSet::AverageNodalStrs()
{
  if (NodalStrsTabl.empty()) return;
  const std::size_t nC = static_cast<std::size_t>(nStrsCmpns);
  for (int32_t L = 0; L < nLods; ++L)
    for (int32_t i = 0; i < nNods; ++i) {
      double* v = &NodalStrsTabl[(static_cast<std::size_t>(L) * nNods + i) * nC];
      // The number of contributions is kept per node and serves all loadings, so it must not be
      // counted again for each loading.
      const int32_t c = nStrsCntbTabl[i];
      for (std::size_t k = 0; k < nC; ++k) {
        if (c == 0) v[k] = 1.23e-11;
        else if (c > 1) v[k] /= c;
      }
    }
}
