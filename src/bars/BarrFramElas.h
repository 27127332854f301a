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
// After the solution it stores the end forces in local axes (and, for
// stress options 1 and 3, four stress values per end) at
// (e*nLoads + l)*2 + end and adds them to the reactions.
// Tapered and flexible bars, Winkler foundations and distributed loads are
// not handled here: the analysis object refuses such groups.
#include "bars/BarrBase.h"

class cRlseGrup;

class cBarrFramElas : public cBarrBase {
public:
  cBarrFramElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect, cRlseGrup* pRlse);

  void AssmElemMatr(int32_t nEquations, double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr) override;
  void ReadGrupData(cReader& rd) override;
  void CalcDstrForc() override {}
  void CalcIntrForc(int32_t nEquations, const double* Solution) override;
  void CalcBarrGeom() override;
  void ListDstrLoad(std::ostream&, int32_t) override {}
  void ListRslt(std::ostream& os) override;

  // Index of end k of element e in loading l inside a result array.
  std::size_t RsltAt(int32_t e, int32_t l, int32_t k) const
  {
    return (static_cast<std::size_t>(e) * nLoads + l) * 2 + k;
  }

private:
  // ElemMatx := local stiffness of element e (FramKern.h), its releases
  // condensed; full symmetric.
  void ElemStif(int32_t e);
  // Release row of element e (0-based, -1 for none) and its codes.
  int32_t RlseIndx(int32_t e) const { return ElemAttr[static_cast<std::size_t>(nElems) + e]; }
  const uint8_t* RlseCodes(int32_t e) const;  // release row, nullptr for none
  const double* PlaneRow(int32_t e) const;    // xz plane of the section, nullptr for none
  // {y2Cv, y3Cv} in yCv and yCv itself for a 3D section with an offset shear
  // centre, else nullptr.
  const double* ShearCntr(int32_t e, double* yCv) const;
  void ListStrs(std::ostream& os, int32_t e, int32_t l, int32_t k);

  cRlseGrup* pRlse;
  std::vector<int32_t> iDstrSetOfLoad;  // [nLoads], -1 = no set
  std::vector<double> ElemForc;          // [nLoads][nElemDofs] listed end forces
};
