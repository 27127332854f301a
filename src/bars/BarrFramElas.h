#pragma once
// cBarrFramElas: a group of linear elastic two-node beam-columns
// ("BarrFram") in a plane frame (u, v, theta per node) or a space frame
// (u, v, w, theta_x, theta_y, theta_z per node).
//
// Per element it keeps the length and the rotation R (by rows; its columns
// are the local axes x, y2, y3 in global components). The element
// mathematics (axes, Timoshenko stiffness referred in 3D to the shear
// centre, release condensation, rotations, end forces) is that of
// FramAxes.h and FramKern.h; this class supplies the section, plane and
// release data of each element and assembles.
// The same group serves, in plane frames only, the tapered bar "BarrTapr"
// (Rvar, Hvar sections), the bar with flexible end connections "BarrFlex"
// (Flex sections) and the prismatic bar on a Winkler foundation (sections
// with an elastic support); their mathematics is in FramVarn.h.
// Distributed loads and temperatures (::DSTR) are held in sets, one per
// loading (DstrSet.h), and enter as equivalent nodal loads (FramLoad.h).
// After the solution it stores the end forces in local axes (and, for
// stress options 1 and 3, four stress values per end) at
// (e*nLoads + l)*2 + end and adds them to the reactions; a foundation's own
// forces are left out of the reactions. From them and the loads along each
// bar it gives the internal forces along the bar (IntrForc).
#include "bars/BarrBase.h"
#include "bars/DstrSet.h"
#include "bars/FramVarn.h"

class cRlseGrup;
struct tFramAlong;

class cBarrFramElas : public cBarrBase {
public:
  cBarrFramElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect, cRlseGrup* pRlse);

  void AssmElemMatr(cAssmTarg& Targ) override;
  void ReadGrupData(cReader& rd) override;
  void CalcDstrForc() override;
  void CalcIntrForc(int32_t nEquations, const double* Solution) override;
  void CalcBarrGeom() override;
  void ListDstrLoad(std::ostream& os, int32_t count) override;
  void ListRslt(std::ostream& os) override;
  void CellFields(std::vector<tCellField>& out) const override;
  void AlongElem(int32_t e, const std::vector<double>& extra, tBarrAlong& out) const override;
  void AddReach(tNodeReach& r) const override;

  // Index of end k of element e in loading l inside a result array.
  std::size_t RsltAt(int32_t e, int32_t l, int32_t k) const
  {
    return (static_cast<std::size_t>(e) * nLoads + l) * 2 + k;
  }

  const std::vector<cDstrSet>& DstrSets() const { return Sets; }

  // Internal forces along element e in loading l (IntrForc.h). The loads
  // along the bar are those its equivalent nodal loads stand for: the
  // intensities of its set with their increments, for tapered and flexible
  // bars the node-I intensities as uniform loads. On a Winkler foundation
  // the foundation's reaction along the bar follows the element's own
  // displacement field (linear axial displacement, cubic deflection), the
  // field its foundation stiffness is built on, so that the forces reach the
  // listed end forces at node J.
  tIntrForc IntrForc(int32_t e, int32_t l) const override;
  // The local displacements of both ends of element e in loading l
  // (nElemDofs values, u v th per node in 2D). At a released DOF the value
  // is the element end's own displacement, which differs from the node's:
  // the one for which the released end force vanishes.
  void LoclDisp(int32_t e, int32_t l, double* d) const;

private:
  // K := local stiffness of element e by element type, full symmetric;
  // fFndtTerms adds the Winkler terms of a group with an elastic support.
  void StifInto(int32_t e, bool fFndtTerms, double* K) const;
  // F := local equivalent nodal loads of element e for every loading
  // (nLoads x nElemDofs, 0 where no set loads it); with lOnly >= 0 only the
  // loads of that loading, into F's first nElemDofs values. False when the
  // element carries no loads.
  bool LoadsInto(int32_t e, double* F, int32_t lOnly = -1) const;
  // Condenses the element's releases out of w.ElemMatx and, when fLoads is
  // set, out of w.ElemLoad; false at a rigid-body mode.
  bool CondRlse(int32_t e, bool fLoads, tWork& w) const;
  // w.ElemMatx and w.ElemLoad of element e, releases condensed: ElemVals
  // when the element carries loads, ElemNone when not, ElemRefused at a
  // rigid-body mode of its releases.
  tElemOut ElemSyst(int32_t e, bool fFndtTerms, tWork& w) const;
  // Second pass of '::DSTR': the counts line and the sets.
  void ReadDstr(cReader& rd);
  // Section data checks of the variants (after all input is read).
  void CheckVarnSect() const;
  tTaprBarr TaprIntg(int32_t e) const;
  tFramThrm ThrmData(int32_t e) const;
  // Release row of element e (0-based, -1 for none) and its codes.
  int32_t RlseIndx(int32_t e) const { return ElemAttr[static_cast<std::size_t>(nElems) + e]; }
  const uint8_t* RlseCodes(int32_t e) const;  // release row, nullptr for none
  const double* PlaneRow(int32_t e) const;    // xz plane of the section, nullptr for none
  // {y2Cv, y3Cv} in yCv and yCv itself for a 3D section with an offset shear
  // centre, else nullptr.
  const double* ShearCntr(int32_t e, double* yCv) const;
  // The stress rows of end k of element e in loading l; work: the section
  // group's stress work array of the calling thread.
  void ListStrs(std::ostream& os, int32_t e, int32_t l, int32_t k, double* work);
  // The initial strains of the temperatures of element e in loading l.
  void ThrmStrn(int32_t e, int32_t l, tFramAlong& a) const;

  cRlseGrup* pRlse;
  int32_t iBarrType = 1;                // 1 BarrFram, 2 BarrTapr, 3 BarrFlex
  bool fHvar = false;                   // tapered bar with an Hvar section
  bool fFndt = false;                   // Winkler foundation (elastic support)
  bool fConnRead = false;               // '::CONN' was read
  std::vector<cDstrSet> Sets;           // distributed-load sets, in input order
  std::vector<int32_t> iDstrSetOfLoad;  // [nLoads], -1 = no set
};
