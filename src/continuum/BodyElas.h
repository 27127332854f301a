#pragma once
// cBodyElas: isoparametric displacement elements for linear elastic plane
// stress (with thickness), plane strain, axisymmetric (per radian) and
// three-dimensional continua.
//
// Per element it integrates the stiffness K = sum dV B^T D B over the
// kind's rule, adds it to the skyline, and turns density (self-weight)
// loads and prescribed displacements into element load vectors, all inside
// one element loop. After the solution it computes strains and stresses at
// the integration points (listed, with the internal forces added to the
// reactions) or at the nodes (for nodal averaging). All work arrays are
// sized once, in the constructor: element routines allocate nothing.
//
// Strain order inside the element (rows of B and D): axisymmetric (rr, tt,
// zz, grz); plane (11, 22, g12); solid (11, 22, 33, g12, g23, g31). Listed
// strains are tensor components (half the engineering shears). Strains,
// stresses and internal forces that are not finite (displacements too
// large for a small element) end the run with code 1004, whichever writer
// asked for them.
#include "continuum/ElemBase.h"

class cBodyElas : public cElemBase {
public:
  cBodyElas(int32_t iGrup, int32_t fReac, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate,
            const tGravTabl* pGrav);

  void AssmElemMatr(cAssmTarg& Targ) override;
  void CalcElemStiff() override;
  void ListRslt(std::ostream& os) override;
  void ListPntRslt(std::ostream& os, int32_t nPnts, const double* pnts) override;
  void AddNodalStrs() override;
  void WriteGidGaussRslt(std::ostream& os) override;
  // The stresses of each element and loading, the mean of its integration
  // points, in the listed components ("Stress").
  void CellFields(std::vector<tCellField>& out) override;
  // The strains and stresses at the element nodes, as AddNodalStrs adds
  // them for the GiD file, with the listed component names.
  void NodalSums(tNodeSums& s) override;

  // Adds, for loading iLoad, the value of result row iRow at every node of
  // every element to sum[node] and counts it in cnt[node]. Rows: the listed
  // strains, the listed stresses, then the two in-plane principal stresses
  // (plane kinds).
  void AddNodalPlotVals(int32_t iLoad, int32_t iRow, std::vector<double>& sum, std::vector<int32_t>& cnt);
  int32_t PlotRows() const { return nStrnOut + nStrsOut + 2; }

  int32_t GausPnts() const { return nGausPnts; }
  int32_t StrnOut() const { return nStrnOut; }
  int32_t StrsOut() const { return nStrsOut; }
  // Listed strains / stresses of point p, loading l (after ListRslt or
  // AddNodalStrs, for the element processed last).
  const double* PntStrn(int32_t p, int32_t l) const { return &PntStrnTabl[PntIndx(p, l) * nStrnOut]; }
  const double* PntStrs(int32_t p, int32_t l) const { return &PntStrsTabl[PntIndx(p, l) * nStrsOut]; }

private:
  // Adds the strains, then the stresses, at the nodes of every element to
  // tabl [nLoads][nNodes][nCmpns]; nothing when nCmpns does not fit.
  void SumNodalStrs(std::vector<double>& tabl, int32_t nCmpns);
  // Element setup: thickness, elasticity matrix, gathered element data.
  void SetupElem(int32_t e);
  // Shape values, Jacobian and B at natural point xi; returns det J and the
  // volume factor f (radius or thickness).
  double PointB(const double* xi, double& f);
  double CalcBMatx();
  // Strains, stresses (listed form) and, with fIntr, internal forces at the
  // nPnts points (weights wgts) for the loadings L0 .. L1-1 (all by
  // default) of the gathered element: a writer that goes loading by
  // loading computes each loading once.
  void CalcStrnStrs(int32_t nPnts, const double* pnts, bool fIntr, int32_t L0 = 0, int32_t L1 = -1);
  // Ends the run (1004) naming loading l of the element processed.
  [[noreturn]] void NotFinite(const char* what, int32_t l) const;
  std::size_t PntIndx(int32_t p, int32_t l) const { return static_cast<std::size_t>(p) * nLoads + l; }

  int32_t iMedm;
  int32_t fReac;
  int32_t nStrnCmpns = 0, nStrsCmpns = 0, nStrnOut = 0, nStrsOut = 0;
  int32_t iElemCurr = 0;
  int32_t iMateCurr = 0;

  std::vector<double> Pnts, Wgts;   // [nGausPnts][nDimns], [nGausPnts]
  std::vector<double> D, v;         // [nStrnCmpns]^2, [3]
  std::vector<double> B, DB;        // [nElemDofs][nStrnCmpns], column j of B at j*nStrnCmpns
  std::vector<double> Ke;           // [nElemDofs]^2 by rows
  std::vector<double> Fe;           // [nLoads][nElemDofs]
  std::vector<double> PrscDisp;     // [nElemDofs]
  std::vector<double> PrscForc;     // Ke * PrscDisp, [nElemDofs]
  std::vector<double> ElemDisp;     // [nLoads][nElemDofs]
  std::vector<double> IntrForc;     // [nLoads][nElemDofs], only with reactions
  std::vector<double> NodlWght;     // [nNodesPerElem], only with density load
  std::vector<double> Strn, Strs;   // one point, one loading, element order
  std::vector<double> PntStrnTabl;  // [max(n, nGausPnts)][nLoads][nStrnOut]
  std::vector<double> PntStrsTabl;  // [max(n, nGausPnts)][nLoads][nStrsOut]
};
