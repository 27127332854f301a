/*
 * Writes the model's mesh as text blocks, one per element group, with bars before bodies. The
 * local function mesh opens each block and writes the node coordinates into the first one only;
 * the group loops then add the element lines and the end mark. Node and group indices are
 * zero-based in memory and one-based in the file. MeshType picks the element name and how many
 * nodes of each body element are written.
 */
#include "post/GidMesh.h"

#include <fstream>
#include <iostream>

#include "bars/BarrBase.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/OutFile.h"
#include "continuum/BodyGrup.h"
#include "continuum/ElemBase.h"
#include "continuum/ShapFunc.h"
#include "nodes/NodeSet.h"

namespace {

// Element type and node count of a body kind in the mesh format.
const char* MeshType(int32_t iGeom, int32_t nNodes, int32_t& nMesh)
{
  // All nodes are written unless a case below lowers the count.
  nMesh = nNodes;
  switch (iGeom) {
    case iGeomTria:
      if (nNodes == 10) nMesh = 3;
      return "Triangle";
    case iGeomQuad:
      if (nNodes == 5) nMesh = 4;
      return "Quadrilateral";
    case iGeomTetr: return "Tetrahedra";
    default: return "Hexahedra";
  }
}

}  // namespace

void WriteGidMesh(const std::string& fileName, const cNodeSet& nodes, const std::vector<const cBarrBase*>& bars,
                  const std::vector<cElemBase*>& bodies)
{
  std::ofstream os(fileName);
  if (!os) {
    std::cout << "Error: Could not create plot file.";
    ErrorExit(ExitCode::NoOutputFile);
  }
  const int32_t nDimns = nodes.nDimns();
  // Without bodies the bars keep their own numbers. With bodies and a largest element number of
  // 200, bar 3 is written as 203.
  const int32_t iBarrOfst = bodies.empty() ? 0 : ModlSize.nMaxmElemNumb;
  bool fFrst = true;
  const auto mesh = [&](const std::string& title, const char* type, int32_t nMesh) {
    os << "MESH \"" << title << "\" dimension " << nDimns << " ElemType " << type << " Nnode " << nMesh << "\n";
    os << "Coordinates\n";
    // fFrst is captured by reference and shared by the bar and body loops, so whichever block
    // comes first carries the coordinates and later ones have an empty section.
    if (fFrst)
      for (int32_t n = 0; n < nodes.nNodes(); ++n) {
        os << n + 1;
        for (int32_t c = 0; c < nDimns; ++c) os << " " << nodes.Coor(c, n);
        os << "\n";
      }
    os << "End Coordinates\n" << "Elements\n";
    fFrst = false;
  };
  os << "# " << AnlsParm.Titl << "\n";
  if (iBarrOfst > 0 && !bars.empty()) os << "# bar element numbers are the bar numbers plus " << iBarrOfst << "\n";
  for (const cBarrBase* g : bars) {
    mesh("BarrGrup-" + std::to_string(g->Grup() + 1), "Linear", 2);
    for (int32_t e = 0; e < g->ElemCount(); ++e)
      os << g->ElemNumbers()[e] + iBarrOfst << " " << g->Connectivity()[2 * static_cast<std::size_t>(e)] + 1 << " "
         << g->Connectivity()[2 * static_cast<std::size_t>(e) + 1] + 1 << " " << g->Grup() + 1 << "\n";
    os << "End Elements\n\n";
  }
  for (const cElemBase* g : bodies) {
    int32_t nMesh = 0;
    const int32_t n = g->NodesPerElem();
    const char* type = MeshType(BodyGrupParm[g->Grup()].iGeom, n, nMesh);
    mesh("BodyGrup-" + std::to_string(g->Grup() + 1), type, nMesh);
    for (int32_t e = 0; e < g->ElemCount(); ++e) {
      os << g->ElemNumbers()[e];
      // The stride is the full node count n, not nMesh: the second element of a five-node
      // quadrilateral starts at index 5, and its first four entries are written. This relies on
      // the corners standing first in the connectivity.
      for (int32_t k = 0; k < nMesh; ++k) os << " " << g->Connectivity()[static_cast<std::size_t>(e) * n + k] + 1;
      os << " " << g->Grup() + 1 << "\n";
    }
    os << "End Elements\n\n";
  }
  CloseChecked(os, fileName);
}
