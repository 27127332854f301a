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
//
// Threads: the element loops of the assembly and of the result listing run
// on the threads of ParaFor.h, each thread with work arrays of its own
// (tWork); every element's stiffness, loads, strains, stresses and listed
// text are computed alone, and what enters a sum shared by the elements
// (the global matrix and load vectors, the reactions, the group volume)
// is added afterwards on the calling thread in element order, so the
// results are those of one thread to the bit. An element refused in a
// parallel loop (a Jacobian determinant <= 0, a result that is not finite)
// is recorded in its slot and reported when the ordered pass reaches it:
// the first refused element in order ends the run, as on one thread. A
// distributed target's share (cAssmTarg::TakesNextElem) is asked on the
// calling thread in element order before a batch is computed.
#include "continuum/ElemBase.h"

class cBodyElas : public cElemBase {
public:
  cBodyElas(int32_t iGrup, int32_t fReac, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate,
            const tGravTabl* pGrav);

  void AssmElemMatr(cAssmTarg& Targ) override;
  // The stiffness of the element last set up by a serial loop.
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
  // Listed strains / stresses of point p, loading l (after AddNodalStrs,
  // for the element processed last).
  const double* PntStrn(int32_t p, int32_t l) const { return &Work[0].PntStrnTabl[PntIndx(p, l) * nStrnOut]; }
  const double* PntStrs(int32_t p, int32_t l) const { return &Work[0].PntStrsTabl[PntIndx(p, l) * nStrsOut]; }

private:
  // Work arrays of one element computation beyond the shape work.
  struct tWork : tElemWork {
    int32_t iMate = 0;
    std::vector<double> D, v;         // [nStrnCmpns]^2, [3]
    std::vector<double> B, DB;        // [nElemDofs][nStrnCmpns], column j of B at j*nStrnCmpns
    std::vector<double> Ke;           // [nElemDofs]^2 by rows
    std::vector<double> Fe;           // [nLoads][nElemDofs]
    std::vector<double> PrscDisp;     // [nElemDofs]
    std::vector<double> PrscForc;     // Ke * PrscDisp, [nElemDofs]
    std::vector<double> ElemDisp;     // [nLoads][nElemDofs]
    std::vector<double> IntrForc;     // [nLoads][nElemDofs], only with reactions
    std::vector<double> NodlWght;     // [nNodesPerElem], only with density load
    std::vector<double> PntVolm;      // [nGausPnts], dV of each point
    std::vector<double> Strn, Strs;   // one point, one loading, element order
    std::vector<double> PntStrnTabl;  // [max(n, nGausPnts)][nLoads][nStrnOut]
    std::vector<double> PntStrsTabl;  // [max(n, nGausPnts)][nLoads][nStrsOut]
    // The refusal of the element's stiffness: 0 none, 1 a Jacobian
    // determinant, 2 a radius, at point iErrPnt with value ErrVal.
    int32_t iErr = 0, iErrPnt = 0;
    double ErrVal = 0.0;
  };
  // A result of one element that is not finite, as a parallel loop keeps
  // it for the ordered pass: what (null: none) and the loading.
  struct tNotFin {
    const char* What = nullptr;
    int32_t iLoad = 0;
  };

  // Adds the strains, then the stresses, at the nodes of every element to
  // tabl [nLoads][nNodes][nCmpns]; nothing when nCmpns does not fit.
  void SumNodalStrs(std::vector<double>& tabl, int32_t nCmpns);
  // Element setup: thickness, elasticity matrix, gathered element data.
  void SetupElem(int32_t e, tWork& w) const;
  // Shape values, Jacobian and B at natural point xi; returns det J and the
  // volume factor f (radius or thickness).
  double PointB(tWork& w, const double* xi, double& f) const;
  double CalcBMatx(tWork& w) const;
  // Adds the stiffness of the element set up in w to w.Ke, the point
  // volumes to w.PntVolm and (density loads) the nodal weights; false
  // with w.iErr set when a point refuses the element.
  bool CalcElemStiff(tWork& w) const;
  // Writes the refusal found by CalcElemStiff for element e and ends the run.
  [[noreturn]] void StiffError(int32_t e, int32_t iErr, int32_t iPnt, double val) const;
  // The element loads of the element whose stiffness is in w: density loads
  // into w.Fe (zero without), the forces of prescribed displacements into
  // w.PrscForc.
  void CalcElemLoads(tWork& w) const;
  // Strains, stresses (listed form) and, with fIntr, internal forces at the
  // nPnts points for the loadings L0 .. L1-1 (all by default) of the
  // element gathered in w: a writer that goes loading by loading computes
  // each loading once. Stops at the first point and loading (in that
  // order) whose values are not finite and returns it; What null: all
  // finite.
  tNotFin CalcStrnStrs(tWork& w, int32_t nPnts, const double* pnts, bool fIntr, int32_t L0 = 0,
                       int32_t L1 = -1) const;
  // Sets up element e in w, gathers its displacements of the loadings
  // L0 .. L1-1 and computes its strains and stresses (CalcStrnStrs).
  tNotFin ElemStrnStrs(int32_t e, tWork& w, int32_t nPnts, const double* pnts, bool fIntr, int32_t L0 = 0,
                       int32_t L1 = -1) const;
  // ElemStrnStrs on Work[0] for a serial loop, ending the run on a result
  // that is not finite.
  void ElemStrnStrsOrEnd(int32_t e, int32_t nPnts, const double* pnts, int32_t L0 = 0, int32_t L1 = -1);
  void ListPntRslt(tWork& w, std::ostream& os, int32_t nPnts, const double* pnts) const;
  // Ends the run (1004) naming loading f.iLoad of element e.
  [[noreturn]] void NotFinite(int32_t e, const tNotFin& f) const;
  std::size_t PntIndx(int32_t p, int32_t l) const { return static_cast<std::size_t>(p) * nLoads + l; }
  // Elements per task of a parallel loop, and per batch of a loop that
  // keeps nBytes per element.
  static constexpr int64_t nElemsPerTask = 16;
  int64_t BatchElems(std::size_t nBytes) const;

  int32_t iMedm;
  int32_t fReac;
  int32_t nStrnCmpns = 0, nStrsCmpns = 0, nStrnOut = 0, nStrsOut = 0;

  std::vector<double> Pnts, Wgts;  // [nGausPnts][nDimns], [nGausPnts]
  // One per thread (ParaThreads); Work[0] also serves the serial loops.
  std::vector<tWork> Work;
};
