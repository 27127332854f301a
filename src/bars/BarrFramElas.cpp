/*
 * Builds, solves back and reports on frame bars. The constructor checks the bar type against its
 * section and sizes the tables, and ReadGrupData reads the sub-commands and settles the foundation
 * flag. CalcBarrGeom must then fill Leng and Dirc, because both later passes read them.
 * AssmElemMatr and CalcIntrForc obtain the same local system from ElemSyst, so the end forces
 * match the stiffness that was assembled. An element's intermediate values stay in the work arrays
 * of its thread, and sums shared between elements are left to the ordered pass of the base class.
 */
#include "bars/BarrFramElas.h"

#include <algorithm>
#include <iostream>

#include "bars/BarrGrup.h"
#include "bars/FramKern.h"
#include "bars/FramVarn.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"
#include "nodes/NodeReach.h"
#include "sections/RlseGrup.h"
#include "sections/SectGrup.h"
#include "sections/XZpl.h"

namespace {
std::string SectTypeOf(const cSectGrup& sg) { return sg.Parm().SectType; }
bool SectShearDefr(const cSectGrup& sg) { return sg.Parm().fShearDefr != 0; }
uint8_t SectElasSupp(const cSectGrup& sg) { return sg.Parm().fElasSupp; }
int32_t RlseFlags(const cRlseGrup& rg) { return rg.NumRlseFlags(); }
int32_t RlseCount(const cRlseGrup& rg) { return rg.NumRlses(); }
}  // namespace

// Null means that no plan row applies: the section group has no table, or the section's index lies
// outside it. CalcBarrGeom hands that null on to FramCalcAxes.
const double* cBarrFramElas::PlaneRow(int32_t e) const
{
  const int32_t p = pSect->iXZpl[SectRow(e)];
  if (!pSect->pXZpl || p < 0 || p >= pSect->pXZpl->NumPlans()) return nullptr;
  return static_cast<const cXZpl*>(pSect->pXZpl)->Row(p);
}

// The returned pointer is the caller's own yCv, so that buffer must outlive every use of the
// result. Null stands for a plane frame or a section without a shear centre of its own.
const double* cBarrFramElas::ShearCntr(int32_t e, double* yCv) const
{
  if (nDimns != 3 || pSect->SectPnts.empty()) return nullptr;
  const tSectPnts& p = pSect->SectPnts[SectRow(e)];
  if (!p.fShearCntr) return nullptr;
  yCv[0] = p.y2Cv;
  yCv[1] = p.y3Cv;
  return yCv;
}

const uint8_t* cBarrFramElas::RlseCodes(int32_t e) const
{
  const int32_t r = RlseIndx(e);
  return r >= 0 && pRlse ? static_cast<const cRlseGrup*>(pRlse)->Row(r) : nullptr;
}

// fFndtTerms false gives the bar without its foundation, which CalcIntrForc needs for the
// reactions.
void cBarrFramElas::StifInto(int32_t e, bool fFndtTerms, double* K) const
{
  switch (iBarrType) {
    case 2: FramStifTapr(TaprIntg(e), K); break;
    case 3: FramStifFlex(Leng[e], StifRow(e), K); break;
    default: {
      double yCv[2];
      FramStifLocl(nDimns, Leng[e], StifRow(e), SectShearDefr(*pSect), ShearCntr(e, yCv), K);
      if (fFndtTerms && fFndt) FramStifWink(Leng[e], StifRow(e), K);
    }
  }
}

// Stiffness and loads are condensed in place by one call, so the uncondensed system is gone
// afterwards. Without loads the vector count is 0 and the load pointer null.
bool cBarrFramElas::CondRlse(int32_t e, bool fLoads, tWork& w) const
{
  const uint8_t* code = RlseCodes(e);
  if (!code) return true;
  return FramCondRlse(nElemDofs, code, w.ElemMatx.data(), fLoads ? nLoads : 0, fLoads ? w.ElemLoad.data() : nullptr);
}

