#pragma once
// Attribute groups of the body elements (:ATTR).
//
// AttrGrupParm holds one record per group, filled by the first pass
// (CountAttrBlock). A cAttrGrup object belongs to one material group and
// owns the numbered attribute sets of its group: per set the material (a
// 0-based index into the material group) and one value, the element
// thickness of plane-stress models. Sets are read in the second pass in any
// order; a set given twice keeps its later line.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/AnlsParm.h"

class cReader;
class cMateBase;

struct tAttrGrupParm {
  int32_t nAttrs = 0;     // attribute sets of the group
  int32_t iMateGrup = 0;  // 0-based material group
  std::string AttrName;   // heads the value column, as read (at most 31 characters)
  int32_t fStrsFlag = 0;  // 0 or 1
};

extern tAttrGrupParm AttrGrupParm[nMaxmAttrGrups];

// First pass over :ATTR (stream after the header line): nAttrGrups and the
// records; ends with ErrorExit(5000) after the block when an entry was wrong.
void CountAttrBlock(cReader& rd);

// Puts the records back to their initial state (unit tests).
void ResetAttrGlobals();

class cAttrGrup {
public:
  // Group iAttrGrup (0-based) of the material object pMate, sized from its record.
  cAttrGrup(int32_t iAttrGrup, cMateBase* pMate);

  // Second pass: nLines set lines (at most the sets of the first pass); lists
  // the group on the console and ends the run (5000) after the group when a
  // line was wrong.
  void ReadAttr(cReader& rd, int32_t nLines);
  // The group's table (the caller writes the group title first).
  void ListAttr(std::ostream& os) const;

  cMateBase* Mate() const { return pMate; }
  int32_t NumAttrs() const { return nAttrs; }
  int32_t Mate(int32_t a) const { return iMate[a]; }
  double Value(int32_t a) const { return AttrValue[a]; }

private:
  cMateBase* pMate;
  int32_t nAttrs;
  int32_t iAttrGrup;
  std::vector<int32_t> iMate;      // [nAttrs], 0-based material of each set
  std::vector<double> AttrValue;   // [nAttrs]
};
