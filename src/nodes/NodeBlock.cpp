// The two passes over the :NODE block: counting (sizes for construction)
// and reading (coordinates, restraints, springs, prescribed displacements,
// nodal forces).
#include <algorithm>
#include <iostream>
#include <limits>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "nodes/NodeSet.h"

namespace {

// Largest node count accepted; with it and the DOF and loading counts every
// nodal index of a table per loading fits in 32 bits (checked separately).
constexpr int64_t nMaxmNodes = 10000000;

// Up to four characters after "::" (or after a single leading colon).
std::string SubCmndName(const std::string& tok)
{
  return tok.size() > 2 ? tok.substr(2, 4) : std::string();
}

std::string Str(int64_t v) { return std::to_string(v); }

}  // namespace

void cNodeSet::CountNodeBlock(cReader& rd, bool& fError, int32_t nLoads)
{
  int32_t nEsstBCs = 0, nNatrLoads = 0, nMaxmLoadCmpns = 0, nSprns = 0, nConstrEqs = 0, nMaxmBetas = 0;
  const int32_t nNodes = rd.Int("the number of nodes");
  if (nNodes < 1 || nNodes > nMaxmNodes)
    rd.Fail("number of nodes [" + Str(nNodes) + "] outside allowed range (1 to " + Str(nMaxmNodes) + ").");
  const int64_t nNodalVals = 6 * static_cast<int64_t>(nLoads) * nNodes;
  if (nNodalVals > std::numeric_limits<int32_t>::max())
    rd.Fail("number of nodes [" + Str(nNodes) + "] times 6 DOFs times number of loadings [" + Str(nLoads) +
            "] is too large.");

  for (;;) {
    const std::string tok = rd.NextColonToken("the sub-commands");
    const std::string name = SubCmndName(tok);
    if (name == "COOR" || name == "RSTR") continue;
    if (name == "SPRN") {
      nSprns = 0;
      while (rd.Int("a node number in '::SPRN'") != 0) {
        ++nSprns;
        rd.SkipLine();
      }
    } else if (name == "BCED") {
      nEsstBCs = rd.Int("the number of prescribed displacements");
    } else if (name == "BCNF") {
      nNatrLoads = rd.Int("the number of loadings with nodal forces");
      nMaxmLoadCmpns = rd.Int("the maximum number of nodal forces");
    } else if (name == "CEQN") {
      nConstrEqs = rd.Int("the number of constraint equations");
      nMaxmBetas = rd.Int("the maximum number of coefficients");
      if (nConstrEqs < 0 || nMaxmBetas < 0) {
        std::cout << "ERROR: imcompatible parameters given in constraint equations"
                  << "\n  nConstrEqs = " << nConstrEqs << "\n  nMaxmBetas = " << nMaxmBetas;
        ErrorExit(ExitCode::InputData);
      }
      // Every equation has its own slave DOF. nMaxmBetas is only the room for
      // terms of one equation; the table of all rows must stay addressable.
      const int64_t nDofs = 6 * static_cast<int64_t>(nNodes);
      if (nConstrEqs > nDofs ||
          3 * (static_cast<int64_t>(nMaxmBetas) + 1) * nConstrEqs > std::numeric_limits<int32_t>::max())
        rd.Fail("constraint equation sizes nConstrEqs [" + Str(nConstrEqs) + "] and nMaxmBetas [" +
                Str(nMaxmBetas) + "] are inconsistent with " + Str(nNodes) + " nodes.");
    } else if (name == "END") {
      break;
    } else {
      std::cout << "\nERROR: missing '::END' or command not implemented in ':NODE'.";
      ErrorExit(ExitCode::InputData);
    }
  }

  if (nEsstBCs < 0 || nEsstBCs > 6 * static_cast<int64_t>(nNodes)) {
    std::cout << "\nERROR: number of essential BC's  [" << nEsstBCs << "] is inconsistent.";
    fError = true;
  }
  if (nNatrLoads < 0 || nNatrLoads > nLoads) {
    std::cout << "\nERROR: number of natural loads [" << nNatrLoads << "] outside allowed range.";
    fError = true;
  }
  if (nMaxmLoadCmpns < 0 || nMaxmLoadCmpns > std::max<int64_t>(100, nNodalVals)) {
    std::cout << "\nERROR: maximum number of load components [" << nMaxmLoadCmpns << "] is inconsistent.";
    ErrorExit(ExitCode::InputData);
  }
  if (fError) ErrorExit(ExitCode::InputData);

  ModlSize.nNodes = nNodes;
  ModlSize.nEsstBCs = nEsstBCs;
  ModlSize.nNatrLoads = nNatrLoads;
  ModlSize.nMaxmLoadCmpns = nMaxmLoadCmpns;
  ModlSize.nSprns = nSprns;
  ModlSize.nConstrEqs = nConstrEqs;
  ModlSize.nMaxmBetas = nMaxmBetas;
}

