/*
 * Makes the first pass over the section block and owns the global group records and section-number
 * tables. CountSectBlock checks each group header, counts its section lines and finds the largest
 * section number, without reading the section data itself. AllocSectNumbTables must follow it,
 * since that largest number sets the table size.
 */
#include "sections/SectGrupParm.h"

#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"

tSectGrupParm SectGrupParm[nMaxmSectGrups];
std::vector<uint8_t> fSectFree;
std::vector<int32_t> iSectPos;

namespace {

// The position of a keyword is its type code, so this order must match the enum; the comparison is
// case-sensitive.
constexpr const char* SectKywds[nSectTypes] = {"Boxd", "Circ", "Genr", "Flex", "Hshp",
                                               "Hvar", "Rect", "Rvar", "Tshp", "Tube"};
constexpr std::size_t nMaxmKywdChars = 31;

}  // namespace

const char* SectTypeKywd(int32_t iSectType)
{
  return iSectType >= 0 && iSectType < nSectTypes ? SectKywds[iSectType] : "";
}

int32_t SectTypeCode(const std::string& kywd)
{
  for (int32_t i = 0; i < nSectTypes; ++i)
    if (kywd == SectKywds[i]) return i;
  return -1;
}

void CountSectBlock(cReader& rd)
{
  const int32_t nGrups = rd.Int("the number of section groups");
  const int32_t iStrsCalc = rd.Int("the stress calculation option");
  ModlSize.nSectGrups = nGrups;
  // This must come before the loop, because the records and fStored have nMaxmSectGrups entries
  // and are indexed by group number.
  if (nGrups > nMaxmSectGrups) {
    std::cout << "ERROR: number of section groups " << nGrups << " greater than 'nMaxmSectGrups' ("
              << nMaxmSectGrups << ").";
    ErrorExit(ExitCode::InputData);
  }
  if (iStrsCalc < 0 || iStrsCalc > 3) {
    std::cout << "ERROR: Stress calculation " << iStrsCalc << " unknwon.";
    ErrorExit(ExitCode::InputData);
  }
  AnlsParm.iStrsCalc = iStrsCalc;
  if (nGrups < 1) return;
  rd.SkipLine();

  // Errors in the groups are collected rather than ending the run at once, so a single run can
  // report several of them.
  bool fError = false;
  bool fStored[nMaxmSectGrups] = {};
  for (int32_t n = 0; n < nGrups; ++n) {
    const int32_t g = rd.Int("the section group number");
    const int32_t m = rd.Int("the material group number of a section group");
    const std::string kywd = rd.Word("the section type");
    const int32_t fShearDefr = rd.Int("the shear deformation switch");
    const int32_t fElasSupp = rd.Int("the elastic support switch");
    const int32_t iType = SectTypeCode(kywd);
    bool fGood = true;
    if (g < 1 || g > nGrups) {
      std::cout << "ERROR, section group number " << g << " outside range.";
      fGood = false;
    }
    if (m < 1 || m > ModlSize.nMateGrups) {
      std::cout << "ERROR, material group number " << m << " outside range.\n";
      fGood = false;
    }
    if (iType < 0) {
      std::cout << "ERROR: Section type not implemented.";
      fGood = false;
    }
    // An unknown keyword has code -1, which passes this test but not the next one, so it can bring
    // a second message when the shear switch is set.
    if (fElasSupp != 0 && (iType == iSectFlex || iType == iSectHvar || iType == iSectRvar)) {
      std::cout << "ERROR: Elastic support not implemented for these cross sections.";
      fGood = false;
    }
    if (fShearDefr != 0 && iType != iSectGenr && iType != iSectRect) {
      std::cout << "ERROR: Shear deformation not implemented for these cross sections.";
      fGood = false;
    }
    if (!fGood) fError = true;

    // Section lines up to the closing 0.
    rd.SkipLine();
    int32_t nSects = 0;
    for (;;) {
      const int32_t s = rd.Int("a section number (a list ends with 0)");
      if (s == 0) break;
      ++nSects;
      // Only the first number of each line is read here. Sections 3, 12 and 7 give nSects = 3 and
      // raise nMaxmSectNumb to 12. Negative numbers are counted as well; ReadSect is what rejects
      // them.
      if (s > ModlSize.nMaxmSectNumb) ModlSize.nMaxmSectNumb = s;
      rd.SkipLine();
    }

    // The test stands after the section lines have been consumed, so the stream is already at the
    // next group header when a group is skipped.
    if (g < 1 || g > nGrups) continue;  // a group with a bad number is not stored
    tSectGrupParm& r = SectGrupParm[g - 1];
    r.nSects = nSects;
    r.iMateGrup = m - 1;
    r.SectType = kywd.substr(0, nMaxmKywdChars);
    r.fShearDefr = fShearDefr != 0 ? 1 : 0;
    r.fElasSupp = fElasSupp != 0 ? 1 : 0;
    r.iSectType = iType;
    // A repeated group has overwritten the earlier record by now, which does no harm because the
    // run ends below.
    if (fStored[g - 1]) {
      std::cout << "\nERROR: in ':SECT', section group number [" << g << "] given twice.\n";
      fError = true;
    }
    fStored[g - 1] = true;
  }
  if (fError) ErrorExit(ExitCode::InputData);
}

void AllocSectNumbTables()
{
  const std::size_t n = ModlSize.nMaxmSectNumb > 0 ? static_cast<std::size_t>(ModlSize.nMaxmSectNumb) : 0;
  AllocTabl<uint8_t>(fSectFree, n, 1, "the section number table");
  AllocTabl(iSectPos, n, 0, "the section number table");
}

// The counts in ModlSize and the option in AnlsParm are not touched, so a caller that needs them
// cleared must do that itself.
void ResetSectGlobals()
{
  for (auto& r : SectGrupParm) r = tSectGrupParm();
  fSectFree.clear();
  iSectPos.clear();
}
