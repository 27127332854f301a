#pragma once
// cConstrEqs: the constraint equations of the model, slave = sum of
// beta_t * master_t.
//
// It owns one integer block (slave node, slave DOF and number of terms of
// every equation, then the rows of master nodes, master DOFs and master
// equations) and one block of coefficients; each row has room for
// nMaxmBetas terms. Everything is 0-based. iMastEqn holds the master DOF as
// read until the equation numbering replaces it by the master's equation
// number and moves the DOF to iMastDof.
#include <cstdint>
#include <ostream>
#include <vector>

class cConstrEqs {
public:
  // Both counts must be at least 0 (checked by the counting pass).
  cConstrEqs(int32_t nConstrEqs, int32_t nMaxmBetas);

  int32_t nConstrEqs() const { return nCeqns; }
  int32_t nMaxmBetas() const { return nMaxm; }

  int32_t& iSlavNode(int32_t c) { return CeqnInts[c]; }
  int32_t& iSlavDof(int32_t c) { return CeqnInts[nCeqns + c]; }
  int32_t& nBetas(int32_t c) { return CeqnInts[2 * static_cast<std::size_t>(nCeqns) + c]; }
  int32_t iSlavNode(int32_t c) const { return CeqnInts[c]; }
  int32_t iSlavDof(int32_t c) const { return CeqnInts[nCeqns + c]; }
  int32_t nBetas(int32_t c) const { return CeqnInts[2 * static_cast<std::size_t>(nCeqns) + c]; }

  // Rows of nMaxmBetas terms of equation c.
  int32_t* iMastNode(int32_t c) { return CeqnInts.data() + RowStart(0, c); }
  int32_t* iMastDof(int32_t c) { return CeqnInts.data() + RowStart(1, c); }
  int32_t* iMastEqn(int32_t c) { return CeqnInts.data() + RowStart(2, c); }
  double* Beta(int32_t c) { return CeqnBetas.data() + static_cast<std::size_t>(c) * nMaxm; }
  const int32_t* iMastNode(int32_t c) const { return CeqnInts.data() + RowStart(0, c); }
  const int32_t* iMastDof(int32_t c) const { return CeqnInts.data() + RowStart(1, c); }
  const int32_t* iMastEqn(int32_t c) const { return CeqnInts.data() + RowStart(2, c); }
  const double* Beta(int32_t c) const { return CeqnBetas.data() + static_cast<std::size_t>(c) * nMaxm; }

  // Table of the equations: slave node and DOF, then node, DOF and beta of
  // every term, numbers counted from 1.
  void ListConstrEqs(std::ostream& os) const;

private:
  std::size_t RowStart(int32_t table, int32_t c) const
  {
    return 3 * static_cast<std::size_t>(nCeqns) + (static_cast<std::size_t>(table) * nCeqns + c) * nMaxm;
  }

  int32_t nCeqns;
  int32_t nMaxm;
  std::vector<int32_t> CeqnInts;  // [3 * (nMaxmBetas + 1) * nConstrEqs]
  std::vector<double> CeqnBetas;  // [nConstrEqs * nMaxmBetas]
};