// Leaves the system in local axes. Both callers pass ElemLoad on even when this returns ElemNone,
// so its contents matter for an unloaded element too.
cBarrFramElas::tElemOut cBarrFramElas::ElemSyst(int32_t e, bool fFndtTerms, tWork& w) const
{
  StifInto(e, fFndtTerms, w.ElemMatx.data());
  const bool fLoads = LoadsInto(e, w.ElemLoad.data());
  if (!CondRlse(e, fLoads, w)) return ElemRefused;
  return fLoads ? ElemVals : ElemNone;
}

cBarrFramElas::cBarrFramElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect, cRlseGrup* pRlse)
    : cBarrBase(nodes, iGrup, pSect, 2), pRlse(pRlse)
{
  tBarrGrupParm& p = BarrGrupParm[iGrup];
  // The type is also written to the shared group record, where the drawing code takes 0 for a
  // truss. A keyword other than the two tested here gives the prismatic type 1.
  p.iBarrType = p.ElemType == "BarrTapr" ? 2 : p.ElemType == "BarrFlex" ? 3 : 1;
  iBarrType = p.iBarrType;
  if (pSect) {
    const std::string sectType = SectTypeOf(*pSect);
    const bool fVarb = sectType == "Hvar" || sectType == "Rvar";
    // A prismatic bar would read a Flex row (EA, EI, r_I, r_J) as shear
    // factors and torsion and get no bending stiffness.
    const bool fOk = iBarrType == 2 ? fVarb : iBarrType == 3 ? sectType == "Flex" : !fVarb && sectType != "Flex";
    if (!fOk) {
      std::cout << "ERROR, bar type " << p.ElemType << " not compatible with CS type " << sectType << ".\n";
      ErrorExit(ExitCode::TypeNotImpl);
    }
    fHvar = sectType == "Hvar";
  }
  if (nDimns == 3 && iBarrType != 1) {
    std::cout << "ERROR, 3D tapered bars not implemented.\n";
    ErrorExit(ExitCode::TypeNotImpl);
  }
  if (nDimns == 3 && pSect && SectElasSupp(*pSect)) {
    std::cout << "ERROR, Winkler bar implemented only for 2D frames.\n";
    ErrorExit(ExitCode::NotAvailable);
  }
  nDofsPerNode = nDimns == 2 ? 3 : 6;
  // Nodes may carry more unknowns than the bar uses, but not fewer.
  if (nDofsPerNode > ModlSize.nUnknsPerNode) {
    std::cout << "ERROR, 'nUnknsPerNode' in node set" << "is incompatible with this element group.\n";
    ErrorExit(ExitCode::TypeNotImpl);
  }
  const int32_t iStrs = AnlsParm.iStrsCalc;
  // The end-force components come first and the four stresses after them: a plane frame has 3 + 4
  // = 7 components, with the stresses at 3 to 6.
  nRsltCmpns = nDofsPerNode + ((iStrs == 1 || iStrs == 3) ? 4 : 0);
  if (iStrs == 3 && nDimns == 3) {
    std::cout << "ERROR: stress calculation option (strsS_SigP) valid only for 2D.";
    ErrorExit(ExitCode::InputData);
  }
  const std::string what = "the bars of bar group " + std::to_string(iGrup + 1);
  // An entry of -1 marks a loading without a distributed-load set; ThrmStrn relies on the negative
  // value.
  AllocTabl(iDstrSetOfLoad, static_cast<uint64_t>(nLoads), -1, what);
  // Nine values per element hold a full 3 x 3 rotation, for plane frames too, hence the stride e *
  // 9 into Dirc.
  AllocWork(9);
  Rslts.resize(static_cast<std::size_t>(nRsltCmpns));
  // Each component has a value for both ends per element and loading: 10 elements and 2 loadings
  // take 40. The cast makes the product 64-bit before it can overflow.
  for (auto& r : Rslts) AllocTabl(r, 2 * static_cast<uint64_t>(nElems) * nLoads, 0.0, "the results of bar group " + std::to_string(iGrup + 1));
}

