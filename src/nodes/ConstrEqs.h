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
//
// ReadConstrEqs reads the equations of '::CEQN': explicit terms, or a rigid
// link from the slave to one master node generated from the coordinates
// (frame models only). It marks the master nodes in fNodeUsed and gives each
// slave DOF the code -2 and the EQ entry -(c+1).
#include <cstdint>
#include <ostream>
#include <vector>

class cReader;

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

  // Reads nRead equations (at most nConstrEqs) into this object. EQ, ID and
  // Coor are the node set's DOF-major tables (nUnknsPerNode rows of nNodes).
  // Errors are written to standard output; every equation is read before the
  // run ends with code 5000, except a number of coefficients out of range and
  // a generation without room for three terms, which end it at once.
  void ReadConstrEqs(cReader& rd, int32_t nRead, int32_t nNodes, int32_t nUnknsPerNode, int32_t nDimns,
                     int32_t* EQ, int32_t* ID, const double* Coor);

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
