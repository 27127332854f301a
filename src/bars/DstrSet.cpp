/*
 * Turns the load lines of one loading into summed local intensities and temperatures per element.
 * ReadSet checks each line, expands generated copies and passes the records to Store, which guards
 * the capacity. Prepare comes after reading: it sorts an index instead of the records and builds
 * the tables together with the element-to-table maps that the lookups in the header use. ListRcds
 * works before and after Prepare, while ListElems prints the table that Prepare builds.
 */
#include "bars/DstrSet.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "bars/BarrGrup.h"
#include "base/ErrorExit.h"
#include "base/InputLines.h"
#include "base/Reader.h"
#include "nodes/NodeSet.h"

namespace {

const char* TypeWord(int32_t iType)
{
  switch (iType) {
    case iDstrDens: return "DENS";
    case iDstrLinr: return "LINR";
    case iDstrUnif: return "UNIF";
    case iDstrTemp: return "TEMP";
    default:
      std::cout << "ERROR: distributed load type not implemented\n";
      ErrorExit(ExitCode::NotAvailable);
  }
}

const char* SystWord(int32_t iSyst)
{
  if (iSyst == 1) return "L";
  if (iSyst == 0) return "G";
  std::cout << "ERROR: load coordinate system not implemented\n";
  ErrorExit(ExitCode::NotAvailable);
}

// Position of element number n in the group, -1 (after a message) when n
// names no element of the group.
int32_t ElemPos(int32_t n, const tDstrGrup& g)
{
  // The tests run from left to right: n must fit the table before iElemPos[n] may be read. A
  // negative entry marks a number without a position.
  if (n < 1 || static_cast<std::size_t>(n) >= iElemPos.size() || iElemPos[n] < 0 || iElemPos[n] >= g.nElems) {
    std::cout << "ERROR: element number [" << n << "] outside allowed range.\n";
    return -1;
  }
  const int32_t pos = iElemPos[n];
  // iElemPos is shared by the groups, so a position found there may belong to another group and
  // still be in range here. If element 12 is at position 4 of another group and position 4 of this
  // one holds element 57, the comparison refuses 12.
  if (g.ElemNumb[pos] != n) {
    std::cout << "ERROR: element number [" << n << "] not in bar group " << g.iGrup + 1 << ".\n";
    return -1;
  }
  return pos;
}

}  // namespace

bool cDstrSet::Store(const tDstrLoad& r)
{
  if (static_cast<int32_t>(Rcds.size()) < nMaxm) {
    Rcds.push_back(r);
    return true;
  }
  // fFull keeps the message and the note to the first record too many; later ones are dropped
  // without a word but still return false.
  if (!fFull) {
    std::cout << "ERROR: distributed-load set of loading [" << iLoad + 1 << "] holds more than nMaxmDstrLoads ["
              << nMaxm << "] records.\n";
    InputLines.NoteIin(nMaxmLine, "the ::DSTR line gives room for " + Counted(nMaxm, "load record") +
                                      " per set (its second number); the set of loading " +
                                      std::to_string(iLoad + 1) + " holds a " + Ordinal(nMaxm + 1) +
                                      ", counting one record for every element a generating line (negative "
                                      "direction) reaches");
  }
  fFull = true;
  return false;
}