void cNodeSet::ReadNodeBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of nodes");
  // The tables were sized by the first pass; a second :NODE block must
  // describe the same nodes.
  if (n != nNods) rd.Fail("number of nodes [" + Str(n) + "] differs from the first :NODE block [" + Str(nNods) + "].");
  const bool fEcho = nNods < 500;

  for (;;) {
    const std::string tok = rd.Word("the sub-commands");
    const std::string name = cReader::IsCmnd(tok) ? SubCmndName(tok) : std::string();
    if (name == "COOR") {
      ReadCoor(rd);
      if (fEcho) ListCoor(std::cout);
    } else if (name == "RSTR") {
      ReadRstr(rd);
      if (fEcho) ListDofs(std::cout);
    } else if (name == "SPRN") {
      ReadSprn(rd);
      if (fEcho) ListSprn(std::cout);
    } else if (name == "BCED") {
      ReadBced(rd);
      if (fEcho) ListBced(std::cout);
    } else if (name == "BCNF") {
      ReadBcnf(rd);
      if (fEcho) ListBcnf(std::cout);
    } else if (name == "CEQN") {
      ReadCeqn(rd);
    } else if (name == "END") {
      return;
    } else {
      std::cout << "ERROR: trying to read " << "':NODE::'";
      ErrorExit(ExitCode::InputData);
    }
  }
}

void cNodeSet::ReadCeqn(cReader& rd)
{
  const int32_t nCeqns = rd.Int("the number of constraint equations");
  const int32_t nMaxm = rd.Int("the maximum number of coefficients");
  const int32_t nBuilt = ConstrEqs ? ConstrEqs->nConstrEqs() : 0;
  const int32_t nMaxmBuilt = ConstrEqs ? ConstrEqs->nMaxmBetas() : 0;
  if (nCeqns < 0 || nCeqns > nBuilt || nMaxm < 0 || nMaxm > nMaxmBuilt)
    rd.Fail("'::CEQN' sizes [" + Str(nCeqns) + "] [" + Str(nMaxm) + "] exceed those of the first reading [" +
            Str(nBuilt) + "] [" + Str(nMaxmBuilt) + "].");
  if (nCeqns == 0) return;
  ConstrEqs->ReadConstrEqs(rd, nCeqns, nNods, nUnkns, nDims, EQTabl.data(), IDTabl.data(), CoorTabl.data());
}

