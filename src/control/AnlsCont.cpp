// The continuum part of the analysis object: attribute groups, body groups,
// side loads and distributed springs — their creation, their blocks in the
// second pass, their sections of the listing and results files and their
// stages of the run.
#include <iostream>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "continuum/BodyElas.h"
#include "continuum/BodyGrup.h"
#include "continuum/DstrGrup.h"
#include "continuum/SideMatch.h"
#include "continuum/SprnGrup.h"
#include "base/ParlRun.h"
#include "control/AnlsStat.h"
#include "sections/AttrGrup.h"
#include "solver/AssmTarg.h"

namespace {

const char* const MajrRulr = ">=============================================== ";

// The group number of a group line, checked against the groups built.
int32_t GrupNumber(cReader& rd, std::size_t nBuilt, const char* what)
{
  const int32_t g = rd.Int(what);
  rd.SkipLine();
  // The callers subtract one and index without another test, so 0 has to be refused as well as
  // numbers beyond the groups built.
  if (g < 1 || g > static_cast<int32_t>(nBuilt)) rd.Fail(std::string(what) + " [" + std::to_string(g) + "] outside range.");
  return g;
}

}  // namespace

void cAnlsStat::CreateAttrGrups()
{
  for (int32_t g = 0; g < ModlSize.nAttrGrups; ++g) {
    // The conversion turns a negative material index into a huge value, so the single comparison
    // with pMate.size() covers both ends of the range. Such a group is built with a null material.
    const std::size_t m = static_cast<std::size_t>(AttrGrupParm[g].iMateGrup);
    pAttrGrup.push_back(std::make_unique<cAttrGrup>(g, m < pMate.size() ? pMate[m].get() : nullptr));
  }
}

// Must run after CreateAttrGrups, because each body group takes a plain pointer to its attribute
// group and, through it, to the material. Those objects stay owned by this class and have to live
// as long as the body groups.
void cAnlsStat::CreateBodyGrups()
{
  CreateBodyNumbTables();
  for (int32_t g = 0; g < ModlSize.nBodyGrups; ++g) {
    // An attribute group out of range is refused when the group reads its data.
    const int32_t a = BodyGrupParm[g].iAttrGrup;
    cAttrGrup* pAttr = a >= 0 && a < static_cast<int32_t>(pAttrGrup.size()) ? pAttrGrup[a].get() : nullptr;
    pBodyGrup.push_back(std::make_unique<cBodyElas>(g, AnlsParm.fReac, *pNodeSet, pAttr, pAttr ? pAttr->Mate() : nullptr,
                                                    pGravTabl.get()));
  }
  // Side loads and springs enter the system through the body groups' run
  // stages; without body groups they would be read and silently dropped.
  if ((ModlSize.nDstrGrups > 0 || ModlSize.nSprnGrups > 0) && ModlSize.nBodyGrups == 0) {
    std::cout << "ERROR: distributed loads and springs (:DSTR, :SPRN) need body element groups (:BODY).\n";
    ErrorExit(ExitCode::InputData);
  }
  // These groups get the node set by reference and size themselves from the records of the first
  // pass, so both must be ready here.
  for (int32_t g = 0; g < ModlSize.nDstrGrups; ++g) pDstrGrup.push_back(std::make_unique<cDstrGrup>(g, *pNodeSet));
  for (int32_t g = 0; g < ModlSize.nSprnGrups; ++g) pSprnGrup.push_back(std::make_unique<cSprnGrup>(g, *pNodeSet));
}

void cAnlsStat::ReadAttrBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of attribute groups", rd.Int("the number of attribute groups"),
                                   static_cast<int32_t>(pAttrGrup.size()));
  rd.SkipLine();
  // The number on a group's line picks the object, so groups may come in any order; n only says
  // how many follow.
  for (int32_t k = 0; k < n; ++k) {
    const int32_t g = rd.Int("the attribute group number");
    const int32_t nAttrs = rd.Int("the number of attribute sets");
    rd.SkipLine();
    if (g < 1 || g > static_cast<int32_t>(pAttrGrup.size()))
      rd.Fail("attribute group number [" + std::to_string(g) + "] outside range.");
    cAttrGrup& a = *pAttrGrup[g - 1];
    a.ReadAttr(rd, rd.RepeatCount("number of attribute sets", nAttrs, a.NumAttrs(),
                                  " of attribute group [" + std::to_string(g) + "]"));
  }
}

void cAnlsStat::ReadBodyBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of element groups", rd.Int("the number of element groups"),
                                   static_cast<int32_t>(pBodyGrup.size()));
  rd.SkipLine();
  // GrupNumber consumes the group line first, because the object must be chosen before its
  // ReadGrupData can start on the lines that follow.
  for (int32_t k = 0; k < n; ++k)
    pBodyGrup[GrupNumber(rd, pBodyGrup.size(), "element group number") - 1]->ReadGrupData(rd);
}

