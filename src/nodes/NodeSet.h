#pragma once
// cNodeSet: everything the model knows per node.
//
// It owns the coordinates, the code (ID) and equation entry (EQ) of every
// degree of freedom, the prescribed displacements, the nodal forces of every
// loading, the nodal springs, the optional constraint equations and, after
// the solution, the displacements, reactions and averaged nodal stresses.
// Nodal tables are DOF-major: DOF j (0-based) of node i (0-based) sits at
// the nodal index j*nNodes + i; tables per loading repeat that block once
// per loading. All sizes are fixed at construction from the counts of the
// first pass; the :NODE reader checks every node and DOF number it stores.
//
// DOF codes: 0 free, 1 restrained, 4 prescribed displacement, -2 slave of a
// constraint equation. EQ after numbering: the equation number (from 1) of a
// free DOF, 0 for a restrained one, -(k+1) for the BcedList record k of a
// prescribed DOF, -(c+1) for the constraint equation c of a slave.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "nodes/ConstrEqs.h"

class cReader;

struct tNodeDofValue {
  int32_t iNode = 0;  // 0-based node
  int32_t iDof = 0;   // 0-based DOF
  double Value = 0.0;
};

enum : int32_t { iDofFree = 0, iDofRstr = 1, iDofBced = 4, iDofSlav = -2 };

struct tNodeCountLines {
  int64_t Bced = 0, Bcnf = 0, Ceqn = 0;
};

class cNodeSet {
public:
  // Sizes from ModlSize (nNodes, nUnknsPerNode, nDimns and the list counts)
  // and AnlsParm.nLoads. fGiD: the plot type is GiD; fReac: reactions wanted.
  cNodeSet(bool fGiD, int32_t fReac);

  // First pass over :NODE: sets the node and list counts in ModlSize.
  static void CountNodeBlock(cReader& rd, bool& fError, int32_t nLoads);
  // Lines of <name>.iin of the counts that sized the nodal lists in the
  // first pass (the last ::BCED, ::BCNF and ::CEQN lines), for the notes of
  // a list that overruns them.
  static inline tNodeCountLines CountLines;
  // The message when nNodes nodes with nLoads loadings (and the medium read
  // so far) would not fit the 32-bit nodal tables, else "". The first pass
  // asks at :NODE and again at its end, when :PARM may have come later.
  static std::string NodeLimitError(int32_t nNodes, int32_t nLoads);
  // Second pass over :NODE: reads and checks the data.
  void ReadNodeBlock(cReader& rd);

  // Automatic restraints and equation numbers; returns nEquations.
  int32_t NumberEquations();

  // --- gather (fLay 1: node-major, 0: DOF-major) ---
  void GetElemCoor(int32_t n, const int32_t* Conn, double* Out, uint8_t fLay) const;
  // Loadings L0 .. L1-1 (all by default), each at its own block of Out, so
  // that a writer going loading by loading gathers each value once.
  void GetElemDisp(int32_t nDofs, int32_t n, const int32_t* Conn, double* Out, uint8_t fLay, int32_t L0 = 0,
                   int32_t L1 = -1) const;
  // Loading L alone, at the start of Out (nDofs x n values).
  void GetElemDispLoad(int32_t nDofs, int32_t n, const int32_t* Conn, double* Out, uint8_t fLay, int32_t L) const;
  void GetElemEqId(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutEQ, int32_t* OutID) const;
  void GetElemEqIdLay(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutEQ, int32_t* OutID,
                      uint8_t fLay) const;
  void GetElemDofIndx(int32_t nDofs, int32_t n, const int32_t* Conn, int32_t* OutIndx, int32_t* OutEQ,
                      int32_t* OutID, uint8_t fLay) const;

  // --- scatter and load vectors ---
  // fe: per loading nUnknsPerNode rows of n values.
  void SubtElemReac(int32_t n, const int32_t* Conn, const double* fe);
  void AddNodalLoads(int32_t fReac, int32_t nEquations, double* F);
  void FillNodalDisp(int32_t nEquations, const double* U);
  double MaxAbsDisp() const;

  // --- listings ---
  void ListCoor(std::ostream& os) const;
  void ListDofs(std::ostream& os) const;
  void ListSprn(std::ostream& os) const;
  void ListBced(std::ostream& os) const;
  void ListBcnf(std::ostream& os) const;
  void ListNodalResults(std::ostream& os);

  // --- sizes ---
  int32_t nNodes() const { return nNods; }
  int32_t nUnknsPerNode() const { return nUnkns; }
  int32_t nDimns() const { return nDims; }
  int32_t nLoads() const { return nLods; }
  int32_t nNodalStrsCmpns() const { return nStrsCmpns; }

  // --- nodal tables ---
  int32_t DofIndx(int32_t j, int32_t i) const { return j * nNods + i; }
  double Coor(int32_t c, int32_t i) const { return CoorTabl[DofIndx(c, i)]; }
  // True once a '::COOR' list has been read.
  bool CoorsRead() const { return fCoorRead; }
  int32_t EQ(int32_t j, int32_t i) const { return EQTabl[DofIndx(j, i)]; }
  int32_t ID(int32_t j, int32_t i) const { return IDTabl[DofIndx(j, i)]; }
  const std::vector<double>& CoorData() const { return CoorTabl; }
  const std::vector<int32_t>& EQData() const { return EQTabl; }
  const std::vector<int32_t>& IDData() const { return IDTabl; }

