#pragma once
// cElemBase: a group of continuum (body) elements of one kind (geometry and
// node count) sharing one attribute group.
//
// The group owns its connectivity (element numbers, 0-based node indices,
// 0-based attribute sets), the flags of elements that touch a prescribed
// displacement, and the work arrays of the element being processed: its
// equation numbers, DOF codes and nodal coordinates, and the shape work
// arrays. It keeps non-owning pointers to the node set, its attribute group,
// the attribute group's material object and the gravity table. The element
// formulation (six operations) is the concrete class's; this class reads,
// lists and profiles the connectivity, the same for every formulation.
//
// Element DOFs are direction-major: DOF d of element node k has index
// d*nNodesPerElem + k. Nodal arrays of an element likewise (x_c of node k at
// c*nNodesPerElem + k).
#include <cstdint>
#include <ostream>
#include <vector>

#include "continuum/ElemGeom.h"

class cReader;
class cAssmTarg;
class cSparsePatt;
class cNodeSet;
class cAttrGrup;
class cMateBase;
struct tGravTabl;
struct tNodeReach;
struct tCellField;
struct tNodeSums;
class cProgress;

// The work arrays of one element computation: the gathered equations,
// DOF codes and coordinates of the element, its shape values and Jacobian.
// A group holds one for its serial loops and one per thread for the
// parallel ones (ParaFor.h), so that threads share nothing they write.
struct tElemWork {
  void Size(int32_t nNodesPerElem, int32_t nDimns, int32_t nElemDofs);

  int32_t iElem = 0;
  double Thck = 1.0;
  std::vector<double> ElemCoor;  // [nDimns][nNodesPerElem]
  std::vector<int32_t> ElemEqn, ElemDofCode;  // [nElemDofs]
  std::vector<double> N, dN, dNx;  // [nNodesPerElem], [nDimns][nNodesPerElem] each
  std::vector<double> J, Jinv;     // [nDimns][nDimns]
};

class cElemBase {
public:
  virtual ~cElemBase() = default;

  // --- the six operations of a formulation, in slot order
  virtual void AssmElemMatr(cAssmTarg& Targ) = 0;
  virtual void CalcElemStiff() = 0;
  virtual void ListRslt(std::ostream& os) = 0;
  virtual void ListPntRslt(std::ostream& os, int32_t nPnts, const double* pnts) = 0;
  virtual void AddNodalStrs() = 0;
  virtual void WriteGidGaussRslt(std::ostream& os) = 0;

  // --- operations shared by every body group
  // Second pass: the group's sub-commands up to ::END.
  void ReadGrupData(cReader& rd);
  // Connectivity table of the input listing.
  void ListConn(std::ostream& os) const;
  // Raises the column heights H[0..nEquations-1] to the reach of every
  // element; marks elements that touch a prescribed displacement. With
  // pPatt, also hands it the equations of every element (the sparse
  // pattern).
  void AddProfile(int32_t nEquations, int32_t* H, cSparsePatt* pPatt = nullptr);

  // Values per element for a result file of cells (CellField.h), after the
  // solution; none unless the formulation gives them.
  virtual void CellFields(std::vector<tCellField>& out) { (void)out; }
  // Adds the strains and stresses at the nodes of every element into s
  // (CellField.h); nothing unless the formulation gives them.
  virtual void NodalSums(tNodeSums& s) { (void)s; }
  // Every element holds every DOF of its nodes (NodeReach.h).
  void AddReach(tNodeReach& r) const;
  // Progress of the result listing (Progress.h): element e of the group
  // stands at nBase + nWght*e units of work out of nTotl.
  void ShowProgress(cProgress* p, int64_t nBase, int64_t nWght, int64_t nTotl)
  {
    pProg = p, nProgBase = nBase, nProgWght = nWght, nProgTotl = nTotl;
  }
  // --- drawings and GiD declaration (ElemDraw.cpp); two-dimensional
  // kinds only are drawn, every kind declares its points.
  // Outlines of all elements in grey.
  void DrawElemTrace(std::ostream& os);
  // Outlines and element labels "(e.<position>) (a.<attribute set>)".
  void DrawElemNumbers(std::ostream& os);
  // Outlines, then the outlines moved by scale times the displacements of
  // loading iLoad, in red.
  void DrawDeformed(std::ostream& os, int32_t iLoad, double scale);
  // Every element filled by the values tNode (one per node of the model,
  // 0 to 1) through drawFinEleShade.
  void DrawShaded(std::ostream& os, const std::vector<double>& tNode);
  // The GaussPoints block of the group.
  void WriteGidGaussPnts(std::ostream& os) const;

