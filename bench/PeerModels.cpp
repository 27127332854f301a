// Writes one continuum model twice, as a Vorel input file and as a model
// for the peer (Debian's calculix-ccx), with the same nodes, elements,
// material, supports and loads: a block of N x N x N (or a plate of N x N)
// cells, clamped on the face x = 0 and loaded on the face x = L by equal
// nodal forces across the last axis, total -1000.
//
//   bench_peer_models KIND N DIR
//
// KIND is hexa8, hexa20, tetra10 (six per cell) or quad4 (plane stress,
// thickness 0.1, Poisson's ratio 0, since the peer expands plane elements
// into a layer of bricks). DIR receives model.dat and peer.inp; the peer
// prints the displacements of the loaded face (node set LOAD).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/BodyMesh.h"

namespace {

struct tKindInfo {
  std::string Name;
  BodyMesh::tKind Kind;
  std::string PeerType;
  // Natural coordinates of the peer's nodes in its order, in the element
  // library's convention (the Vorel node at the same point is taken).
  std::vector<std::array<double, 3>> PeerNatr;
};

// The kind of the given name; false when there is none.
bool FindKind(const std::string& name, tKindInfo& k)
{
  k.Name = name;
  if (name == "hexa8") {
    k.Kind.Geom = "Hexa", k.Kind.nNodes = 8, k.PeerType = "C3D8";
    k.PeerNatr = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
  } else if (name == "hexa20") {
    k.Kind.Geom = "Hexa", k.Kind.nNodes = 20, k.PeerType = "C3D20";
    k.PeerNatr = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
                  {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
                  {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},   {-1, 1, 0}};
  } else if (name == "tetra10") {
    k.Kind.Geom = "Tetr", k.Kind.nNodes = 10, k.PeerType = "C3D10";
    k.PeerNatr = {{0, 0, 0},  {1, 0, 0}, {0, 1, 0},  {0, 0, 1},  {.5, 0, 0},
                  {.5, .5, 0}, {0, .5, 0}, {0, 0, .5}, {.5, 0, .5}, {0, .5, .5}};
  } else if (name == "quad4") {
    k.Kind.Geom = "Quad", k.Kind.nNodes = 4, k.PeerType = "CPS4";
    k.PeerNatr = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  } else {
    return false;
  }
  return true;
}

// For each peer node k, the Vorel node index with the same natural point.
std::vector<int> PeerOrder(const tKindInfo& ki, int nDimns)
{
  const int n = ki.Kind.nNodes;
  std::vector<double> nat(static_cast<std::size_t>(n) * nDimns);
  (ki.Kind.Geom == "Hexa" ? NodeNatrCoorHexa : ki.Kind.Geom == "Tetr" ? NodeNatrCoorTetr : NodeNatrCoorQuad)(
      n, nDimns, nat.data());
  std::vector<int> order;
  for (const auto& q : ki.PeerNatr) {
    int found = -1;
    for (int v = 0; v < n; ++v) {
      double d = 0;
      for (int a = 0; a < nDimns; ++a) d += std::abs(nat[static_cast<std::size_t>(v) * nDimns + a] - q[a]);
      if (d < 1e-9) found = v;
    }
    if (found < 0) {
      std::fprintf(stderr, "no node of %s at a peer node\n", ki.Name.c_str());
      std::exit(1);
    }
    order.push_back(found);
  }
  return order;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_peer_models hexa8|hexa20|tetra10|quad4 N DIR\n");
    return 2;
  }
  const std::string name = argv[1], dir = argv[3];
  const int N = std::atoi(argv[2]);
  tKindInfo kind;
  const tKindInfo* pk = &kind;
  if (!FindKind(name, kind) || N < 1) {
    std::fprintf(stderr, "unknown kind or size\n");
    return 2;
  }
  const bool plate = pk->Kind.Geom == "Quad";
  const double L = 1.0;
  BodyMesh::tMesh m = BodyMesh::Build(pk->Kind, N, N, plate ? 0 : N, BodyMesh::Box(L, L, plate ? 0.0 : L));
  if (pk->Kind.Geom == "Tetr") BodyMesh::StraightenSimplices(m);
  const int d = m.nDimns;
  const double E = 2.1e8, nu = plate ? 0.0 : 0.3, thck = 0.1;

  std::vector<int> fixed, loaded;
  for (int i = 0; i < static_cast<int>(m.X.size()); ++i) {
    if (m.OnFace(i, 0, -1)) fixed.push_back(i + 1);
    if (m.OnFace(i, 0, 1)) loaded.push_back(i + 1);
  }
  const double f = -1000.0 / static_cast<double>(loaded.size());

  BodyMesh::tModel md;
  md.Medm = plate ? "PlanStrs" : "Tridimns";
  md.E = E, md.Nu = nu, md.Thck = thck;
  md.fReac = 0;
  md.NodeCmnds = "::RSTR\n";
  for (int n : fixed) md.NodeCmnds += std::to_string(n) + (plate ? " 1 1\n" : " 1 1 1\n");
  md.NodeCmnds += "0\n::BCNF 1 " + std::to_string(loaded.size()) + "\n1\n";
  for (int n : loaded) md.NodeCmnds += std::to_string(n) + " " + std::to_string(d) + " " + BodyMesh::Num(f) + "\n";
  md.NodeCmnds += "0\n";
  std::ofstream(dir + "/model.dat") << BodyMesh::Dat(m, md);

  std::ofstream p(dir + "/peer.inp");
  p << "*NODE\n";
  for (std::size_t i = 0; i < m.X.size(); ++i)
    p << i + 1 << ", " << BodyMesh::Num(m.X[i][0]) << ", " << BodyMesh::Num(m.X[i][1]) << ", "
      << BodyMesh::Num(d == 3 ? m.X[i][2] : 0.0) << "\n";
  p << "*ELEMENT, TYPE=" << pk->PeerType << ", ELSET=EALL\n";
  const std::vector<int> ord = PeerOrder(*pk, d);
  for (std::size_t e = 0; e < m.Elems.size(); ++e) {
    p << e + 1;
    for (std::size_t k = 0; k < ord.size(); ++k) p << (k == 15 ? ",\n" : ", ") << m.Elems[e][ord[k]];
    p << "\n";
  }
  auto nset = [&](const char* n, const std::vector<int>& v) {
    p << "*NSET, NSET=" << n << "\n";
    for (std::size_t k = 0; k < v.size(); ++k) p << v[k] << ((k % 10 == 9 || k + 1 == v.size()) ? ",\n" : ", ");
  };
  nset("FIX", fixed);
  nset("LOAD", loaded);
  p << "*BOUNDARY\nFIX, 1, " << (plate ? 2 : 3) << "\n";
  p << "*MATERIAL, NAME=M\n*ELASTIC\n" << BodyMesh::Num(E) << ", " << BodyMesh::Num(nu) << "\n";
  p << "*SOLID SECTION, ELSET=EALL, MATERIAL=M\n" << (plate ? BodyMesh::Num(thck) + "\n" : "");
  p << "*STEP\n*STATIC\n*CLOAD\n";
  for (int n : loaded) p << n << ", " << d << ", " << BodyMesh::Num(f) << "\n";
  p << "*NODE PRINT, NSET=LOAD\nU\n*END STEP\n";
  return 0;
}