bool cDstrSet::ReadSet(cReader& rd, const tDstrGrup& g)
{
  bool fErr = false;
  const int32_t l = rd.Int("the loading number of a distributed-load set");
  if (l < 1 || l > g.nLoads) {
    std::cout << "ERROR: loading number [" << l << "] outside allowed range.\n";
    fErr = true;
  }
  // Set even when the number was refused: reading goes on so that errors in the load lines are
  // reported in the same run, and the false result tells the caller.
  iLoad = l - 1;

  for (;;) {
    const int32_t n = rd.Int("an element number of a distributed load");
    if (n == 0) break;
    const std::string syst = rd.Word("the coordinate system of a distributed load");
    const std::string type = rd.Word("the type of a distributed load");
    const int32_t d = rd.Int("the direction of a distributed load");
    const double v1 = rd.Real("the value of a distributed load");
    const bool fLevl = type == "LEVL";
    int32_t iType = -1;
    if (type == "UNIF") iType = iDstrUnif;
    if (type == "DENS") iType = iDstrDens;
    if (type == "LINR" || fLevl) iType = iDstrLinr;
    if (type == "TEMP") iType = iDstrTemp;
    // v2 starts equal to v1, so a type with one value gets no increment along the bar.
    double v2 = v1, z0 = 0.0, gama = 0.0;
    int32_t nLast = 0, nStep = 0;
    if (type == "LINR" || type == "TEMP") v2 = rd.Real("the second value of a distributed load");
    if (fLevl) {
      z0 = rd.Real("the level z0 of a LEVL load");
      gama = rd.Real("the gradient of a LEVL load");
    }
    if (iType < 0) {
      rd.SkipLine();  // the layout of an unknown type is not known
    } else if (d < 0) {
      // These are read before any check, so a line of a known type is consumed in full and an
      // error in it does not shift the reading of the next one.
      nLast = rd.Int("the last element of a load generation");
      nStep = rd.Int("the step of a load generation");
    }

    bool fLine = true;  // no error on this line
    const int32_t pos = ElemPos(n, g);
    fLine = pos >= 0;
    int32_t iSyst = -1;
    if (syst == "L") iSyst = 1;
    if (syst == "G") iSyst = 0;
    if (iSyst < 0) {
      std::cout << "ERROR: coordinate system not implemented.\n";
      fLine = false;
    }
    if (iType < 0) {
      std::cout << "ERROR: load type not implemented.\n";
      fLine = false;
    }
    if (fLevl && (g.iLevlAxis < 0 || g.iLevlAxis >= g.nDimns)) {
      std::cout << "ERROR: LEVL load needs an axis number from 1 to " << g.nDimns << " on the '::DSTR' line.\n";
      fLine = false;
    }
    // The levels are turned into end values while reading, not in Prepare, so the coordinates have
    // to be there already.
    if (fLevl && (!g.pNodes || !g.pNodes->CoorsRead())) {
      std::cout << "ERROR: LEVL load needs the node coordinates: put ':NODE' before ':BARR'.\n";
      fLine = false;
    }
    const int32_t dAbs = std::abs(d);
    if (iType == iDstrTemp) {
      if (iSyst == 0) {
        std::cout << "ERROR: temperature must be specified on local system.\n";
        fLine = false;
      }
      if (dAbs == 1) {
        std::cout << "ERROR: temperature must be specified along direction y2 or y3.\n";
        fLine = false;
      }
      if (dAbs == 2 && g.nDimns == 2) {
        std::cout << "ERROR: only grad. along CS direction y3 is allowed in 2D.\n";
        fLine = false;
      }
    }
    // A temperature direction may be 3 even in 2D, where y3 is the one that is allowed; a force
    // direction stops at nDimns. In 2D, TEMP with 3 passes and UNIF with 3 is refused.
    if (d == 0 || dAbs > (iType == iDstrTemp ? 3 : g.nDimns)) {
      std::cout << "ERROR: load direction [" << d << "] outside allowed range.\n";
      fLine = false;
    }
    int32_t nCopies = 0, iLast = -1;
    if (iType >= 0 && d < 0) {
      iLast = ElemPos(nLast, g);
      if (iLast < 0) fLine = false;
      if (nStep == 0) {
        std::cout << "ERROR: null step not allowed.\n";
        fLine = false;
      } else if (pos >= 0 && iLast >= 0) {
        // Counted in list positions, with the division cut towards zero, so copies never pass the
        // last element. From position 2 to 10 with step 3 there are 8/3 = 2 copies, at 5 and 8. A
        // negative step works downwards: 10 to 4 by -2 gives 3. The count is below 1 when the step
        // points away from the last element, is longer than the distance, or both elements are the
        // same.
        nCopies = (iLast - pos) / nStep;
        if (nCopies < 1) {
          std::cerr << "ERROR: mismatch in load generation. Element " << n << std::endl;
          fLine = false;
        }
      }
    }
    // A faulty line stores nothing, but the loop goes on to find the errors of the lines after it.
    if (!fLine) {
      fErr = true;
      continue;
    }

    // A LEVL line becomes a linear load from the levels of the element's own
    // two nodes; a generated copy takes those of its element.
    auto Record = [&](int32_t e) {
      tDstrLoad r{e, iSyst, iType, dAbs - 1, v1, v2};
      if (fLevl) {
        const int32_t* c = g.Conn + 2 * static_cast<std::size_t>(e);
        // With v1 = 5, z0 = 10 and gama = 2, nodes at levels 7 and 4 get 5 - 6 = -1 and 5 - 12 =
        // -7.
        r.Val1 = v1 + (g.pNodes->Coor(g.iLevlAxis, c[0]) - z0) * gama;
        r.Val2 = v1 + (g.pNodes->Coor(g.iLevlAxis, c[1]) - z0) * gama;
      }
      return r;
    };
    // k = 0 is the element named on the line itself, so nCopies + 1 records are stored.
    for (int32_t k = 0; k <= nCopies; ++k)
      if (!Store(Record(pos + k * nStep))) fErr = true;
  }
  return !fErr;
}

