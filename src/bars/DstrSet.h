#pragma once
// cDstrSet: one distributed-load set of a frame group (sub-command ::DSTR).
//
// A set belongs to one loading. It owns its load records in input order,
// each a line "element system type direction Val1 [Val2 | z0 gamma]
// [last step]": system L (local) or G (global); type UNIF (uniform), DENS
// (Val1 times rho*A of the element's section, uniform), LINR (Val1 at node I
// to Val2 at node J), LEVL (a linear load whose values grow by gamma per
// unit of the coordinate along the group's LEVL axis above the level z0) or
// TEMP (temperatures Ta = Val1 and Tb = Val2 across the section along local
// y3 or y2); a negative direction -d generates copies of the line on the
// elements last, last-step, ... down to the first by list position.
//
// Preparation sorts the records by element and sums them into one record of
// local intensities per loaded element (p at node I and its increment dp to
// node J along x, y2, y3) and one record of temperatures per element with a
// TEMP line. Element positions are 0-based positions in the group's list.
#include <cstdint>
#include <ostream>
#include <vector>

#include "bars/FramLoad.h"

class cReader;
class cNodeSet;

// Type codes of a load record ("LEVL" is stored as "LINR").
enum : int32_t { iDstrDens = 0, iDstrLinr = 2, iDstrUnif = 3, iDstrTemp = 4 };

struct tDstrLoad {
  int32_t iElem = 0;  // element position
  int32_t iSyst = 1;  // 1 local, 0 global
  int32_t iType = iDstrUnif;
  int32_t iDirc = 0;  // 0-based: x or global 1, y2 or global 2, y3 or global 3
  double Val1 = 0.0;
  double Val2 = 0.0;
};

struct tDstrElem {
  int32_t iElem = 0;
  double p[3] = {0.0, 0.0, 0.0};
  double dp[3] = {0.0, 0.0, 0.0};
};

struct tDstrTemp : tFramTemp {
  int32_t iElem = -1;
};

// What reading a set needs of its bar group.
struct tDstrGrup {
  int32_t iGrup = 0;      // 0-based group index
  int32_t nElems = 0;
  int32_t nDimns = 2;
  int32_t nLoads = 0;
  int32_t iLevlAxis = -1;  // 0-based, -1 when the ::DSTR line gave none
  const int32_t* ElemNumb = nullptr;  // [nElems]
  const int32_t* Conn = nullptr;      // [nElems][2], 0-based nodes
  const cNodeSet* pNodes = nullptr;
};

class cDstrSet {
public:
  // nMaxmLoads: capacity of records, generated ones included.
  // nMaxmLine: line of <name>.iin that gave it (for the note when it is passed).
  explicit cDstrSet(int32_t nMaxmLoads, int64_t nMaxmLine = 0) : nMaxm(nMaxmLoads), nMaxmLine(nMaxmLine) {}

  // Reads the loading number and the load lines up to the element number 0.
  // Each error is written to standard output (the generation mismatch to
  // standard error); returns false when there was any.
  bool ReadSet(cReader& rd, const tDstrGrup& g);

  // Preparation. Dirc: the rotation of every element (nine values by rows,
  // columns the local axes); RhoA: rho*A of every element (DENS loads).
  void Prepare(int32_t nElems, int32_t nDimns, const double* Dirc, const std::vector<double>& RhoA);

  // " [Loading l]" and the record table (sorted once prepared).
  void ListRcds(std::ostream& os, const int32_t* ElemNumb) const;
  // The local intensities of the loaded elements (prepared sets only).
  void ListElems(std::ostream& os, int32_t nDimns, const int32_t* ElemNumb) const;

  int32_t Load() const { return iLoad; }
  bool Prepared() const { return fPrep; }
  bool HasTemp() const { return !Temp.empty(); }
  const std::vector<tDstrLoad>& Records() const { return Rcds; }
  // Element record of position e, nullptr when the set does not load it.
  const tDstrElem* Mech(int32_t e) const { return ElemMech.empty() || ElemMech[e] < 0 ? nullptr : &MechTabl[ElemMech[e]]; }
  const tDstrTemp* Temperature(int32_t e) const { return ElemTemp.empty() || ElemTemp[e] < 0 ? nullptr : &Temp[ElemTemp[e]]; }

private:
  // Appends a record; reports once when the capacity is exceeded.
  bool Store(const tDstrLoad& r);

  int32_t nMaxm;
  int64_t nMaxmLine;
  int32_t iLoad = -1;
  bool fPrep = false;
  bool fFull = false;
  std::vector<tDstrLoad> Rcds;
  std::vector<int32_t> Order;      // record order after sorting by element
  std::vector<tDstrElem> MechTabl;
  std::vector<int32_t> ElemMech;   // [nElems], -1 = not loaded
  std::vector<tDstrTemp> Temp;
  std::vector<int32_t> ElemTemp;   // [nElems] or empty when no TEMP record
};
