#pragma once
// Bar group records and the model-wide bar tables.
//
// BarrGrupParm[g] describes bar group g+1; the first pass over :BARR
// (CountBarrBlock) fills it, the analysis object and the group objects read
// it. The numbering tables fElemFree / iElemPos are indexed by bar element
// number (0 .. nMaxmBarrNumb) and shared by all bar groups: bar numbers are
// unique over all groups; any positive 32-bit number may be used, the
// tables take five bytes per number up to the largest. fBarrRsltDone is set
// once the bar groups have computed their end forces.
#include <cstdint>
#include <string>
#include <vector>

#include "base/AnlsParm.h"

class cReader;

struct tBarrGrupParm {
  uint8_t fDensLoad = 0;        // density (self-weight) load asked for
  uint8_t fElasSupp = 0;        // elastic support of the section group (frames)
  int32_t iRlseGrup = -1;       // 0-based release group, -1 = none
  int32_t iSectGrup = -1;       // 0-based cross-section group
  int32_t nElems = 0;
  int32_t nDstrSets = 0;
  int32_t iLevlAxis = -1;       // 0-based axis of LEVL loads, -1 = none
  int32_t nMaxmDstrLoads = 0;
  std::string ElemType;         // "BarrTrus", "BarrFram", "BarrTapr", "BarrFlex"
  std::string AnlsType;         // "BarrMatrAnls"
  int32_t iBarrType = 0;        // 0 truss, 1 BarrFram, 2 BarrTapr, 3 BarrFlex
  uint8_t fDstrCmnd = 0;        // the group holds a ::DSTR sub-command
};

extern tBarrGrupParm BarrGrupParm[nMaxmElemGrups];

// Numbering tables, one entry per bar number 0 .. nMaxmBarrNumb.
extern std::vector<uint8_t> fElemFree;  // 1 while the number is unused
extern std::vector<int32_t> iElemPos;   // position of the bar in its group
extern uint8_t fBarrRsltDone;

// First pass over :BARR: group count, records, element counts.
void CountBarrBlock(cReader& rd);

// Creates the numbering tables from nMaxmBarrNumb (analysis constructor).
void CreateBarrNumbTables();

// Puts records, tables and the results flag back to their initial state.
void ResetBarrGlobals();