void cNodeSet::ReadCoor(cReader& rd)
{
  bool fErr = false;
  fCoorGiven.assign(nNods, 0);
  const double scal = rd.Real("the coordinate scale factor");
  for (int32_t k = 0; k < nNods; ++k) {
    const int32_t n = rd.Int("a node number in '::COOR'");
    if (n < 1 || n > nNods) {
      std::cout << "\nERROR: node " << n << " outside allowed range in coord. list.";
      rd.SkipLine();
      fErr = true;
    } else if (fCoorGiven[n - 1]) {
      std::cout << "\nERROR: repeated node " << n << " in coordinate list.";
      rd.SkipLine();
      fErr = true;
    } else {
      fCoorGiven[n - 1] = 1;
      for (int32_t c = 0; c < nDims; ++c) CoorTabl[DofIndx(c, n - 1)] = rd.Real("a coordinate") * scal;
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadRstr(cReader& rd)
{
  bool fErr = false;
  for (;;) {
    const int32_t n = rd.Int("a node number in '::RSTR'");
    if (n == 0) break;
    if (n < 1 || n > nNods) {
      std::cout << "\nERROR: node " << n << " outside allowed range in restraint list.";
      rd.SkipLine();
      fErr = true;
      continue;
    }
    for (int32_t j = 0; j < nUnkns; ++j) {
      const int32_t code = rd.Int("a restraint code");
      if (code == 1) {
        IDTabl[DofIndx(j, n - 1)] = iDofRstr;
      } else if (code != 0) {
        std::cout << "\nERROR: node " << n << " with restraint different from 0 or 1.";
        fErr = true;
      }
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadSprn(cReader& rd)
{
  bool fErr = false;
  const int32_t nSprns = static_cast<int32_t>(SprnTabl.size());
  for (int32_t k = 0; k < nSprns; ++k) {
    const int32_t n = rd.Int("a node number in '::SPRN'");
    const int32_t d = rd.Int("a DOF number in '::SPRN'");
    const double s = rd.Real("a spring coefficient");
    if (n < 1 || n > nNods || d < 1 || d > nUnkns) {
      std::cout << "\nERROR: node [" << n << "] or DOF [" << d << "] outside allowed ranges in SPRN list.";
      fErr = true;
    } else if (IDTabl[DofIndx(d - 1, n - 1)] != iDofFree) {
      std::cout << "\nERROR: trying to overwrite BC on node [" << n << "], DOF [" << d << "] in SPRN list.";
      fErr = true;
    } else {
      SprnTabl[k] = {n - 1, d - 1, s};
    }
  }
  rd.SkipLine();
  rd.SkipLine();
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadBced(cReader& rd)
{
  const int32_t nBceds = rd.Int("the number of prescribed displacements");
  if (nBceds < 1) return;
  if (nBceds != static_cast<int32_t>(BcedTabl.size()))
    rd.Fail("number of prescribed displacements [" + Str(nBceds) + "] in '::BCED' differs from the first pass [" +
            Str(static_cast<int64_t>(BcedTabl.size())) + "].");
  bool fErr = false;
  for (int32_t k = 0; k < nBceds; ++k) {
    const int32_t n = rd.Int("a node number in '::BCED'");
    const int32_t d = rd.Int("a DOF number in '::BCED'");
    const double u = rd.Real("a prescribed displacement");
    if (n < 1 || n > nNods || d < 1 || d > nUnkns) {
      std::cout << "\nERROR: node [" << n << "] or DOF [" << d << "] outside allowed ranges in BCED list.";
      fErr = true;
      continue;
    }
    const int32_t indx = DofIndx(d - 1, n - 1);
    if (IDTabl[indx] == iDofBced) {
      std::cout << "\nWARNING: Essential BC overwritten for node " << n << ", DOF " << d;
    } else if (IDTabl[indx] != iDofFree) {
      std::cout << "\nERROR: trying to overwrite BC on node [" << n << "], DOF [" << d << "] in BCED list.";
      fErr = true;
      continue;
    }
    BcedTabl[k] = {n - 1, d - 1, u};
    IDTabl[indx] = iDofBced;
    EQTabl[indx] = -(k + 1);
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadBcnf(cReader& rd)
{
  const int32_t nNatrLoads = rd.Int("the number of loadings with nodal forces");
  const int32_t nMaxmLoadCmpns = rd.Int("the maximum number of nodal forces");
  if (nNatrLoads < 1) return;
  if (nNatrLoads != static_cast<int32_t>(nBcnfCmpns.size()) ||
      (nMaxmLoadCmpns != static_cast<int32_t>(BcnfTabl.size())))
    rd.Fail("counts [" + Str(nNatrLoads) + "] [" + Str(nMaxmLoadCmpns) +
            "] of '::BCNF' differ from the first pass [" + Str(static_cast<int64_t>(nBcnfCmpns.size())) + "] [" +
            Str(static_cast<int64_t>(BcnfTabl.size())) + "].");
  bool fErr = false;
  int32_t nRcds = 0;
  for (int32_t g = 0; g < nNatrLoads; ++g) {
    const int32_t L = rd.Int("a loading number in '::BCNF'");
    if (L < 1 || L > nLods) {
      std::cout << "\nERROR: loading number [" << L << "] outside allowed range in BCNF.";
      ErrorExit(ExitCode::InputData);
    }
    iBcnfLoad[g] = L - 1;
    pBcnfFrst[g] = nRcds;
    if (iBcnfGrupOfLoad[L - 1] != -1) {
      std::cout << "\nERROR: repeated loading " << L << "in BCNF.\n";
      fErr = true;
    }
    iBcnfGrupOfLoad[L - 1] = g;
    const int32_t nFrst = nRcds;
    for (;;) {
      int32_t n = rd.Int("a node number in '::BCNF'");
      if (n == 0) break;
      if (n < 1 || n > nNods) {
        std::cout << "\nERROR: node number [" << n << "] outside allowed range in BCNF.";
        fErr = true;
        n = nNods;
      }
      int32_t d = rd.Int("a DOF number in '::BCNF'");
      const double F = rd.Real("a nodal force");
      if (d < 1 || d > nUnkns) {
        std::cout << "\nERROR: DOF [" << d << "] of node " << n << " outside allowed range in BCNF.";
        fErr = true;
        d = nUnkns;
      }
      if (nRcds == nMaxmLoadCmpns) {
        std::cout << "\nERROR: number of nodal forces greater than nMaxmLoadCmpns.\n";
        ErrorExit(ExitCode::InputData);
      }
      BcnfTabl[nRcds++] = {n - 1, d - 1, F};
    }
    nBcnfCmpns[g] = nRcds - nFrst;
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}
