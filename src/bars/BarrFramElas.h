#pragma once
// cBarrFramElas: a group of linear elastic two-node beam-columns
// ("BarrFram") in a plane frame (u, v, theta per node) or a space frame
// (u, v, w, theta_x, theta_y, theta_z per node).
//
// Per element it keeps the length and the rotation R (by rows; its columns
// are the local axes x, y2, y3 in global components). The local stiffness
// is the Timoshenko beam (shear factors of the section), in 3D referred to
// the shear centre; member end releases are condensed out statically.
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
  void LocalStiff(int32_t e);   // ElemMatx, upper triangle, local axes
  void Condense(int32_t e, bool fLoads);
  void FillLower();
  void RotateMatx(int32_t e);   // ElemMatx := T*K*T'
  // Transforms nv vectors of nElemDofs values in place: global = T*local
  // (fToGlob) or local = T'*global.
  void RotateVecs(int32_t e, double* v, int32_t nv, bool fToGlob) const;
  int32_t RlseRow(int32_t e) const { return ElemAttr[static_cast<std::size_t>(nElems) + e]; }
  int32_t SectPlane(int32_t e) const;  // 0-based plane of the section, -1 none
  void PlaneRow(int32_t iXZpl, double* V, double& theta) const;
  bool ShearCntr(int32_t e, double& y2Cv, double& y3Cv) const;
  void ListStrs(std::ostream& os, int32_t e, int32_t l, int32_t k);

  cRlseGrup* pRlse;
  std::vector<int32_t> iDstrSetOfLoad;  // [nLoads], -1 = no set
  std::vector<uint8_t> fRlsd;            // [nElemDofs] work: released DOFs
  std::vector<double> RowWork;           // [nElemDofs]
};
