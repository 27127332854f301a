/*
 * Reads the constraint equations into packed tables, ties their slave DOFs to them through ID and
 * EQ, and lists them. Reading takes two passes: the first stores each equation, term by term or as
 * a rigid link worked out from the coordinates, and the second checks the masters once all slave
 * codes are set. Most input errors only raise a flag, so one run can report several. Coor and the
 * restraint codes in ID must be filled beforehand.
 */
#include "nodes/ConstrEqs.h"

#include <iomanip>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "nodes/NodeSet.h"

cConstrEqs::cConstrEqs(int32_t nConstrEqs, int32_t nMaxmBetas)
    : nCeqns(nConstrEqs), nMaxm(nMaxmBetas)
{
  // Three head values and three rows of nMaxmBetas per equation: 2 equations of up to 4 terms need
  // 3 * 5 * 2 = 30 integers and 8 coefficients.
  AllocTabl(CeqnInts, 3 * (static_cast<uint64_t>(nMaxmBetas) + 1) * nConstrEqs, 0, "the constraint equations");
  AllocTabl(CeqnBetas, static_cast<uint64_t>(nConstrEqs) * nMaxmBetas, 0.0, "the constraint equations");
}

// Takes the master DOFs from iMastDof, which ReadConstrEqs does not fill, so it belongs after the
// equation numbering. The heading covers three terms; longer equations run on along the same line.
void cConstrEqs::ListConstrEqs(std::ostream& os) const
{
  os << '\n'
     << "     |_________Slave DOF |________________ Master DOF's _________________________________\n"
     << " nEqn| Node  Dir  nBetas |   N1 DOF1     Beta1 |   N2 DOF2     Beta2 |   N3 DOF3     Beta3\n";
  for (int32_t c = 0; c < nCeqns; ++c) {
    os << std::setw(5) << c + 1 << std::setw(6) << iSlavNode(c) + 1 << std::setw(5) << iSlavDof(c) + 1
       << std::setw(8) << nBetas(c);
    for (int32_t t = 0; t < nBetas(c); ++t)
      os << std::setw(7) << iMastNode(c)[t] + 1 << std::setw(5) << iMastDof(c)[t] + 1 << std::setw(10)
         << Beta(c)[t];
    os << '\n';
  }
  os << '\n';
}

