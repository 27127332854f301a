// Distributed loads of the frame group: the ::DSTR sets, their preparation
// and listing, the element load vectors by element type, and the checks of
// the section data that the variants read.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "bars/FramKern.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "materials/MateBase.h"
#include "nodes/NodeSet.h"
#include "sections/SectGrup.h"

namespace {
const char* const MinrRulr = ">------------------------------------- ";
}

void cBarrFramElas::ReadDstr(cReader& rd)
{
  const tBarrGrupParm& p = BarrGrupParm[iGrup];
  // The group holds the sets of all its '::DSTR' lists, as many as the first
  // pass counted; a repeated list may give fewer sets or records, not more.
  const std::string of = " of bar group " + std::to_string(iGrup + 1);
  const int32_t nRead = static_cast<int32_t>(Sets.size());
  const int64_t nTotl = static_cast<int64_t>(nRead) + rd.Int("the number of distributed-load sets");
  rd.RepeatCount("number of distributed-load sets", static_cast<int32_t>(std::min<int64_t>(nTotl, INT32_MAX)),
                 p.nDstrSets, of);
  const int32_t nSets = static_cast<int32_t>(nTotl - nRead);
  const int32_t nMaxm = rd.RepeatCount("number of distributed-load records",
                                       rd.Int("the number of distributed-load records"), p.nMaxmDstrLoads, of);
  const int64_t nMaxmLine = rd.TokenLine();
  const int32_t iAxis = AnlsParm.iVersFile >= 54 ? rd.Int("the LEVL axis number") - 1 : -1;
  // Loads name their elements by number: the list must be known.
  if (nSets > 0 && !fConnRead) rd.Fail("'::DSTR' must follow '::CONN' in a bar group.");

  tDstrGrup g;
  g.iGrup = iGrup;
  g.nElems = nElems;
  g.nDimns = nDimns;
  g.nLoads = nLoads;
  g.iLevlAxis = iAxis;
  g.ElemNumb = ElemNumb.data();
  g.Conn = Conn.data();
  g.pNodes = &Nodes;
  for (int32_t s = 0; s < nSets; ++s) {
    cDstrSet set(nMaxm, nMaxmLine);
    if (!set.ReadSet(rd, g)) {
      std::cerr << "ERROR: problems reading distributed loads.\n";
      ErrorExit(ExitCode::InputData);
    }
    const int32_t l = set.Load();
    if (iDstrSetOfLoad[l] != -1) {
      std::cout << "ERROR, two or more distributed load sets linked to loading " << l + 1 << ".\n";
      ErrorExit(ExitCode::InputData);
    }
    iDstrSetOfLoad[l] = static_cast<int32_t>(Sets.size());
    set.ListRcds(std::cout, ElemNumb.data());
    Sets.push_back(std::move(set));
  }
}

void cBarrFramElas::CalcDstrForc()
{
  if (Sets.empty()) return;
  if (iBarrType == 3)
    for (const cDstrSet& s : Sets)
      for (const tDstrLoad& r : s.Records())
        if (r.iType == iDstrTemp) {
          std::cout << "ERROR: temperature load not implemented for BarrFlex.";
          ErrorExit(ExitCode::InputData);
        }
  // rho*A of each element for DENS loads. A tapered section's first product
  // is E, not E*A: its area at node I is taken, as for its other loads.
  std::vector<double> RhoA(static_cast<std::size_t>(nElems), 0.0);
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t row = SectRow(e);
    const double rho = pSect->pMate->GetRho(pSect->iMate[row]);
    RhoA[e] = iBarrType == 2 ? rho * pSect->AreaProp[row][iA1] : rho * StifRow(e)[0] / ElemE(e);
  }
  for (cDstrSet& s : Sets) s.Prepare(nElems, nDimns, Dirc.data(), RhoA);

  bool fErr = false;
  for (int32_t e = 0; e < nElems; ++e)
    for (const cDstrSet& s : Sets) {
      if (s.Mech(e)) fDstrLoad[e] = 1;
      const tDstrTemp* t = s.Temperature(e);
      // A gradient needs the depth of the section; Genr sections have no
      // points (a uniform temperature does without them).
      if (iBarrType == 1 && t && pSect->SectPnts.empty() &&
          ((t->fY3 && t->Y3[0] != t->Y3[1]) || (t->fY2 && t->Y2[0] != t->Y2[1]))) {
        std::cout << "ERROR: temperature gradient on element [" << ElemNumb[e]
                  << "] needs the section's depth, which a Genr section does not give.\n";
        fErr = true;
      }
    }
  if (fErr) ErrorExit(ExitCode::InputData);
}

