// The two passes over the :NODE block: counting (sizes for construction)
// and reading (coordinates, restraints, springs, prescribed displacements,
// nodal forces).
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Reader.h"
#include "nodes/NodeSet.h"

namespace {

// Nodal tables (one entry per node and DOF, repeated per loading) are
// addressed with signed 32-bit indices: that, and the memory they take, is
// the only limit on the number of nodes.
constexpr int64_t nMaxmTablSize = std::numeric_limits<int32_t>::max();

// Up to four characters after "::" (or after a single leading colon).
std::string SubCmndName(const std::string& tok)
{
  // The result is empty for a token of one or two characters, and an empty name matches no
  // sub-command, so both passes end such a token in their error branch. A longer word is cut to
  // four letters: "::COORD" gives "COOR", while "::END" gives "END".
  return tok.size() > 2 ? tok.substr(2, 4) : std::string();
}

std::string Str(int64_t v) { return std::to_string(v); }

}  // namespace

// Returns an empty string when the tables fit, otherwise the message to print. The answer depends
// on AnlsParm.iMedm at the time of the call, because the DOFs per node come from the medium.
std::string cNodeSet::NodeLimitError(int32_t nNodes, int32_t nLoads)
{
  // A model without loadings still has one table per node and DOF; the
  // axisymmetric shell, whose DOF count is not defined, is bounded by 6.
  int32_t nUnkns = 0, nDims = 0;
  MediumSizes(AnlsParm.iMedm, nUnkns, nDims);
  if (nUnkns < 1) nUnkns = 6;
  const int32_t nTablLoads = std::max<int32_t>(nLoads, 1);
  const int64_t nPerNode = static_cast<int64_t>(nUnkns) * nTablLoads;
  // Dividing the limit, instead of multiplying the node count, gives the same answer and also the
  // number needed for the message. With 3 DOFs and 2 loadings a node takes 6 entries, so up to
  // 2147483647 / 6 = 357913941 nodes are accepted.
  if (nNodes <= nMaxmTablSize / nPerNode) return "";
  return "number of nodes [" + Str(nNodes) + "] above the limit " + Str(nMaxmTablSize / nPerNode) +
         ": a nodal table of nodes x DOFs per node (" + Str(nUnkns) + ") x loadings (" + Str(nTablLoads) +
         ") must stay within " + Str(nMaxmTablSize) + " entries.";
}

