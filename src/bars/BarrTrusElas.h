#pragma once
// cBarrTrusElas: a group of linear elastic pin-jointed bars ("BarrTrus") in
// two or three dimensions. Each element carries axial force only; it uses
// the nDimns translations of its two nodes (also inside frame models).
//
// Geometry: length and direction cosines per element. Results per element
// and loading: axial force N, stress Sig and strain Eps, each stored at
// e*nLoads + l. Prescribed displacements enter the load vectors as -K*u_p;
// end forces are added to the reactions when they are requested. Truss
// groups take no distributed loads.
#include "bars/BarrBase.h"

class cBarrTrusElas : public cBarrBase {
public:
  cBarrTrusElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect);

  void AssmElemMatr(cAssmTarg& Targ) override;
  void ReadGrupData(cReader& rd) override;
  void CalcDstrForc() override {}
  void CalcIntrForc(int32_t nEquations, const double* Solution) override;
  void CalcBarrGeom() override;
  void ListDstrLoad(std::ostream& os, int32_t count) override;
  void ListRslt(std::ostream& os) override;
  void CellFields(std::vector<tCellField>& out) const override;
  void AlongElem(int32_t e, const std::vector<double>& extra, tBarrAlong& out) const override;
  // N1 constant along the bar; in a frame model the other forces are 0.
  tIntrForc IntrForc(int32_t e, int32_t l) const override;

private:
  // Upper triangle of k*[c c', -c c'; -c c', c c'] into K (nElemDofs^2
  // values by rows, the lower triangle zero).
  void ElemStiff(int32_t e, double* K) const;
};
