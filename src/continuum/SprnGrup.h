#pragma once
// Distributed springs (:SPRN): an elastic support spread along the edges of
// a plane or axisymmetric body, acting along each edge's tangent and normal
// with a constant per unit length that is uniform (UNIF) or varies linearly
// with one coordinate (LEVL).
//
// SprnGrupParm holds one record per spring group, filled by the first pass
// (CountSprnBlock), which also raises fLevlSprn when any side is LEVL (it
// raises the rule of the edge kinds). A cSprnGrup object owns its side
// records, the side connectivity (0-based nodes) and the work arrays of the
// side being processed, node-major (DOF d of side node k at k*nDimns + d).
// The stiffness is defined for two-dimensional models only; every side must
// lie on a body element, whose profile then holds the couplings it adds.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/AnlsParm.h"
#include "continuum/ElemGeom.h"
#include "continuum/SideMatch.h"

class cReader;
class cAssmTarg;
class cNodeSet;
struct tNodeReach;

struct tSprnGrupParm {
  int32_t nSides = 0;
  int32_t nNodesPerSide = 0;
  int32_t iCoorDir = 0;  // 0-based axis of LEVL springs
  std::string GeomKywd;
  int32_t iGeom = -1;    // 0 Line, 1 Tria, 2 Quad
};

extern tSprnGrupParm SprnGrupParm[nMaxmSideGrups];
extern uint8_t fLevlSprn;

enum : int32_t { iSprnUNIF = 0, iSprnLEVL = 1 };

struct tSprnSide {
  int32_t iSideNumb = 0;
  int32_t iSprnType = iSprnUNIF;
  double SprnLevl = 0.0;         // LEVL: reference level of the coordinate iCoorDir
  std::vector<double> SprnCoef;  // [nUnknsPerNode]: tangential, normal
  std::vector<double> SprnGrad;  // [nUnknsPerNode], LEVL only
};

// First pass over :SPRN (stream after the header line).
void CountSprnBlock(cReader& rd);
// Puts records and flag back to their initial state (unit tests).
void ResetSprnGlobals();

class cSprnGrup {
public:
  cSprnGrup(int32_t iGrup, cNodeSet& nodes);

  // Second pass: the group's side lines up to the closing 0.
  void ReadSprnSides(cReader& rd);
  // Adds the stiffness of every side to the global matrix.
  void AssmSprnStiff(cAssmTarg& Targ);
  // Stiffness of the gathered side into SideStif (nSideDofs^2, by rows).
  void CalcSideStiff();
  void ListSprnGrup(std::ostream& os) const;
  // Results: per loading, the forces the springs exert on their nodes.
  void ListSprnForc(std::ostream& os);

  const std::vector<double>& SideStiffness() const { return SideStif; }
  // Every side ties its nodes to the ground (NodeReach.h).
  void AddReach(tNodeReach& r) const;

  // The sides for the check against the body elements (SideMatch.h).
  tSideList SideList() const;

private:
  const int32_t* SideConn(int32_t s) const { return &Conn[static_cast<std::size_t>(s) * nNodesPerSide]; }
  // Gathers side s and forms its stiffness.
  void FormSide(int32_t s);
  // Refuses a side whose couplings the matrix storage does not hold (the
  // body elements did not couple its nodes).
  void CheckProfile(int32_t s, const cAssmTarg& Targ) const;

  cNodeSet& Nodes;
  int32_t iGrup;
  int32_t iCoorDir;
  int32_t nSides;
  int32_t p;
  int32_t nGausPnts = 0;
  int32_t nNodesPerSide;
  int32_t nSideDofs;
  int32_t nDimns;
  int32_t nUnkns;
  int32_t iMedm;

  std::vector<double> SideCoor;        // [nNodesPerSide][nDimns]
  std::vector<double> NodeCoef;        // [nDimns][nNodesPerSide]
  std::vector<tSprnSide> Sides;
  std::vector<int32_t> SideEqn, SideDofCode;  // [nSideDofs], node-major
  std::vector<int32_t> Conn;           // [nSides][nNodesPerSide]
  std::vector<double> Pnts, Wgts;
  std::vector<double> N, dN;           // [n], [p][n]
  std::vector<double> Tang;            // [nDimns]
  std::vector<double> Tj;              // [nDimns][nDimns]
  std::vector<double> SprnMatx;        // [nDimns][nDimns], diagonal
  std::vector<double> H;               // [nSideDofs][nDimns], column j at j*nDimns
  std::vector<double> Work;            // [nSideDofs][nDimns]
  std::vector<double> SideStif;        // [nSideDofs]^2
  std::vector<double> SideDisp;        // [nLoads][nSideDofs], node-major
  tShapFunc Shap = nullptr;
};