void cBarrFramElas::ListDstrLoad(std::ostream& os, int32_t)
{
  os << '\n' << MinrRulr << "Distributed load components\n";
  for (std::size_t s = 0; s < Sets.size(); ++s) {
    os << '\n' << MinrRulr << "Set " << s + 1;
    Sets[s].ListRcds(os, ElemNumb.data());
    if (Sets[s].Prepared()) Sets[s].ListElems(os, nDimns, ElemNumb.data());
  }
}

bool cBarrFramElas::LoadsInto(int32_t e, double* F, int32_t lOnly) const
{
  std::fill(F, F + static_cast<std::size_t>(lOnly < 0 ? nLoads : 1) * nElemDofs, 0.0);
  if (!fDstrLoad[e]) return false;
  const double L = Leng[e];
  const bool fTapr = iBarrType == 2;
  tTaprBarr tapr;
  if (fTapr) tapr = TaprIntg(e);
  for (const cDstrSet& s : Sets) {
    const tDstrElem* m = s.Mech(e);
    if (!m || (lOnly >= 0 && s.Load() != lOnly)) continue;
    double* f = F + (lOnly < 0 ? static_cast<std::size_t>(s.Load()) * nElemDofs : 0);
    // The variants take the intensities at node I as uniform loads and no
    // temperatures.
    if (fTapr) {
      FramLoadTapr(tapr, m->p[0], m->p[1], f);
    } else if (iBarrType == 3) {
      FramLoadFlex(L, StifRow(e), m->p[0], m->p[1], f);
    } else {
      FramLoadPrsm(nDimns, L, m->p, m->dp, f);
      if (const tDstrTemp* t = s.Temperature(e)) FramLoadTemp(nDimns, ThrmData(e), *t, f);
    }
  }
  return true;
}

tTaprBarr cBarrFramElas::TaprIntg(int32_t e) const { return FramTaprIntg(fHvar, StifRow(e), Leng[e]); }

tFramThrm cBarrFramElas::ThrmData(int32_t e) const
{
  const int32_t row = SectRow(e);
  const double* SP = StifRow(e);
  tFramThrm s;
  s.Alpha = pSect->pMate->GetAlpha(pSect->iMate[row]);
  s.T0 = pSect->pMate->GetT0(pSect->iMate[row]);
  s.EA = SP[iStifEA1];
  s.EI2 = SP[iStifEI2];
  s.EI3 = SP[iStifEI3];
  if (!pSect->SectPnts.empty()) {
    const tSectPnts& p = pSect->SectPnts[row];
    s.bb = p.bb;
    s.hh = p.hh;
    s.y2r = p.y2r;
    s.y3p = p.y3p;
  }
  return s;
}

void cBarrFramElas::CheckVarnSect() const
{
  if (iBarrType == 1) return;
  bool fErr = false;
  for (int32_t e = 0; e < nElems; ++e) {
    const double* SP = StifRow(e);
    if (iBarrType == 2) {
      // Heights and widths enter logarithms and divisions of the taper.
      bool fOk = SP[1] > 0.0 && SP[2] > 0.0 && SP[3] > 0.0;
      if (fHvar) fOk = fOk && SP[4] > 0.0 && SP[5] > 0.0;
      if (!fOk) {
        std::cout << "ERROR: tapered bar element [" << ElemNumb[e]
                  << "] needs section heights and widths greater than 0.\n";
        fErr = true;
      }
    } else if (!(SP[2] >= 0.0 && SP[2] <= 1.0 && SP[3] >= 0.0 && SP[3] <= 1.0)) {
      std::cout << "ERROR: bar element [" << ElemNumb[e] << "] with connection factors outside 0 to 1.\n";
      fErr = true;
    }
  }
  if (fErr) ErrorExit(ExitCode::InputData);
}