  int32_t Grup() const { return iGrup; }
  int32_t ElemCount() const { return nElems; }
  int32_t NodesPerElem() const { return nNodesPerElem; }
  double GroupVolume() const { return GrupVolm; }
  // The volume summed over the shares of a distributed assembly.
  void SetGroupVolume(double v) { GrupVolm = v; }
  const std::vector<int32_t>& ElemNumbers() const { return ElemNumb; }
  const std::vector<int32_t>& Connectivity() const { return Conn; }
  const std::vector<int32_t>& Attributes() const { return ElemAttr; }
  const std::vector<uint8_t>& PrscDispFlags() const { return fPrscDisp; }
  // Natural coordinates of the element nodes, [nNodesPerElem][NatrDimns()].
  const std::vector<double>& NatrCoor() const { return NodeNatrCoor; }
  int32_t NatrDimns() const { return nDimns; }

protected:
  // Base part of group iGrup (0-based); pAttr and pMate may be null when the
  // group names an attribute group that does not exist (refused on reading).
  cElemBase(int32_t iGrup, cNodeSet& nodes, cAttrGrup* pAttr, cMateBase* pMate, const tGravTabl* pGrav);

  // Sizes ElemEqn / ElemDofCode once nDofsPerNode is known.
  void AllocDofWork();
  // Refuses a group whose attribute group does not exist.
  void CheckAttrGrup() const;
  // Reads one ::CONN list up to its closing 0; collects its errors.
  void ReadConn(cReader& rd);
  // Gathers the equations, DOF codes and coordinates of element e into w.
  void GatherElem(int32_t e, tElemWork& w) const;
  // Prescribed-displacement vector of the element gathered in w: minus the
  // prescribed value at each DOF with code 4, else 0 (nElemDofs values).
  void FillPrscDisp(const tElemWork& w, double* u) const;
  const int32_t* ElemConn(int32_t e) const { return &Conn[static_cast<std::size_t>(e) * nNodesPerElem]; }
  // Reports element e of the result listing to the progress indicator.
  void ProgressAt(int32_t e) const;
  bool HasConstrEqs() const;
  // The outline of the element whose coordinates are in ElemCoor, closed by
  // drawFinEle (or, with node values, drawFinEleShade).
  void DrawOutline(std::ostream& os, const double* vals);

  cNodeSet& Nodes;
  cAttrGrup* pAttr;
  cMateBase* pMate;
  const tGravTabl* pGrav;
  uint8_t fDensLoad;
  int32_t iGrup;
  int32_t nElems;
  int32_t nGausPnts = 0;
  int32_t nNodesPerElem;
  int32_t nNodesPerSide = 0;
  int32_t nElemDofs = 0;
  int32_t nDofsPerNode = 0;
  int32_t nVrtxs = 0;
  int32_t nDimns;
  int32_t nLoads;
  int32_t nConnRead = 0;  // elements read so far by the ::CONN lists
  double GrupVolm = 0.0;

  tBodyKind Kind;
  std::vector<double> ElemCoor;      // [nDimns][nNodesPerElem]
  std::vector<double> NodeNatrCoor;  // [nNodesPerElem][nDimns]
  std::vector<uint8_t> fPrscDisp;    // [nElems]
  std::vector<int32_t> ElemEqn, ElemDofCode;  // [nElemDofs]
  std::vector<int32_t> ElemNumb;     // [nElems]
  std::vector<int32_t> Conn;         // [nElems][nNodesPerElem]
  std::vector<int32_t> ElemAttr;     // [nElems]

  cProgress* pProg = nullptr;
  int64_t nProgBase = 0, nProgWght = 0, nProgTotl = 0;
};