void cDstrSet::Prepare(int32_t nElems, int32_t nDimns, const double* Dirc, const std::vector<double>& RhoA)
{
  const int32_t nRcds = static_cast<int32_t>(Rcds.size());
  Order.resize(static_cast<std::size_t>(nRcds));
  for (int32_t i = 0; i < nRcds; ++i) Order[i] = i;
  // The stable sort keeps the input order among the records of one element. The tables built in
  // this order are ascending by element position.
  std::stable_sort(Order.begin(), Order.end(), [&](int32_t a, int32_t b) { return Rcds[a].iElem < Rcds[b].iElem; });

  MechTabl.clear();
  Temp.clear();
  ElemMech.assign(static_cast<std::size_t>(nElems), -1);
  ElemTemp.clear();
  // ElemTemp stays empty unless the set has a temperature record, and Temperature() takes an empty
  // map as no temperature anywhere.
  for (const tDstrLoad& r : Rcds)
    if (r.iType == iDstrTemp && ElemTemp.empty()) ElemTemp.assign(static_cast<std::size_t>(nElems), -1);

  for (const int32_t i : Order) {
    const tDstrLoad& r = Rcds[i];
    const int32_t e = r.iElem;
    // Done before the type is looked at, so an element with temperatures alone also gets a record,
    // with zero intensities, and Mech() does not return nullptr for it.
    if (ElemMech[e] < 0) {
      ElemMech[e] = static_cast<int32_t>(MechTabl.size());
      MechTabl.push_back(tDstrElem());
      MechTabl.back().iElem = e;
    }
    if (r.iType == iDstrTemp) {
      if (ElemTemp[e] < 0) {
        ElemTemp[e] = static_cast<int32_t>(Temp.size());
        Temp.push_back(tDstrTemp());
        Temp.back().iElem = e;
      }
      // The reference is taken after the push_back above, which may move the table's storage.
      tDstrTemp& t = Temp[ElemTemp[e]];
      double* pair = r.iDirc == 2 ? t.Y3 : t.Y2;
      // Several temperature lines on one element and direction add up.
      pair[0] += r.Val1;
      pair[1] += r.Val2;
      (r.iDirc == 2 ? t.fY3 : t.fY2) = 1;
      continue;
    }
    TypeWord(r.iType);  // ends the run for a type that has no word
    double v1 = r.Val1, v2 = r.Val2;
    // Both ends get the same value, so the load is uniform: Val1 = 2 and RhoA = 3 give 6 at each
    // node.
    if (r.iType == iDstrDens) v2 = v1 = v1 * RhoA[e];
    tDstrElem& m = MechTabl[ElemMech[e]];
    if (r.iSyst == 1) {
      m.p[r.iDirc] += v1;
      m.dp[r.iDirc] += v2 - v1;
    } else if (r.iSyst == 0) {
      // The load along global axis iDirc resolved into the local axes.
      const double* R = Dirc + 9 * static_cast<std::size_t>(e);
      for (int32_t k = 0; k < nDimns; ++k) {
        // Row iDirc of R holds the components of that global axis along the local ones. For a 2D
        // bar with x = (0.6, 0.8) and y2 = (-0.8, 0.6), row 1 is (0.8, 0.6), so -10 along global 2
        // becomes -8 along x and -6 along y2.
        m.p[k] += v1 * R[3 * r.iDirc + k];
        m.dp[k] += (v2 - v1) * R[3 * r.iDirc + k];
      }
    } else {
      std::cout << "ERROR: distributed coordinate system not implemented.\n";
      ErrorExit(ExitCode::NotAvailable);
    }
  }
  fPrep = true;
}

void cDstrSet::ListRcds(std::ostream& os, const int32_t* ElemNumb) const
{
  os << " [Loading " << iLoad + 1 << "]\n\n"
     << " Elem  Syst  Type  iDir          Val.1          Val.2\n";
  for (std::size_t k = 0; k < Rcds.size(); ++k) {
    // Order is empty until Prepare has run, so before that the records are taken as they were
    // read.
    const tDstrLoad& r = Rcds[fPrep ? Order[k] : k];
    os << std::setw(5) << ElemNumb[r.iElem] << std::setw(6) << SystWord(r.iSyst) << std::setw(6) << TypeWord(r.iType)
       << std::setw(6) << r.iDirc + 1 << std::setw(15) << r.Val1;
    // LEVL lines are stored as linear ones, so the values listed for them are the computed end
    // values, not the input.
    if (r.iType == iDstrLinr || r.iType == iDstrTemp) os << std::setw(15) << r.Val2;
    os << '\n';
  }
}

void cDstrSet::ListElems(std::ostream& os, int32_t nDimns, const int32_t* ElemNumb) const
{
  os << "\n  Distributed local forces on loaded elements:\n";
  if (nDimns == 2)
    os << " Elem             p1             p2            dp1            dp2\n";
  else
    os << " Elem             p1             p2             p3            dp1            dp2            dp3\n";
  // The rows follow the table order, by element position; an element with temperatures alone shows
  // zeros.
  for (const tDstrElem& m : MechTabl) {
    os << std::setw(5) << ElemNumb[m.iElem];
    for (int32_t k = 0; k < nDimns; ++k) os << std::setw(15) << m.p[k];
    for (int32_t k = 0; k < nDimns; ++k) os << std::setw(15) << m.dp[k];
    os << '\n';
  }
}