  // Displacements [nLoads][nUnknsPerNode][nNodes]; writable for the run's
  // replacement of plotted displacements.
  double Disp(int32_t L, int32_t j, int32_t i) const { return DispTabl[LoadIndx(L, j, i)]; }
  std::vector<double>& DispData() { return DispTabl; }
  const std::vector<double>& DispData() const { return DispTabl; }

  // Reaction accumulator [nLoads][nUnknsPerNode][nNodes]; it exists when
  // the reactions flag is 1 (and is empty without loadings or nodes).
  // Element groups add their end forces at L*nUnknsPerNode*nNodes + nodal
  // index.
  bool HasReac() const { return fReacTabl; }
  double* Reac() { return ReacTabl.empty() ? nullptr : ReacTabl.data(); }
  const double* Reac() const { return ReacTabl.empty() ? nullptr : ReacTabl.data(); }
  double& Reac(int32_t L, int32_t indx) { return ReacTabl[static_cast<std::size_t>(L) * nUnkns * nNods + indx]; }
  const std::vector<double>& ReacRslt() const { return ReacRsltTabl; }

  // Lists in input order.
  const std::vector<tNodeDofValue>& BcedList() const { return BcedTabl; }
  const std::vector<tNodeDofValue>& BcnfList() const { return BcnfTabl; }
  const std::vector<tNodeDofValue>& SprnList() const { return SprnTabl; }
  // Prescribed displacement of a DOF with code 4, given its EQ entry -(k+1).
  double BcedValue(int32_t eqRef) const { return BcedTabl[static_cast<std::size_t>(-eqRef - 1)].Value; }

  int32_t nBcnfGrups() const { return static_cast<int32_t>(nBcnfCmpns.size()); }
  int32_t nBcnfCmpnsOf(int32_t g) const { return nBcnfCmpns[g]; }
  int32_t iBcnfLoadOf(int32_t g) const { return iBcnfLoad[g]; }
  int32_t iBcnfGrupOfLoadOf(int32_t L) const { return iBcnfGrupOfLoad[L]; }
  int32_t iBcnfFrstOf(int32_t g) const { return pBcnfFrst[g]; }

  // Constraint equations, or nullptr.
  cConstrEqs* pConstrEqs() { return ConstrEqs.get(); }
  const cConstrEqs* pConstrEqs() const { return ConstrEqs.get(); }

  // Averaged nodal stresses for GiD [nLoads][nNodes][nNodalStrsCmpns] and
  // the number of contributions per node; empty unless GiD and a continuum.
  std::vector<double>& NodalStrs() { return NodalStrsTabl; }
  const std::vector<double>& NodalStrs() const { return NodalStrsTabl; }
  std::vector<int32_t>& nStrsCntb() { return nStrsCntbTabl; }
  // Divides every node's sums by its number of contributions; a node that
  // no element reached gets 1.23e-11 for every value.
  void AverageNodalStrs();

private:
  std::size_t LoadIndx(int32_t L, int32_t j, int32_t i) const
  {
    return static_cast<std::size_t>(L) * nUnkns * nNods + static_cast<std::size_t>(j) * nNods + i;
  }
  std::size_t NodalSize() const { return static_cast<std::size_t>(nUnkns) * nNods; }

  void ReadCoor(cReader& rd, int32_t nEntries);
  void ReadRstr(cReader& rd);
  void ReadSprn(cReader& rd);
  void ReadBced(cReader& rd);
  void ReadBcnf(cReader& rd);
  void ReadCeqn(cReader& rd);
  void ListLoadBlock(std::ostream& os, const std::vector<double>& tabl, int32_t L) const;

  int32_t nNods = 0;
  int32_t nUnkns = 0;
  int32_t nDims = 0;
  int32_t nLods = 0;

  std::unique_ptr<cConstrEqs> ConstrEqs;
  std::vector<tNodeDofValue> BcedTabl;
  std::vector<tNodeDofValue> BcnfTabl;
  std::vector<tNodeDofValue> SprnTabl;
  int32_t nStrsCmpns = 0;
  std::vector<uint8_t> fCoorGiven;
  bool fCoorRead = false;
  std::vector<int32_t> iDofIndx;
  std::vector<int32_t> EQTabl;
  std::vector<int32_t> IDTabl;
  std::vector<int32_t> nBcnfCmpns;
  std::vector<int32_t> iBcnfLoad;
  std::vector<int32_t> iBcnfGrupOfLoad;
  std::vector<double> CoorTabl;
  std::vector<double> DispTabl;
  bool fReacTabl = false;  // the reaction tables exist (reactions flag 1)
  std::vector<double> ReacTabl;
  std::vector<double> ReacRsltTabl;
  std::vector<double> NodalStrsTabl;
  std::vector<int32_t> nStrsCntbTabl;
  std::vector<int32_t> pBcnfFrst;  // first BcnfList record of each group
  // Records read so far by the :NODE reader. Several lists of one kind in a
  // block (or a repeated block) go on filling the tables of the first pass,
  // so that no earlier record is ever replaced.
  int32_t nBcedRead = 0;
  int32_t nBcnfGrupsRead = 0;
  int32_t nBcnfRcdsRead = 0;
  bool fSprnRead = false;
};