// Collects the sizes in local variables and copies them to ModlSize only after the checks at the
// end have passed. When a sub-command occurs more than once its last counts win, which is why the
// second pass checks the running number of records against the tables.
void cNodeSet::CountNodeBlock(cReader& rd, bool& fError, int32_t nLoads)
{
  int32_t nEsstBCs = 0, nNatrLoads = 0, nMaxmLoadCmpns = 0, nSprns = 0, nConstrEqs = 0, nMaxmBetas = 0;
  const int32_t nNodes = rd.Int("the number of nodes");
  if (nNodes < 0) rd.Fail("number of nodes [" + Str(nNodes) + "] is negative.");
  const std::string limit = NodeLimitError(nNodes, nLoads);
  if (!limit.empty()) rd.Fail(limit);
  // Upper bound for the nodal forces of all loadings, taking 6 DOFs per node whatever the medium.
  // It is formed in 64 bits since the product may pass the 32-bit range.
  const int64_t nNodalVals = 6 * static_cast<int64_t>(nLoads) * nNodes;

  for (;;) {
    const std::string tok = rd.NextColonToken("the sub-commands");
    const std::string name = SubCmndName(tok);
    // These two lists need no count of their own: the coordinates follow the number of nodes, and
    // the restraints go into the codes kept for every DOF.
    if (name == "COOR" || name == "RSTR") continue;
    if (name == "SPRN") {
      nSprns = 0;
      // The springs have no announced count, so the entries are counted up to the closing 0. Only
      // the node number is looked at; the DOF and the coefficient on the rest of the line are left
      // to ReadSprn.
      while (rd.Int("a node number in '::SPRN'") != 0) {
        ++nSprns;
        rd.SkipLine();
      }
    } else if (name == "BCED") {
      nEsstBCs = rd.Int("the number of prescribed displacements");
      CountLines.Bced = rd.TokenLine();
    } else if (name == "BCNF") {
      nNatrLoads = rd.Int("the number of loadings with nodal forces");
      nMaxmLoadCmpns = rd.Int("the maximum number of nodal forces");
      CountLines.Bcnf = rd.TokenLine();
    } else if (name == "CEQN") {
      nConstrEqs = rd.Int("the number of constraint equations");
      nMaxmBetas = rd.Int("the maximum number of coefficients");
      CountLines.Ceqn = rd.TokenLine();
      // Negative counts have to stop the run here, because the size test below compares only
      // against upper bounds and a negative product would pass it.
      if (nConstrEqs < 0 || nMaxmBetas < 0) {
        std::cout << "ERROR: imcompatible parameters given in constraint equations"
                  << "\n  nConstrEqs = " << nConstrEqs << "\n  nMaxmBetas = " << nMaxmBetas;
        ErrorExit(ExitCode::InputData);
      }
      // Every equation has its own slave DOF. nMaxmBetas is only the room for
      // terms of one equation; the table of all rows must stay addressable.
      const int64_t nDofs = 6 * static_cast<int64_t>(nNodes);
      // The product is compared without forming 3 x (nMaxmBetas + 1) x
      // nConstrEqs, which could pass the 64-bit range.
      if (nConstrEqs > nDofs ||
          (static_cast<int64_t>(nMaxmBetas) + 1) * nConstrEqs > std::numeric_limits<int32_t>::max() / 3)
        rd.Fail("constraint equation sizes nConstrEqs [" + Str(nConstrEqs) + "] and nMaxmBetas [" +
                Str(nMaxmBetas) + "] are inconsistent with " + Str(nNodes) + " nodes.");
    } else if (name == "END") {
      break;
    } else {
      std::cout << "\nERROR: missing '::END' or command not implemented in ':NODE'.";
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
  }

  // A node has at most 6 DOFs, each with one prescribed displacement, so 10 nodes allow up to 60.
  // This check and the next only set fError, so that both messages can appear before the run ends.
  if (nEsstBCs < 0 || nEsstBCs > 6 * static_cast<int64_t>(nNodes)) {
    std::cout << "\nERROR: number of essential BC's  [" << nEsstBCs << "] is inconsistent.";
    fError = true;
  }
  if (nNatrLoads < 0 || nNatrLoads > nLoads) {
    std::cout << "\nERROR: number of natural loads [" << nNatrLoads << "] outside allowed range.";
    fError = true;
  }
  // The bound never falls below 100, so a small model may announce more than it can use: 5 nodes
  // with one loading give 30 values, yet 100 is still accepted.
  if (nMaxmLoadCmpns < 0 || nMaxmLoadCmpns > std::max<int64_t>(100, nNodalVals)) {
    std::cout << "\nERROR: maximum number of load components [" << nMaxmLoadCmpns << "] is inconsistent.";
    ErrorExit(ExitCode::InputData);
  }
  // fError belongs to the caller, so an error that was already flagged before this call also ends
  // the run here.
  if (fError) ErrorExit(ExitCode::InputData);

  ModlSize.nNodes = nNodes;
  ModlSize.nEsstBCs = nEsstBCs;
  ModlSize.nNatrLoads = nNatrLoads;
  ModlSize.nMaxmLoadCmpns = nMaxmLoadCmpns;
  ModlSize.nSprns = nSprns;
  ModlSize.nConstrEqs = nConstrEqs;
  ModlSize.nMaxmBetas = nMaxmBetas;
}

// Handles the lists in the order of the input, and that order matters: ReadSprn and ReadBced test
// the DOF codes that the lists before them have left in IDTabl.
void cNodeSet::ReadNodeBlock(cReader& rd)
{
  // The count of the '::COOR' list; a repeated block may give fewer nodes,
  // not more than the tables of the first pass hold.
  const int32_t n = rd.RepeatCount("number of nodes", rd.Int("the number of nodes"), nNods);
  // The echo depends on the size of the model, not on the count given in this block, so a short
  // repeated block of a large model stays silent too.
  const bool fEcho = nNods < 500;

  for (;;) {
    const std::string tok = rd.Word("the sub-commands");
    // A word that is not a command gets an empty name and falls through to the error branch. Data
    // left over after a list therefore stops the run instead of being skipped.
    const std::string name = cReader::IsCmnd(tok) ? SubCmndName(tok) : std::string();
    if (name == "COOR") {
      ReadCoor(rd, n);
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
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
  }
}

void cNodeSet::ReadCeqn(cReader& rd)
{
  // A repeated list may give fewer equations or terms, not more than the
  // first pass built the equations for.
  const int32_t nCeqns = rd.RepeatCount("number of constraint equations", rd.Int("the number of constraint equations"),
                                        ConstrEqs ? ConstrEqs->nConstrEqs() : 0);
  // The value itself is not needed; the call moves the reader past it and holds it against the
  // size from the first pass.
  rd.RepeatCount("number of coefficients nMaxmBetas", rd.Int("the maximum number of coefficients"),
                 ConstrEqs ? ConstrEqs->nMaxmBetas() : 0);
  // Without constraint equations the limit above is 0, so a positive count cannot get past
  // RepeatCount and ConstrEqs is not null below this line.
  if (nCeqns <= 0) return;
  // NumberEquations later takes each iMastEqn entry as the DOF of the master and replaces it by
  // the equation number, so the equations must be read before the numbering.
  ConstrEqs->ReadConstrEqs(rd, nCeqns, nNods, nUnkns, nDims, EQTabl.data(), IDTabl.data(), CoorTabl.data());
}

void cNodeSet::ReadCoor(cReader& rd, int32_t nEntries)
{
  bool fErr = false;
  // The marks are cleared for each list, so a repeated block may give a node again, while a node
  // given twice within one list is an error.
  fCoorGiven.assign(nNods, 0);
  const double scal = rd.Real("the coordinate scale factor");
  for (int32_t k = 0; k < std::min(nEntries, nNods); ++k) {
    const int32_t n = rd.Int("a node number in '::COOR'");
    if (n < 1 || n > nNods) {
      std::cout << "\nERROR: node " << n << " outside allowed range in coord. list.";
      rd.Note();
      // Dropping the rest of the line puts the reader at the next entry, so that one bad node
      // number does not turn its coordinates into node numbers.
      rd.SkipLine();
      fErr = true;
    } else if (fCoorGiven[n - 1]) {
      std::cout << "\nERROR: repeated node " << n << " in coordinate list.";
      rd.Note();
      rd.SkipLine();
      fErr = true;
    } else {
      fCoorGiven[n - 1] = 1;
      for (int32_t c = 0; c < nDims; ++c) {
        const double x = rd.Real("a coordinate") * scal;
        // A product of a huge coordinate and scale factor overflows.
        if (!std::isfinite(x)) {
          std::cout << "\nERROR: coordinate " << c + 1 << " of node [" << n << "] times the scale factor is not finite.";
          fErr = true;
        }
        // Coordinates use the same DOF-major index as the other nodal tables, with the direction
        // in place of the DOF. In a model of 10 nodes, the second coordinate of node 3 goes to 1 *
        // 10 + 2 = 12.
        CoorTabl[DofIndx(c, n - 1)] = x;
      }
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
  fCoorRead = true;
}

void cNodeSet::ReadRstr(cReader& rd)
{
  bool fErr = false;
  for (;;) {
    const int32_t n = rd.Int("a node number in '::RSTR'");
    if (n == 0) break;
    if (n < 1 || n > nNods) {
      std::cout << "\nERROR: node " << n << " outside allowed range in restraint list.";
      rd.Note();
      rd.SkipLine();
      fErr = true;
      continue;
    }
    // One code is read for every DOF of the node, even after a wrong one, which keeps the reader
    // in step with the list. Code 0 leaves the stored value alone, so naming a node again can add
    // restraints but not lift them.
    for (int32_t j = 0; j < nUnkns; ++j) {
      const int32_t code = rd.Int("a restraint code");
      if (code == 1) {
        IDTabl[DofIndx(j, n - 1)] = iDofRstr;
      } else if (code != 0) {
        std::cout << "\nERROR: node " << n << " with restraint different from 0 or 1.";
        rd.Note();
        fErr = true;
      }
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadSprn(cReader& rd)
{
  // The first pass sized the table by the last list; a second list would
  // replace the records of the first.
  if (fSprnRead) rd.Fail("a second '::SPRN' list; give all springs in one list.");
  fSprnRead = true;
  bool fErr = false;
  // The number of entries comes from the table sized in the first pass; this loop does not look
  // for the closing 0.
  const int32_t nSprns = static_cast<int32_t>(SprnTabl.size());
  for (int32_t k = 0; k < nSprns; ++k) {
    const int32_t n = rd.Int("a node number in '::SPRN'");
    const int32_t d = rd.Int("a DOF number in '::SPRN'");
    const double s = rd.Real("a spring coefficient");
    if (n < 1 || n > nNods || d < 1 || d > nUnkns) {
      std::cout << "\nERROR: node [" << n << "] or DOF [" << d << "] outside allowed ranges in SPRN list.";
      rd.Note("a node and DOF in '::SPRN'", Str(n) + " " + Str(d));
      // A spring is accepted only on a DOF that is free at this point, not on one that is
      // restrained, prescribed or a constraint slave.
      fErr = true;
    } else if (IDTabl[DofIndx(d - 1, n - 1)] != iDofFree) {
      std::cout << "\nERROR: trying to overwrite BC on node [" << n << "], DOF [" << d << "] in SPRN list.";
      rd.Note("a node and DOF in '::SPRN'", Str(n) + " " + Str(d));
      fErr = true;
    } else {
      SprnTabl[k] = {n - 1, d - 1, s};
    }
  }
  // The first call finishes the line of the last spring, and the second passes the line with the
  // closing 0.
  rd.SkipLine();
  rd.SkipLine();
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cNodeSet::ReadBced(cReader& rd)
{
  const int32_t nBceds = rd.Int("the number of prescribed displacements");
  if (nBceds < 1) return;
  // Records are counted over the block: a DOF refers to its record by
  // number, so none may be replaced by a later list.
  bool fErr = false;
  for (int32_t i = 0; i < nBceds; ++i) {
    const int32_t k = nBcedRead;
    // The check comes before the record is read, so a surplus record stops the run before anything
    // is written past the table.
    if (k == static_cast<int32_t>(BcedTabl.size())) {
      std::cout << "\nERROR: number of prescribed displacements greater than nEsstBCs.\n";
      InputLines.NoteIin(CountLines.Bced,
                         "the ::BCED line announces " + Counted(k, "prescribed displacement") + " (its number: " +
                             "with several ::BCED lists, the number of the last one); the lists hold a " +
                             Ordinal(k + 1) + " (give all prescribed displacements in one ::BCED list)");
      ErrorExit(ExitCode::InputData);
    }
    ++nBcedRead;
    const int32_t n = rd.Int("a node number in '::BCED'");
    const int32_t d = rd.Int("a DOF number in '::BCED'");
    const double u = rd.Real("a prescribed displacement");
    if (n < 1 || n > nNods || d < 1 || d > nUnkns) {
      std::cout << "\nERROR: node [" << n << "] or DOF [" << d << "] outside allowed ranges in BCED list.";
      rd.Note("a node and DOF in '::BCED'", Str(n) + " " + Str(d));
      fErr = true;
      continue;
    }
    const int32_t indx = DofIndx(d - 1, n - 1);
    // The newer record takes over the DOF. The older one stays in BcedTabl, but EQTabl no longer
    // refers to it, and FillNodalDisp skips it for that reason.
    if (IDTabl[indx] == iDofBced) {
      std::cout << "\nWARNING: Essential BC overwritten for node " << n << ", DOF " << d;
    } else if (IDTabl[indx] != iDofFree) {
      std::cout << "\nERROR: trying to overwrite BC on node [" << n << "], DOF [" << d << "] in BCED list.";
      rd.Note("a node and DOF in '::BCED'", Str(n) + " " + Str(d));
      fErr = true;
      continue;
    }
    BcedTabl[k] = {n - 1, d - 1, u};
    IDTabl[indx] = iDofBced;
    // The negative entry leads back to the record: the third record has k = 2 and stores -3, from
    // which BcedValue finds index 3 - 1 = 2. An offset of one is needed because 0 marks a
    // restrained DOF.
    EQTabl[indx] = -(k + 1);
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}

// Each loading with forces forms a group g whose records lie together in BcnfTabl. If loading 3
// comes first with 2 forces and loading 1 next with 4, then iBcnfLoad is {2, 0}, pBcnfFrst {0, 2}
// and nBcnfCmpns {2, 4}.
void cNodeSet::ReadBcnf(cReader& rd)
{
  const int32_t nNatrLoads = rd.Int("the number of loadings with nodal forces");
  rd.Int("the maximum number of nodal forces");
  if (nNatrLoads < 1) return;
  // Groups and records are counted over the block, against the tables the
  // first pass sized: a later list never replaces the loadings of an
  // earlier one.
  const int32_t nGrupsMaxm = static_cast<int32_t>(nBcnfCmpns.size());
  const int32_t nRcdsMaxm = static_cast<int32_t>(BcnfTabl.size());
  bool fErr = false;
  // A reference to the member, so that the count goes on from one list to the next.
  int32_t& nRcds = nBcnfRcdsRead;
  for (int32_t i = 0; i < nNatrLoads; ++i) {
    const int32_t g = nBcnfGrupsRead;
    if (g == nGrupsMaxm) {
      std::cout << "\nERROR: number of loadings with nodal forces greater than nNatrLoads.\n";
      InputLines.NoteIin(CountLines.Bcnf,
                         "the ::BCNF line announces " + Counted(g, "loading") + " with nodal forces (its first number: " +
                             "with several ::BCNF lists, that of the last one); the lists hold a " + Ordinal(g + 1) +
                             " (give the forces of all loadings in one ::BCNF list)");
      ErrorExit(ExitCode::InputData);
    }
    ++nBcnfGrupsRead;
    const int32_t L = rd.Int("a loading number in '::BCNF'");
    // This error ends the run at once, unlike a bad node or DOF, because the loading number is
    // used as an index right below.
    if (L < 1 || L > nLods) {
      std::cout << "\nERROR: loading number [" << L << "] outside allowed range in BCNF.";
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
    iBcnfLoad[g] = L - 1;
    pBcnfFrst[g] = nRcds;
    // The value -1 marks a loading that has no group yet.
    if (iBcnfGrupOfLoad[L - 1] != -1) {
      std::cout << "\nERROR: repeated loading " << L << "in BCNF.\n";
      rd.Note();
      fErr = true;
    }
    iBcnfGrupOfLoad[L - 1] = g;
    const int32_t nFrst = nRcds;
    for (;;) {
      int32_t n = rd.Int("a node number in '::BCNF'");
      if (n == 0) break;
      if (n < 1 || n > nNods) {
        std::cout << "\nERROR: node number [" << n << "] outside allowed range in BCNF.";
        rd.Note();
        fErr = true;
        // A valid node stands in for the bad one so that the rest of the list can still be read
        // and checked. fErr makes sure that the run ends before the substitute is used.
        n = nNods;
      }
      int32_t d = rd.Int("a DOF number in '::BCNF'");
      const double F = rd.Real("a nodal force");
      if (d < 1 || d > nUnkns) {
        std::cout << "\nERROR: DOF [" << d << "] of node " << n << " outside allowed range in BCNF.";
        rd.Note("a DOF number in '::BCNF'", Str(d));
        fErr = true;
        d = nUnkns;
      }
      if (nRcds == nRcdsMaxm) {
        std::cout << "\nERROR: number of nodal forces greater than nMaxmLoadCmpns.\n";
        InputLines.NoteIin(CountLines.Bcnf, "the ::BCNF line announces " + Counted(nRcdsMaxm, "nodal force") +
                                                " in all loadings together (its second number); the "
                                                "list of loading " + Str(L) + " holds the " + Ordinal(nRcds + 1));
        ErrorExit(ExitCode::InputData);
      }
      BcnfTabl[nRcds++] = {n - 1, d - 1, F};
    }
    // A loading whose list holds only the closing 0 gets a count of 0, which the loops over its
    // records accept.
    nBcnfCmpns[g] = nRcds - nFrst;
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}