void cConstrEqs::ReadConstrEqs(cReader& rd, int32_t nRead, int32_t nNodes, int32_t nUnknsPerNode, int32_t nDimns,
                               int32_t* EQ, int32_t* ID, const double* Coor)
{
  bool fErr = false;
  std::vector<uint8_t> fGiven(static_cast<std::size_t>(nCeqns), 0);
  // A rigid link turns the master's rotations into slave translations: only
  // plane frames (u, v, theta) and space frames (six DOFs) have them.
  const bool fFram = (nDimns == 2 && nUnknsPerNode == 3) || (nDimns == 3 && nUnknsPerNode == 6);
  // Tables run DOF by DOF: with 10 nodes, DOF 1 of node 4 (both from 0) is entry 14.
  auto Indx = [nNodes](int32_t dof, int32_t node) { return static_cast<std::size_t>(dof) * nNodes + node; };

  for (int32_t q = 0; q < nRead; ++q) {
    const int32_t c = rd.Int("a constraint equation number");
    const int32_t s = rd.Int("a slave node number");
    const int32_t d = rd.Int("a slave DOF number");
    const int32_t nb = rd.Int("a number of coefficients");
    const bool fCOk = c >= 1 && c <= nCeqns;
    const bool fSOk = s >= 1 && s <= nNodes;
    const bool fDOk = d >= 1 && d <= nUnknsPerNode;
    if (!fCOk) {
      std::cout << "ERROR, constraint number [" << c << "] outside range.\n";
      fErr = true;
    } else if (fGiven[c - 1]) {
      // A second equation of the same number would leave one number without
      // data and its first slave tied to the other slave's masters.
      std::cout << "ERROR, constraint number [" << c << "] given twice.\n";
      fErr = true;
    }
    if (!fSOk) {
      std::cout << "ERROR, slave node number [" << s << "] outside range.\n";
      fErr = true;
    }
    if (!fDOk) {
      std::cout << "ERROR, DOF number [" << d << "] outside range.\n";
      fErr = true;
    }
    // Ends at once, because this count tells how many values follow and must fit the row. Zero is
    // valid and asks for a rigid link.
    if (nb < 0 || nb > nMaxm) {
      std::cout << "ERROR, number of coefficients [" << nb << "] outside range.\n";
      ErrorExit(ExitCode::InputData);
    }
    const bool fStore = fCOk && !fGiven[c - 1];
    if (fSOk && fDOk) {
      const std::size_t k = Indx(d - 1, s - 1);
      // A nonzero code also catches a DOF that an earlier equation made a slave, so no DOF gets
      // two equations.
      if (ID[k] != 0) {
        std::cout << "ERROR, in constraint equation [" << c << "] slave node [" << s
                  << "] has a restrained or constrained DOF.\n";
        fErr = true;
      } else if (fStore) {
        ID[k] = -2;
        EQ[k] = -c;
      }
    }
    const int32_t c0 = c - 1;
    if (fStore) {
      fGiven[c0] = 1;
      iSlavNode(c0) = s - 1;
      iSlavDof(c0) = d - 1;
      // Stays zero when a rigid link is rejected below, so the master check finds no terms.
      nBetas(c0) = 0;
    }

    if (nb > 0) {
      int32_t n = 0;  // terms stored: only valid ones, so that the master check sees no others
      for (int32_t t = 0; t < nb; ++t) {
        const int32_t m = rd.Int("a master node number");
        const int32_t k = rd.Int("a master DOF number");
        const double beta = rd.Real("a constraint coefficient");
        bool fOk = true;
        if (m < 1 || m > nNodes) {
          std::cout << "ERROR, master node number [" << m << "] outside range in constraint " << c << '\n';
          fOk = false;
        }
        if (k < 1 || k > nUnknsPerNode) {
          std::cout << "ERROR, DOF number [" << k << "] outside rangein constraint " << c << '\n';
          fOk = false;
        }
        fErr = fErr || !fOk;
        // All three values are read even for a dropped term, which keeps the reader in step with
        // the input.
        if (!fStore || !fOk) continue;
        iMastNode(c0)[n] = m - 1;
        iMastEqn(c0)[n] = k - 1;
        Beta(c0)[n] = beta;
        ++n;
      }
      if (fStore) nBetas(c0) = n;
      continue;
    }

    // Rigid link from the slave to master node m.
    if (nMaxm < 3) {
      std::cout << "ERROR, nMaxmBetas must be at least 3 for constraint generation.\n";
      InputLines.NoteIin(cNodeSet::CountLines.Ceqn,
                         "the ::CEQN line gives room for " + Counted(nMaxm, "coefficient") +
                             " per constraint equation (its second number); a rigid link needs 3");
      ErrorExit(ExitCode::InputData);
    }
    const int32_t m = rd.Int("a master node number");
    if (m < 1 || m > nNodes) {
      std::cout << "ERROR, master node number [" << m << "] outside range in constraint " << c << '\n';
      fErr = true;
      continue;
    }
    if (!fFram) {
      std::cout << "ERROR, in constraint equation [" << c << "] a rigid link needs a plane or space frame model.\n";
      fErr = true;
      continue;
    }
    if (!fStore || !fSOk || !fDOk) continue;
    double D[3] = {0.0, 0.0, 0.0};  // slave minus master
    for (int32_t x = 0; x < nDimns; ++x) D[x] = Coor[Indx(x, s - 1)] - Coor[Indx(x, m - 1)];
    int32_t n = 0;
    auto Term = [&](int32_t dof, double beta) {
      iMastNode(c0)[n] = m - 1;
      iMastEqn(c0)[n] = dof;
      Beta(c0)[n] = beta;
      ++n;
    };
    // Negated offsets are written 0 - x so that a zero offset lists as 0.
    const int32_t i = d - 1;
    Term(i, 1.0);
    if (nDimns == 2) {
      // Small rotation about z: with D = (3, 4) the slave gets u = u_m - 4 theta and v = v_m + 3
      // theta. A slave rotation simply equals the master's.
      if (i == 0) Term(2, 0.0 - D[1]);
      if (i == 1) Term(2, D[0]);
    } else if (i < 3) {
      // Component i of the cross product rotation x D, with a and b following i cyclically. For i
      // = 0 and D = (1, 2, 3) the slave gets the master's x displacement plus 3 times its rotation
      // about y minus 2 times that about z.
      const int32_t a = (i + 1) % 3, b = (i + 2) % 3;
      Term(3 + a, D[b]);
      Term(3 + b, 0.0 - D[a]);
    }
    nBetas(c0) = n;
  }

  // Waits until all equations are read, since a later one can turn an earlier master into a slave.
  // Refusing such chains lets assembly replace a slave by its masters in one step.
  for (int32_t c = 0; c < nCeqns; ++c) {
    if (!fGiven[c]) continue;
    for (int32_t t = 0; t < nBetas(c); ++t) {
      const int32_t m = iMastNode(c)[t];
      if (static_cast<std::size_t>(m) < fNodeUsed.size()) fNodeUsed[m] = 1;
      if (ID[Indx(iMastEqn(c)[t], m)] != 0) {
        std::cout << "ERROR, in constraint equation [" << c + 1 << "] master node [" << m + 1
                  << "] has a restrained or constrained DOF.\n";
        fErr = true;
      }
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}
