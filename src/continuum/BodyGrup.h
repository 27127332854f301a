#pragma once
// Body group records and the model-wide body element tables.
//
// BodyGrupParm[g] describes element group g+1 of :BODY (and of :SHEL, which
// writes into the same array); the first pass (CountElemBlock) fills it, the
// analysis object and the group objects read it. The numbering tables
// fBodyElemFree / iBodyElemPos are indexed by element number
// (0 .. nMaxmElemNumb) and shared by all body groups: body element numbers
// are unique over all groups (bars are numbered separately).
#include <cstdint>
#include <string>
#include <vector>

#include "base/AnlsParm.h"

class cReader;

// Element type codes (iElemType).
enum : int32_t { iElemBodyGenrDisp = 0, iElemShelKL01Flat = 1, iElemShel4nQdBatt = 2 };

struct tBodyGrupParm {
  uint8_t fDensLoad = 0;      // 1 when the header's density value is 1
  int32_t iAttrGrup = 0;      // 0-based attribute group
  int32_t nElems = 0;         // elements of the group's ::CONN lists
  int32_t nNodesPerElem = 0;
  std::string GeomKywd;       // "Line", "Tria", "Quad", "Tetr", "Hexa"
  std::string ElemType;       // "BodyGenrDisp", "ShelKL01Flat", "Shel4nQdBatt"
  int32_t iGeom = -1;
  int32_t iElemType = 0;
  int64_t nGeomLine = 0;      // line of the geometry keyword in <name>.iin (for messages)
};

extern tBodyGrupParm BodyGrupParm[nMaxmElemGrups];

extern std::vector<uint8_t> fBodyElemFree;  // 1 while the number is unused
extern std::vector<int32_t> iBodyElemPos;   // position of the element in its group

// First pass over one :BODY or :SHEL block (stream after the header line);
// nGrups receives the group count.
void CountElemBlock(cReader& rd, int32_t& nGrups);

// Creates the numbering tables from nMaxmElemNumb (analysis constructor).
void CreateBodyNumbTables();

// Puts records and tables back to their initial state (unit tests).
void ResetBodyGlobals();
