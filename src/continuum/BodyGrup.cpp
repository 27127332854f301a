/*
 * First pass over a block of element groups: it fills one BodyGrupParm record per group from the
 * header lines and counts the elements without storing their connectivity. CountElemBlock reads a
 * header, checks type and geometry, then works through the sub-commands to ::END, leaving each
 * ::CONN list to CountConnLines. The largest element number found goes to ModlSize.nMaxmElemNumb,
 * from which CreateBodyNumbTables sizes the numbering tables, so the count has to come first.
 * Input that fails a check ends the run.
 */
#include "continuum/BodyGrup.h"

#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "continuum/ShapFunc.h"

tBodyGrupParm BodyGrupParm[nMaxmElemGrups];
std::vector<uint8_t> fBodyElemFree;
std::vector<int32_t> iBodyElemPos;

namespace {

// Counts the element lines of one ::CONN list (each by its first integer)
// up to its closing 0 and keeps the largest element number.
int32_t CountConnLines(cReader& rd)
{
  // The largest number is kept in ModlSize and only rises here, so it spans all lists of the
  // block, while the count returned is for this list alone.
  int32_t nElems = 0;
  for (;;) {
    const int32_t n = rd.Int("an element number of the connectivity list");
    rd.SkipLine();
    if (n == 0) return nElems;
    ++nElems;
    if (n > ModlSize.nMaxmElemNumb) ModlSize.nMaxmElemNumb = n;
  }
}

}  // namespace

void CountElemBlock(cReader& rd, int32_t& nGrups)
{
  const int32_t n = rd.Int("the number of element groups");
  // One element type keyword stands for every group of the block.
  const std::string elemType = AnlsParm.iVersFile > 42 ? rd.Word("the element type") : "BodyGenrDisp";
  // The line is noted now because the reader has moved on by the time an unknown type is reported
  // in the group loop.
  const int64_t nTypeLine = rd.TokenLine();
  if (n > nMaxmElemGrups) {
    std::cout << "ERROR: number of element groups [" << n << "] greater than 'nMaxmElemGrups' (" << nMaxmElemGrups
              << ").";
    ErrorExit(ExitCode::InputData);
  }
  // Both totals restart with each block, also when the block then turns out to have no groups.
  ModlSize.nMaxmElemNumb = 0;
  ModlSize.nBodyElems = 0;
  nGrups = n > 0 ? n : 0;
  if (n < 1) return;
  rd.SkipLine();

  for (int32_t k = 0; k < n; ++k) {
    const int32_t g = rd.Int("the element group number");
    const std::string geom = rd.Word("the element geometry");
    const int64_t nGeomLine = rd.TokenLine();
    const int32_t nNodes = rd.Int("the number of nodes per element");
    const int32_t iAttr = rd.Int("the attribute group number");
    const int32_t fDens = rd.Int("the density load flag");
    if (g < 1 || g > n) {
      std::cout << "ERROR, element group number [" << g << "] outside range.";
      ErrorExit(ExitCode::InputData);
    }
    // Records are placed by group number, not by order of appearance: a header with number 3 fills
    // BodyGrupParm[2] wherever it stands.
    tBodyGrupParm& p = BodyGrupParm[g - 1];
    p.nNodesPerElem = nNodes;
    p.GeomKywd = geom;
    p.ElemType = elemType;
    p.iAttrGrup = iAttr - 1;
    p.fDensLoad = fDens == 1 ? 1 : 0;
    // Has to be zero before the sub-commands, since a group may have several ::CONN lists and each
    // adds its count.
    p.nElems = 0;
    p.nGeomLine = nGeomLine;

    if (elemType == "BodyGenrDisp") {
      p.iElemType = iElemBodyGenrDisp;
    } else if (elemType == "ShelKL01Flat") {
      p.iElemType = iElemShelKL01Flat;
    } else if (elemType == "Shel4nQdBatt") {
      p.iElemType = iElemShel4nQdBatt;
    } else {
      std::cout << "ERROR: elemente type " << elemType << " not available.";
      rd.NoteOn(nTypeLine, "the element type", elemType);
      ErrorExit(ExitCode::InputData);
    }
    p.iGeom = GeomCode(geom.c_str());
    if (p.iGeom < 0) {
      std::cout << "ERROR: element geometry [" << geom << "] not implemented.\n";
      rd.NoteOn(nGeomLine, "the element geometry", geom);
      ErrorExit(ExitCode::InputData);
    }
    if (p.iElemType == iElemShel4nQdBatt && (p.iGeom != iGeomQuad || nNodes != 4)) {
      std::cout << "ERROR: shell element " << elemType << " available only as a 4-node quadrilateral.\n";
      ErrorExit(ExitCode::InputData);
    }
    if (p.iElemType == iElemShelKL01Flat && (p.iGeom != iGeomLine || (nNodes != 2 && nNodes != 3))) {
      std::cout << "ERROR: axisymmetric shell element " << elemType << " available only as a 2 or 3-node line.\n";
      ErrorExit(ExitCode::InputData);
    }
    rd.SkipLine();

    for (;;) {
      const std::string tok = rd.NextColonToken("the sub-commands of an element group");
      const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
      // Moves past the command line first, so that CountConnLines starts on the first element
      // line.
      rd.SkipLine();
      if (cmnd == "CONN") {
        p.nElems += CountConnLines(rd);
      } else if (cmnd == "END") {
        ModlSize.nBodyElems += p.nElems;
        break;
      } else {
        std::cout << "\nERROR: missing '::END' or command not implemented in ':Elem'.";
        rd.Note();
        ErrorExit(ExitCode::InputData);
      }
    }
  }
}

void CreateBodyNumbTables()
{
  // One entry more than the largest number, because the tables are indexed by the element number
  // itself: a largest number of 12 needs entries 0 to 12.
  const std::size_t n = static_cast<std::size_t>(ModlSize.nMaxmElemNumb) + 1;
  AllocTabl<uint8_t>(fBodyElemFree, n, 1, "the body element number table");
  AllocTabl(iBodyElemPos, n, 0, "the body element number table");
}

void ResetBodyGlobals()
{
  for (auto& r : BodyGrupParm) r = tBodyGrupParm();
  fBodyElemFree.clear();
  iBodyElemPos.clear();
}
