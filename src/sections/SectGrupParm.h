#pragma once
// Cross-section group records and the model-wide section-number tables.
//
// SectGrupParm holds one record per :SECT group, filled by the first pass
// (CountSectBlock) and completed by the group object's constructor (stress
// counts). fSectFree and iSectPos are indexed by section number - 1 and sized
// by ModlSize.nMaxmSectNumb: a number is free until a group reads it, and
// iSectPos gives the row of a read section within its group. Section
// numbers may be any positive 32-bit integer; the tables take five bytes per
// number up to the largest one.
#include <cstdint>
#include <string>
#include <vector>

#include "base/AnlsParm.h"

class cReader;

// Section type codes (iSectType), in the order of the keyword table.
enum : int32_t {
  iSectBoxd = 0,
  iSectCirc = 1,
  iSectGenr = 2,
  iSectFlex = 3,
  iSectHshp = 4,
  iSectHvar = 5,
  iSectRect = 6,
  iSectRvar = 7,
  iSectTshp = 8,
  iSectTube = 9,
  nSectTypes = 10,
};

// Keyword of a section type code ("Boxd" .. "Tube"); "" for a code outside.
const char* SectTypeKywd(int32_t iSectType);
// Code of a keyword, -1 when the keyword is not a section type.
int32_t SectTypeCode(const std::string& kywd);

struct tSectGrupParm {
  int32_t nSects = 0;        // sections (lines) of the group
  int32_t nStrsPntsSig = 0;  // points with a normal stress only
  int32_t nStrsPntsTau = 0;  // points with a normal and a shear stress
  int32_t nStrsVals = 0;     // nStrsPntsSig + 2*nStrsPntsTau
  int32_t iMateGrup = 0;     // 0-based material group
  std::string SectType;      // keyword as read, at most 31 characters
  uint8_t fShearDefr = 0;
  uint8_t fElasSupp = 0;
  int32_t iSectType = -1;    // -1 until the first pass stores the group
};

extern tSectGrupParm SectGrupParm[nMaxmSectGrups];
extern std::vector<uint8_t> fSectFree;  // [nMaxmSectNumb], 1 = number not read yet
extern std::vector<int32_t> iSectPos;   // [nMaxmSectNumb], row within its group

// First pass over :SECT (stream after the header line): nSectGrups,
// iStrsCalc, the group records and nMaxmSectNumb. Ends with ErrorExit(5000)
// after the whole block when any entry was wrong.
void CountSectBlock(cReader& rd);

// Allocates fSectFree (all 1) and iSectPos (all 0) for nMaxmSectNumb numbers.
void AllocSectNumbTables();

// Puts the records and tables back to their initial state (unit tests).
void ResetSectGlobals();
