#pragma once
// cSideMatch: whether a loaded or sprung side is a side of the mesh.
//
// Side loads and distributed springs name their sides by nodes only. A
// side that is no edge or face of a body element (two nodes of different
// elements, a diagonal of a quadrilateral) would put forces or springs
// where no element carries them, and a side of zero length or area gives
// nothing, or nan. The object holds, for every node, the body elements
// that use it (built once from all body groups); a side matches when all
// its nodes are nodes of one element and lie, in that element's natural
// coordinates, on one face of its reference shape (a side of parametric
// dimension p on nDimns - p faces at once: an edge of a solid lies on two).
#include <cstdint>
#include <memory>
#include <vector>

#include "continuum/ShapFunc.h"

class cElemBase;
class cNodeSet;

class cSideMatch {
public:
  cSideMatch(const std::vector<std::unique_ptr<cElemBase>>& bodies, int32_t nNodes);

  // The n nodes c (0-based) of a side of parametric dimension p.
  bool OnElemSide(const int32_t* c, int32_t n, int32_t p) const;

private:
  bool OnFaces(const cElemBase& b, int32_t e, const int32_t* c, int32_t n, int32_t nFaces) const;

  const std::vector<std::unique_ptr<cElemBase>>& Bodies;
  std::vector<int64_t> First;                // [nNodes + 1] into Grup / Elem
  std::vector<int32_t> Grup, Elem;           // the elements at each node
};

// The sides of one side-load or spring group, as the check below sees them.
struct tSideList {
  const char* GrupName = "";  // "distributed load group", "distributed spring group"
  int32_t iGrup = 0;          // 0-based
  int32_t nNodesPerSide = 0;
  int32_t p = 1;              // parametric dimension of a side
  std::vector<int32_t> Labels;  // the number of each side in messages
  const int32_t* Conn = nullptr;  // [side][nNodesPerSide], 0-based
  tShapFunc Shap = nullptr;
  const std::vector<double>* Pnts = nullptr;
  const std::vector<double>* Wgts = nullptr;
};

// Writes one message per side that is no edge or face of a body element or
// has zero length (area), naming group, side and nodes; false if any.
bool CheckSides(const cSideMatch& match, const cNodeSet& nodes, const tSideList& sides);

// Length (p = 1) or area (p = 2) of the side with nodes c, integrated with
// its shape routine over the points pnts and weights wgts of its rule.
double SideSize(const cNodeSet& nodes, const int32_t* c, int32_t n, int32_t p, tShapFunc shap,
                const std::vector<double>& pnts, const std::vector<double>& wgts);