void cBarrFramElas::ReadGrupData(cReader& rd)
{
  tBarrGrupParm& p = BarrGrupParm[iGrup];
  bool fErr = false;
  if (p.iSectGrup < 0 || p.iSectGrup >= ModlSize.nSectGrups || !pSect) {
    std::cout << "ERROR, cross-section group number " << p.iSectGrup + 1 << " outside range.\n";
    fErr = true;
  }
  // Release group 0 in the header means no release group.
  if (p.iRlseGrup != -1 && (p.iRlseGrup < 0 || p.iRlseGrup >= ModlSize.nRlseGrups || !pRlse)) {
    std::cout << "ERROR, release group number " << p.iRlseGrup + 1 << " outside range.\n";
    fErr = true;
  }
  // Both group numbers are checked before the run ends, so one run reports both errors. From here
  // on pSect is not null.
  if (fErr) ErrorExit(ExitCode::InputData);
  if (pRlse && RlseFlags(*pRlse) != nElemDofs) {
    std::cout << "ERROR, release group " << p.iRlseGrup + 1 << " has [" << RlseFlags(*pRlse)
              << "] codes per release, the element has " << nElemDofs << " DOFs.\n";
    ErrorExit(ExitCode::InputData);
  }
  // The copy in the group record tells DrawBarrDiag that the forces vary along the bars.
  p.fElasSupp = SectElasSupp(*pSect);
  fFndt = p.fElasSupp != 0;

  for (;;) {
    const std::string tok = rd.Word("a sub-command of a bar group");
    const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
    if (cmnd == "CONN") {
      ReadConn(rd);
      // Per element in list order: its section, then its release.
      const int32_t nRlses = pRlse ? RlseCount(*pRlse) : 0;
      bool fConnErr = false;
      for (int32_t e = 0; e < nElems; ++e) {
        if (!CheckSectNumber(e)) fConnErr = true;
        // Back to numbering from 1, so a stored -1 becomes 0, no release. Without a release group
        // nRlses is 0 and no other number passes.
        const int32_t r = RlseIndx(e) + 1;
        if (r < 0 || r > nRlses) {
          std::cout << "ERROR: element " << e + 1 << " with release number [" << r << "] outside allowed range.\n";
          fConnErr = true;
        }
      }
      if (fConnErr) ErrorExit(ExitCode::InputData);
      fConnRead = true;
    } else if (cmnd == "DSTR") {
      ReadDstr(rd);
    } else if (cmnd == "END") {
      if (p.fDensLoad == 1) {
        std::cout << "ERROR: Density load not implemented for bars, use distributed load instead.\n";
        ErrorExit(ExitCode::InputData);
      }
      return;
    } else {
      std::cout << "ERROR: trying to read " << "':BARR::'";
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
  }
}

void cBarrFramElas::CalcBarrGeom()
{
  tWork& w = Work[0];
  for (int32_t e = 0; e < nElems; ++e) {
    GatherCoor(e, w);
    const double* XZpl = nDimns == 3 ? PlaneRow(e) : nullptr;
    // Node J's coordinates follow node I's directly, nDimns values further on.
    FramCalcAxes(nDimns, w.ElemCoor.data(), w.ElemCoor.data() + nDimns, XZpl, e, Leng[e],
                 &Dirc[static_cast<std::size_t>(e) * 9]);
  }
  CheckVarnSect();
}

void cBarrFramElas::AssmElemMatr(cAssmTarg& Targ)
{
  const int32_t n = nElemDofs;
  AssmElems(
      Targ,
      [&](int32_t e, tWork& w) {
        const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
        GatherEqId(e, w);
        tElemOut out = ElemSyst(e, true, w);
        if (out == ElemRefused) return out;
        // The rotation has to follow the condensation in ElemSyst, because the release codes refer
        // to local DOFs.
        FramMatxGlob(n, R, w.ElemMatx.data());
        if (out == ElemVals) FramVectGlob(n, R, nLoads, w.ElemLoad.data());
        // Prescribed displacements load the element in global directions.
        if (fPrscDisp[e]) {
          // Needs the EqElem and IdElem gathered above and the matrix already in global axes.
          FillPrscDisp(w);
          FramAddPrscLoad(n, w.ElemMatx.data(), w.PrscDisp.data(), nLoads, w.ElemLoad.data());
          // Without this, the loads from prescribed displacements would be dropped for an element
          // that has no loads of its own.
          out = ElemVals;
        }
        return out;
      },
      [](int32_t) { FramRigidBodyExit(); });
}

// Both arguments are unused: the displacements come from the node set through GatherDisp.
void cBarrFramElas::CalcIntrForc(int32_t, const double*)
{
  const int32_t n = nElemDofs;
  const int32_t nd = nDofsPerNode;
  const bool fReac = AnlsParm.fReac == 1;
  if (fReac) RefuseReacWithConstrEqs();
  ForcElems(
      [&](int32_t e, tWork& w) {
        const double* R = &Dirc[static_cast<std::size_t>(e) * 9];
        GatherDofIndx(e, w);
        GatherDisp(e, w);
        if (ElemSyst(e, true, w) == ElemRefused) return ElemRefused;
        // The matrix from ElemSyst is still local here, so the displacements are brought to local
        // axes instead.
        FramVectLocl(n, R, nLoads, w.ElemDisp.data());
        FramEndForc(n, w.ElemMatx.data(), w.ElemDisp.data(), w.ElemLoad.data(), nLoads, w.ElemWork.data());
        // The listed torque is taken about the centroid axis; the reactions
        // keep the end forces conjugate to the element DOFs.
        double yCv[2];
        const double* pCv = ShearCntr(e, yCv);
        for (int32_t l = 0; l < nLoads; ++l) {
          double S[12];
          // The torque is shifted in a copy, since ElemWork goes on to the reactions unshifted.
          // Twelve places suffice for a space frame.
          std::copy_n(&w.ElemWork[static_cast<std::size_t>(l) * n], n, S);
          FramShearCntrTorq(pCv, 1, S);
          for (int32_t c = 0; c < nd; ++c) {
            Rslts[c][RsltAt(e, l, 0)] = S[c];
            Rslts[c][RsltAt(e, l, 1)] = S[nd + c];
          }
        }
        if (!fReac) return ElemNone;
        // The foundation carries its share along the bar: only the forces of
        // the bar itself reach the nodes' reactions.
        if (fFndt) {
          // The first call condensed stiffness and loads in place with the foundation included, so
          // both are built again. ElemDisp is already local and must not be rotated a second time.
          // Rslts keeps the forces found with the foundation.
          if (ElemSyst(e, false, w) == ElemRefused) return ElemRefused;
          FramEndForc(n, w.ElemMatx.data(), w.ElemDisp.data(), w.ElemLoad.data(), nLoads, w.ElemWork.data());
        }
        FramVectGlob(n, R, nLoads, w.ElemWork.data());
        return ElemVals;
      },
      [](int32_t) { FramRigidBodyExit(); });
  fBarrRsltDone = 1;
}

void cBarrFramElas::AddReach(tNodeReach& r) const
{
  // A frame bar holds every DOF of its ends, but the rotations of an end
  // whose rotation codes are all released; a foundation holds the
  // translations to the ground.
  const int32_t nd = nDofsPerNode;
  // Bit j stands for DOF j of a node. A plane frame gives all = 7 and trns = 3, a space frame 63
  // and 7.
  const uint32_t all = (1u << nd) - 1, trns = (1u << nDimns) - 1;
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t* c = &Conn[2 * static_cast<std::size_t>(e)];
    const uint8_t* code = RlseCodes(e);
    r.AddElem(tNodeReach::Fram, iGrup + 1, ElemNumb[e]);
    for (int32_t k = 0; k < 2; ++k) {
      bool fFree = code != nullptr;
      // Tests the rotation codes of end k: in a plane frame, end J has the single code[1 * 3 + 2]
      // = code[5]. In space all three must be 1, so an end with one rotation still held counts as
      // holding them all.
      for (int32_t j = nDimns; j < nd && code; ++j) fFree = fFree && code[k * nd + j] == 1;
      r.AddNode(c[k], fFree ? trns : all, fFndt ? trns : 0u);
    }
  }
}
