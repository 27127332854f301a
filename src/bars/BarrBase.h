#pragma once
// cBarrBase: a group of two-node bar elements (trusses or frames) of one
// element type, one cross-section group and, for frames, one release group.
//
// The group owns its connectivity (element numbers, node indices, integer
// attributes), the per-element geometry, the work arrays of the element being
// processed (one set per thread of the pool, base/ParaFor.h) and the result
// arrays. It keeps non-owning pointers to the node
// set and to its cross-section group. The seven operations of the interface
// are called by the run in the order ReadGrupData, (AddProfile),
// CalcBarrGeom, CalcDstrForc, (ListConn), ListDstrLoad, AssmElemMatr,
// CalcIntrForc, ListRslt. The concrete group class is chosen once, by the
// element type keyword of the group record.
//
// Element attributes are stored attribute-major: ElemAttr[a*nElems + e] is
// attribute a of element e, counted from 0 (section number - 1, then for
// frames release number - 1 with -1 for no release).
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "bars/IntrForc.h"

class cReader;
class cAssmTarg;
class cSparsePatt;
class cNodeSet;
class cSectGrup;
struct tNodeReach;
struct tCellField;
struct tBarrAlong;

class cBarrBase {
public:
  virtual ~cBarrBase() = default;

  // --- the seven operations, in interface order
  virtual void AssmElemMatr(cAssmTarg& Targ) = 0;
  virtual void ReadGrupData(cReader& rd) = 0;
  virtual void CalcDstrForc() = 0;
  virtual void CalcIntrForc(int32_t nEquations, const double* Solution) = 0;
  virtual void CalcBarrGeom() = 0;
  virtual void ListDstrLoad(std::ostream& os, int32_t count) = 0;
  virtual void ListRslt(std::ostream& os) = 0;

  // --- operations shared by every bar group
  // Connectivity table of the input listing.
  void ListConn(std::ostream& os) const;
  // Raises the column heights H[0..nEquations-1] (heights, not yet
  // addresses) to the reach of every element; marks elements that touch a
  // prescribed displacement. With pPatt, also hands it the equations of
  // every element (the sparse pattern).
  void AddProfile(int32_t nEquations, int32_t* H, cSparsePatt* pPatt = nullptr);

  // How the group holds its nodes, for explaining a singular matrix
  // (NodeReach.h): a truss bar holds the translations along its axis; a
  // frame group adds its rotations where they are not released.
  virtual void AddReach(tNodeReach& r) const;
  // The end forces of every element and loading as listed in the results
  // file, for a result file of cells (CellField.h), after CalcIntrForc.
  virtual void CellFields(std::vector<tCellField>& out) const = 0;
  // The displacements along element e at stations of the group's choosing
  // and at the stations extra (BarrAlong.h), after CalcIntrForc.
  virtual void AlongElem(int32_t e, const std::vector<double>& extra, tBarrAlong& out) const = 0;
  // Internal forces of the sections along element e in loading l, after
  // CalcIntrForc (IntrForc.h).
  virtual tIntrForc IntrForc(int32_t e, int32_t l) const = 0;

  int32_t Grup() const { return iGrup; }
  const cNodeSet& NodeSet() const { return Nodes; }
  int32_t ElemCount() const { return nElems; }
  int32_t DofsPerNode() const { return nDofsPerNode; }
  int32_t RsltCmpns() const { return nRsltCmpns; }
  const std::vector<int32_t>& ElemNumbers() const { return ElemNumb; }
  const std::vector<int32_t>& Connectivity() const { return Conn; }
  const std::vector<int32_t>& Attributes() const { return ElemAttr; }
  const std::vector<double>& Lengths() const { return Leng; }
  const std::vector<double>& Directions() const { return Dirc; }
  const std::vector<uint8_t>& PrscDispFlags() const { return fPrscDisp; }
  // Result component c (layout of the group's result listing).
  const std::vector<double>& Rslt(int32_t c) const { return Rslts[c]; }

protected:
  // The arrays of the element being processed; one set per thread of the
  // pool (Work[t] for thread t), Work[0] also serves the serial loops.
  struct tWork {
    std::vector<int32_t> EqElem, IdElem, IxElem;  // [nElemDofs]
    std::vector<double> ElemMatx;                 // [nElemDofs^2], by rows
    std::vector<double> ElemLoad, ElemWork;       // [nLoads][nElemDofs]
    std::vector<double> PrscDisp;                 // [nElemDofs]
    std::vector<double> ElemCoor;                 // [2*nDimns]
    std::vector<double> ElemDisp;                 // [nLoads][nElemDofs]
  };
  // What an element's computation left for the ordered pass.
  enum tElemOut : uint8_t { ElemNone = 0, ElemVals = 1, ElemRefused = 2 };
  // Computes element e into the work arrays of its thread: for the
  // assembly its stiffness in ElemMatx (upper triangle read), and, with
  // ElemVals, its loads in ElemLoad; for the end forces its results (into
  // its own places of the result arrays) and, with ElemVals, the global
  // end forces for the reactions in ElemWork. ElemRefused: the element
  // cannot be computed (reported when the ordered pass reaches it). Reads
  // the model only; it must not write anything but w and the element's
  // own results.
  using tElemTask = std::function<tElemOut(int32_t e, tWork& w)>;
  // Reports the refusal of element e and ends the run.
  using tElemRefusal = std::function<void(int32_t e)>;