void cAnlsStat::ReadDstrBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of distributed load groups", rd.Int("the number of distributed load groups"),
                                   static_cast<int32_t>(pDstrGrup.size()));
  rd.SkipLine();
  for (int32_t k = 0; k < n; ++k)
    pDstrGrup[GrupNumber(rd, pDstrGrup.size(), "distributed load group number") - 1]->ReadDstrSides(rd);
}

void cAnlsStat::ReadSprnBlock(cReader& rd)
{
  const int32_t n = rd.RepeatCount("number of spring groups", rd.Int("the number of spring groups"),
                                   static_cast<int32_t>(pSprnGrup.size()));
  rd.SkipLine();
  // Each ReadSprnSides call reads through the closing 0 of its side list, which leaves the stream
  // at the next group line.
  for (int32_t k = 0; k < n; ++k)
    pSprnGrup[GrupNumber(rd, pSprnGrup.size(), "spring group number") - 1]->ReadSprnSides(rd);
}

void cAnlsStat::ListAttrGrups(std::ostream& os) const
{
  if (ModlSize.nAttrGrups <= 0) return;
  os << std::endl << std::endl << MajrRulr << "Attributes [ " << ModlSize.nAttrGrups << " ]\n";
  for (std::size_t g = 0; g < pAttrGrup.size(); ++g) {
    os << "\n  Group " << g + 1;
    pAttrGrup[g]->ListAttr(os);
  }
}

void cAnlsStat::ListBodyGrups(std::ostream& os) const
{
  // Returning here hides no loads or springs, since CreateBodyGrups stops the run when they are
  // given without body groups.
  if (pBodyGrup.empty()) return;
  os << std::endl << std::endl << MajrRulr << "Groups of Elements [ " << ModlSize.nBodyGrups << " ]\n\n";
  for (auto& b : pBodyGrup) b->ListConn(os);
  if (!pDstrGrup.empty()) {
    os << std::endl << std::endl << MajrRulr << "Distributed Loads [ " << ModlSize.nDstrGrups << " ]\n\n";
    for (auto& d : pDstrGrup) d->ListDstrGrup(os);
  }
  if (!pSprnGrup.empty()) {
    os << std::endl << std::endl << MajrRulr << "Distributed Springs [ " << ModlSize.nSprnGrups << " ]\n\n";
    for (auto& s : pSprnGrup) s->ListSprnGrup(os);
  }
}

// ListSprnForc fetches the displacements from the node set, so the solution has to be stored there
// before this runs.
void cAnlsStat::WriteBodyRslt(std::ostream& os)
{
  if (pBodyGrup.empty()) return;
  os << MajrRulr << "FINITE ELEMENT RESULTS\n";
  for (auto& b : pBodyGrup) b->ListRslt(os);
  Phase("stresses");
  if (!pSprnGrup.empty()) {
    os << MajrRulr << "DISTRIBUTED SPRING FORCES\n";
    for (auto& s : pSprnGrup) s->ListSprnForc(os);
  }
}

// Only body groups shape the matrix storage; loads and springs add nothing to it. A spring side
// therefore depends on couplings that a body element already made, which cSprnGrup::CheckProfile
// tests before adding.
void cAnlsStat::AddBodyProfile(cSparsePatt* pPatt)
{
  for (auto& b : pBodyGrup) b->AddProfile(nEquations, DiagAddr.data(), pPatt);
}

void cAnlsStat::AssmBodyGrups(cAssmTarg& Targ)
{
  // The sides are checked before anything is assembled, so a misplaced side is reported by name
  // instead of showing up as a wrong or non-finite matrix.
  if (!pBodyGrup.empty() && (!pDstrGrup.empty() || !pSprnGrup.empty())) {
    // Holds a reference to pBodyGrup and is needed only for this check, so its table is released
    // at the end of the block.
    const cSideMatch match(pBodyGrup, pNodeSet->nNodes());
    bool fGood = true;
    // CheckSides stands to the left of && so that it runs for every group; with fGood first,
    // short-circuiting would drop the messages of all groups after the first bad one.
    for (const auto& d : pDstrGrup) fGood = CheckSides(match, *pNodeSet, d->SideList()) && fGood;
    for (const auto& s : pSprnGrup) fGood = CheckSides(match, *pNodeSet, s->SideList()) && fGood;
    if (!fGood) ErrorExit(ExitCode::InputData);
  }
  for (auto& b : pBodyGrup) b->AssmElemMatr(Targ);
  // Side loads and springs belong to no element: in a distributed run rank
  // 0 adds them.
  if (pBodyGrup.empty() || !ParlMain()) return;
  for (auto& d : pDstrGrup) d->AssmDstrLoad(Targ.nEqns(), Targ.LoadVecs());
  // Comes after AddBodyProfile has fixed the storage, as the springs only add to places that
  // exist.
  for (auto& s : pSprnGrup) s->AssmSprnStiff(Targ);
}
