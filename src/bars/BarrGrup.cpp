/*
 * Makes the first pass over the bar block and owns the records and number tables that the bar
 * groups share. The pass stores each group's header, element count and load counts in
 * BarrGrupParm, and raises ModlSize.nMaxmBarrNumb to the largest bar number met.
 * CreateBarrNumbTables sizes its tables from that number, so it must run after the pass.
 */
#include "bars/BarrGrup.h"

#include <iostream>

#include "bars/Envelope.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"

tBarrGrupParm BarrGrupParm[nMaxmElemGrups];
std::vector<uint8_t> fElemFree;
std::vector<int32_t> iElemPos;
uint8_t fBarrRsltDone = 0;

void CountBarrBlock(cReader& rd)
{
  const int32_t nGrups = rd.Int("the number of bar groups");
  std::string anlsType = "BarrMatrAnls";
  if (AnlsParm.iVersFile >= 43) anlsType = rd.Word("the bar analysis type");
  // This limit is tested before any record is written; with iGrup held to 1..nGrups below, it
  // keeps the index into BarrGrupParm inside the array.
  if (nGrups > nMaxmElemGrups) {
    std::cout << "ERROR: number of element groups [" << nGrups << "] greater than 'nMaxmElemGrups' ("
              << nMaxmElemGrups << ").";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nBarrGrups = nGrups > 0 ? nGrups : 0;
  if (nGrups <= 0) return;
  rd.SkipLine();

  for (int32_t g = 0; g < nGrups; ++g) {
    const int32_t iGrup = rd.Int("the bar group number");
    const std::string elemType = rd.Word("the bar element type");
    const int32_t iSect = rd.Int("the cross-section group number");
    const int32_t iRlse = rd.Int("the release group number");
    const int32_t fDens = rd.Int("the density load flag");
    if (iGrup < 1 || iGrup > nGrups) {
      std::cout << "ERROR, element group number [" << iGrup << "] outside range.";
      ErrorExit(ExitCode::InputData);
    }
    tBarrGrupParm& p = BarrGrupParm[iGrup - 1];
    p.ElemType = elemType;
    p.AnlsType = anlsType;
    p.iSectGrup = iSect - 1;
    p.iRlseGrup = iRlse - 1;
    p.fDensLoad = fDens == 1 ? 1 : 0;
    p.nDstrSets = 0;
    p.nMaxmDstrLoads = 0;
    p.fDstrCmnd = 0;
    rd.SkipLine();
    if (anlsType != "BarrMatrAnls") {
      std::cout << "ERROR: elemente type " << anlsType << " not available.";
      ErrorExit(ExitCode::InputData);
    }

    // Only counts are taken here; the group object reads the data itself later. The loop ends at
    // '::END', and an unknown sub-command stops the program.
    for (;;) {
      const std::string tok = rd.NextColonToken("the sub-commands of a bar group");
      const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
      if (cmnd == "CONN") {
        int32_t nElems = 0;
        for (;;) {
          const int32_t n = rd.Int("an element number of the connectivity list");
          // Number 0 closes the list. Elements 5, 9, 2 and then 0 give nElems = 3 and raise
          // nMaxmBarrNumb to at least 9; the maximum runs on over all groups.
          if (n == 0) break;
          ++nElems;
          if (n > ModlSize.nMaxmBarrNumb) ModlSize.nMaxmBarrNumb = n;
          rd.SkipLine();
        }
        p.nElems = nElems;
      } else if (cmnd == "DSTR") {
        p.fDstrCmnd = 1;
        p.nDstrSets = rd.Int("the number of distributed-load sets");
        p.nMaxmDstrLoads = rd.Int("the number of distributed-load records");
        // Read under the same version test as in the group's own reading of '::DSTR'; the two must
        // agree on the items of this line. An input of 3 is stored as 2, and 0 as -1 for no axis.
        p.iLevlAxis = AnlsParm.iVersFile >= 54 ? rd.Int("the LEVL axis number") - 1 : -1;
        if (p.nDstrSets < 0 || p.nMaxmDstrLoads < 0)
          rd.Fail("'::DSTR' counts [" + std::to_string(p.nDstrSets) + "] [" + std::to_string(p.nMaxmDstrLoads) +
                  "] of bar group " + std::to_string(iGrup) + " are negative.");
      } else if (cmnd == "END") {
        break;
      } else {
        std::cout << "\nERROR: missing '::END' or command not implemented in ':BARR'.";
        rd.Note();
        ErrorExit(ExitCode::InputData);
      }
    }
  }
}

void CreateBarrNumbTables()
{
  // The tables are indexed by the bar number itself, so a largest number of 9 needs ten entries, 0
  // to 9. Every number starts as free.
  const std::size_t n = static_cast<std::size_t>(ModlSize.nMaxmBarrNumb) + 1;
  AllocTabl<uint8_t>(fElemFree, n, 1, "the bar number table");
  AllocTabl(iElemPos, n, 0, "the bar number table");
}

void ResetBarrGlobals()
{
  for (auto& r : BarrGrupParm) r = tBarrGrupParm();
  fElemFree.clear();
  iElemPos.clear();
  fBarrRsltDone = 0;
  ResetEnvlGlobals();
}