  cBarrBase(cNodeSet& nodes, int32_t iGrup, cSectGrup* pSect, int32_t nAttrPerElem);

  // Sizes the per-element work arrays once nDofsPerNode is known.
  void AllocWork(int32_t nDirc);
  // The assembly loop: every element the target takes is computed by elem
  // on the pool's threads, in batches; its matrix and loads are then added
  // on the calling thread in element order, as one thread would add them,
  // and the first refused element in that order ends the run.
  void AssmElems(cAssmTarg& Targ, const tElemTask& elem, const tElemRefusal& refuse);
  // The end-force loop: every element computed by elem on the pool's
  // threads, its end forces added to the reactions on the calling thread
  // in element order.
  void ForcElems(const tElemTask& elem, const tElemRefusal& refuse);
  // Elements per batch of a parallel loop whose slots take nBytes each.
  int64_t BatchElems(std::size_t nBytes) const;
  // Reads the ::CONN list; collects its errors and ends the run with 5000.
  void ReadConn(cReader& rd);
  // Checks the section number of the element at list position e (after
  // ReadConn); writes the message and returns false when it is wrong.
  bool CheckSectNumber(int32_t e) const;
  // Checks the section numbers of all elements in list order; ends the run
  // with 5000 after the list when one was wrong.
  void CheckSectNumbers();
  // Prescribed-displacement vector of the current element (from EqElem and
  // IdElem): minus the prescribed value at each DOF with code 4, else 0.
  void FillPrscDisp(tWork& w) const;
  // Ends the run when end forces are to go to the reactions of a model with
  // constraint equations (not available).
  void RefuseReacWithConstrEqs() const;

  // --- access to the node set and the section group
  void GatherEqId(int32_t e, tWork& w) const;     // EqElem, IdElem (node-major)
  void GatherCoor(int32_t e, tWork& w) const;     // ElemCoor: node I then node J
  void GatherDisp(int32_t e, tWork& w) const;     // ElemDisp: per loading, node-major
  void GatherDofIndx(int32_t e, tWork& w) const;  // IxElem, EqElem, IdElem (node-major)
  bool HasConstrEqs() const;
  // Master equations of constraint equation c (0-based).
  void MastEqns(int32_t c, std::vector<int32_t>& out) const;
  // Value of prescribed-displacement record k (0-based).
  double PrscValue(int32_t k) const;
  // True when section number s (from 1) is a section of group sg.
  static bool SectOfGrup(const cSectGrup& sg, int32_t s);
  int32_t SectRow(int32_t e) const;  // row of the element's section in its group
  const double* StifRow(int32_t e) const;
  double ElemE(int32_t e) const;     // Young's modulus of the section's material
  // K (upper triangle read) into the global matrix, at the DOFs eq, id.
  void AsmStiff(cAssmTarg& Targ, const double* ke, const int32_t* eq, const int32_t* id) const;
  // Element loads fe (nLoads vectors of nElemDofs) into the global vectors.
  void AsmLoads(cAssmTarg& Targ, const double* fe, const int32_t* eq, const int32_t* id) const;
  // Adds global element end forces Sg (nLoads vectors of nElemDofs) into the
  // node set's reactions at the DOF indices ix.
  void AddReac(const double* Sg, const int32_t* ix);

  cNodeSet& Nodes;
  cSectGrup* pSect;
  int32_t iGrup;
  int32_t nElems;
  int32_t nNodesPerElem = 2;
  int32_t nAttrPerElem;
  int32_t nDofsPerNode = 0;
  int32_t nElemDofs = 0;
  int32_t nRsltCmpns = 0;
  int32_t nLoads;
  int32_t nDimns;

  std::vector<int32_t> ElemNumb;   // [nElems]
  std::vector<int32_t> Conn;       // [nElems][2], 0-based nodes
  std::vector<int32_t> ElemAttr;   // [nAttrPerElem][nElems]
  std::vector<uint8_t> fPrscDisp;  // [nElems]
  std::vector<uint8_t> fDstrLoad;  // [nElems]
  std::vector<double> Leng;        // [nElems]
  std::vector<double> Dirc;        // [nElems][nDirc]

  std::vector<tWork> Work;                      // [ParaThreads()]

  std::vector<std::vector<double>> Rslts;       // [nRsltCmpns][...]
};
