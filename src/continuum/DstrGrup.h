#pragma once
// Distributed side loads (:DSTR): tractions on element sides, turned into
// equivalent nodal forces by numerical integration over each side.
//
// DstrGrupParm holds one record per side-load group, filled by the first
// pass (CountDstrBlock), which also raises fNonUnifLoad when any side
// carries a non-uniform load (LINR, HYDR, LEVL); the flag raises the rule of
// some side kinds. A cDstrGrup object belongs to one loading and one side
// kind (Line, Tria or Quad with a node count) and owns its side records,
// the side connectivity (0-based nodes, in the node order of the kind) and
// the work arrays of the side being processed. A side is given by its nodes
// only; before the assembly it is matched against the body elements
// (SideMatch.h). Edges load plane and
// axisymmetric models (per unit length, per radian), faces and edges load
// three-dimensional ones; q carries no thickness.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/AnlsParm.h"
#include "continuum/ElemGeom.h"
#include "continuum/SideMatch.h"

class cReader;
class cNodeSet;

struct tDstrGrupParm {
  int32_t iLoad = 0;          // 0-based loading
  int32_t nSides = 0;
  int32_t nNodesPerSide = 0;
  int32_t iCoorDir = 0;       // 0-based reference axis
  double RefrCoor = 0.0;      // reference coordinate value
  std::string GeomKywd;
  int32_t iGeom = -1;         // 0 Line, 1 Tria, 2 Quad
};

extern tDstrGrupParm DstrGrupParm[nMaxmSideGrups];
extern uint8_t fNonUnifLoad;

// Load types (iLoadType).
enum : int32_t { iLoadHYDR = 0, iLoadLEVL = 1, iLoadLINR = 2, iLoadPROJ = 3, iLoadUNIF = 4 };

struct tDstrSide {
  int32_t iLoadType = iLoadUNIF;
  char cSyst = 'G';        // as read
  int32_t fLocl = 0;       // 1 for 'L'
  int32_t iDir = 0;        // 0-based
  int32_t iDir2 = 0;       // 0-based
  double q = 0.0;
  double LevlRefr = 0.0;   // LEVL: reference level a
  double LevlGrad = 0.0;   // LEVL: gradient b
};

// First pass over :DSTR (stream after the header line).
void CountDstrBlock(cReader& rd);
// Puts records and flag back to their initial state (unit tests).
void ResetDstrGlobals();

class cDstrGrup {
public:
  cDstrGrup(int32_t iGrup, cNodeSet& nodes);

  // Second pass: the group's side lines up to the closing 0.
  void ReadDstrSides(cReader& rd);
  // Adds the equivalent nodal forces of every side to the load vector of
  // the group's loading (and takes them from the reactions).
  void AssmDstrLoad(int32_t nEquations, double* LoadVecs);
  // Equivalent nodal forces of side s (gathered coordinates) into SideLoad.
  void CalcSideLoad(int32_t s);
  void ListDstrGrup(std::ostream& os) const;

  // Direction-major: component d of side node k at d*nNodesPerSide + k.
  const std::vector<double>& SideLoadVector() const { return SideLoad; }

  // The sides for the check against the body elements (SideMatch.h).
  tSideList SideList() const;

private:
  const int32_t* SideConn(int32_t s) const { return &Conn[static_cast<std::size_t>(s) * nNodesPerSide]; }
  [[noreturn]] static void NotVerified();

  cNodeSet& Nodes;
  int32_t iGrup;
  int32_t iLoad;
  int32_t iCoorDir;
  int32_t nSides;
  int32_t p;  // parametric dimension of the side
  int32_t nGausPnts = 0;
  int32_t nNodesPerSide;
  int32_t nSideDofs;
  int32_t nDimns;
  int32_t nLoads;
  int32_t iMedm;
  double RefrCoor;

  std::vector<double> SideCoor;        // [nDimns][nNodesPerSide]
  std::vector<tDstrSide> Sides;        // [nSides]
  std::vector<int32_t> SideEqn, SideDofCode;  // [nSideDofs], direction-major
  std::vector<int32_t> Conn;           // [nSides][nNodesPerSide]
  std::vector<double> Pnts, Wgts;      // rule
  std::vector<double> N, dN;           // [n], [p][n]
  std::vector<double> Tang;            // [p][nDimns]
  std::vector<double> SideLoad;        // [nDimns][nNodesPerSide]
  tShapFunc Shap = nullptr;
};
