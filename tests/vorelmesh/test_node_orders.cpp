// Node orders of vorel-mesh: every element kind, read from a gmsh .msh 4.1
// file and from the Abaqus deck gmsh writes (tests/vorelmesh/fixtures/kinds,
// made by gmsh with a curved side so that the side nodes are off the
// straight lines), is converted and compared with its source element: the
// geometry map x(xi) of the program's shape functions on the converted
// element's nodes must equal, at points inside the element, the map of the
// source's textbook shape functions on the source element's nodes in the
// source's node order. The source orders are written here from the gmsh
// manual's reference elements and Abaqus's element pages, and each source
// element is first checked against them: a node of an edge or face lies
// near the point of the corners' linear map at its reference position.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "continuum/ShapFunc.h"
#include "support/RunVorel.h"

namespace {

namespace fs = std::filesystem;
using tPnt = std::array<double, 3>;
using tNatr = std::vector<std::array<double, 3>>;

enum tFamily { Simplex, Lagrange, Serendipity };

// A source element kind: its reference nodes in the source's order and the
// textbook family of its shape functions.
struct tSrcKind {
  std::string Name;  // the fixture's base name and the program's kind
  int Dim, Order;
  tFamily Family;
  tNatr Natr;
  tShapFunc Shap;  // the program's shape functions
};

const tNatr Tri3 = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const tNatr Quad4 = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
const tNatr Tet4 = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const tNatr Hex8 = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};

tNatr Join(tNatr a, const tNatr& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Mid-points of the corner pairs (a, b) of a reference element.
tNatr Mids(const tNatr& c, const std::vector<std::array<int, 2>>& pairs)
{
  tNatr out;
  for (auto [a, b] : pairs) out.push_back({(c[a][0] + c[b][0]) / 2, (c[a][1] + c[b][1]) / 2, (c[a][2] + c[b][2]) / 2});
  return out;
}

const double T = 1.0 / 3.0;
const tNatr Tri6 = Join(Tri3, Mids(Tri3, {{{0, 1}}, {{1, 2}}, {{2, 0}}}));
const tNatr Tri10 =
    Join(Tri3, {{T, 0, 0}, {2 * T, 0, 0}, {2 * T, T, 0}, {T, 2 * T, 0}, {0, 2 * T, 0}, {0, T, 0}, {T, T, 0}});
const tNatr Quad8 = Join(Quad4, Mids(Quad4, {{{0, 1}}, {{1, 2}}, {{2, 3}}, {{3, 0}}}));
const tNatr Quad9 = Join(Quad8, {{0, 0, 0}});
// gmsh: edges 0-1, 1-2, 2-0, 3-0, 3-2, 3-1; Abaqus: 1-2, 2-3, 3-1, 1-4, 2-4, 3-4.
const tNatr Tet10Gmsh = Join(Tet4, Mids(Tet4, {{{0, 1}}, {{1, 2}}, {{2, 0}}, {{3, 0}}, {{3, 2}}, {{3, 1}}}));
const tNatr Tet10Abq = Join(Tet4, Mids(Tet4, {{{0, 1}}, {{1, 2}}, {{2, 0}}, {{0, 3}}, {{1, 3}}, {{2, 3}}}));
// gmsh's hexahedron edges: 0-1, 0-3, 0-4, 1-2, 1-5, 2-3, 2-6, 3-7, 4-5, 4-7, 5-6, 6-7;
// faces 0321 (z-), 0154 (y-), 0473 (x-), 1265 (x+), 2376 (y+), 4567 (z+), then the centre.
const tNatr Hex20Gmsh = Join(Hex8, Mids(Hex8, {{{0, 1}}, {{0, 3}}, {{0, 4}}, {{1, 2}}, {{1, 5}}, {{2, 3}}, {{2, 6}},
                                               {{3, 7}}, {{4, 5}}, {{4, 7}}, {{5, 6}}, {{6, 7}}}));
const tNatr Hex27Gmsh = Join(Hex20Gmsh, {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}});
// Abaqus: lower edges, upper edges, vertical edges; the 27-node brick then
// its centre and the faces 1234, 5678, 1562, 2673, 3784, 4851.
const tNatr Hex20Abq = Join(Hex8, Mids(Hex8, {{{0, 1}}, {{1, 2}}, {{2, 3}}, {{3, 0}}, {{4, 5}}, {{5, 6}}, {{6, 7}},
                                              {{7, 4}}, {{0, 4}}, {{1, 5}}, {{2, 6}}, {{3, 7}}}));
const tNatr Hex27Abq = Join(Hex20Abq, {{0, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});

const std::vector<tSrcKind> GmshKinds = {
    {"tria3", 2, 1, Simplex, Tri3, ShapTria3},          {"tria6", 2, 2, Simplex, Tri6, ShapTria6},
    {"tria10", 2, 3, Simplex, Tri10, ShapTria10},       {"quad4", 2, 1, Lagrange, Quad4, ShapQuad4},
    {"quad8", 2, 2, Serendipity, Quad8, ShapQuad8},     {"quad9", 2, 2, Lagrange, Quad9, ShapQuad9},
    {"tetr4", 3, 1, Simplex, Tet4, ShapTetr4},          {"tetr10", 3, 2, Simplex, Tet10Gmsh, ShapTetr10},
    {"hexa8", 3, 1, Lagrange, Hex8, ShapHexa8},         {"hexa20", 3, 2, Serendipity, Hex20Gmsh, ShapHexa20},
    {"hexa27", 3, 2, Lagrange, Hex27Gmsh, ShapHexa27},
};
const std::vector<tSrcKind> AbaqusKinds = {
    {"tria3", 2, 1, Simplex, Tri3, ShapTria3},      {"tria6", 2, 2, Simplex, Tri6, ShapTria6},
    {"quad4", 2, 1, Lagrange, Quad4, ShapQuad4},    {"quad8", 2, 2, Serendipity, Quad8, ShapQuad8},
    {"quad9", 2, 2, Lagrange, Quad9, ShapQuad9},    {"tetr4", 3, 1, Simplex, Tet4, ShapTetr4},
    {"tetr10", 3, 2, Simplex, Tet10Abq, ShapTetr10}, {"hexa8", 3, 1, Lagrange, Hex8, ShapHexa8},
    {"hexa20", 3, 2, Serendipity, Hex20Abq, ShapHexa20}, {"hexa27", 3, 2, Lagrange, Hex27Abq, ShapHexa27},
};

// 1D Lagrange factor of a node at s0 among the equispaced points of the order.
double Lagr1(int order, double s0, double s)
{
  double v = 1;
  for (int m = 0; m <= order; ++m) {
    const double sm = -1.0 + 2.0 * m / order;
    if (std::fabs(sm - s0) > 1e-12) v *= (s - sm) / (s0 - sm);
  }
  return v;
}

// The textbook shape function of the node at natural point a, at point x.
double Textbook(const tSrcKind& k, const std::array<double, 3>& a, const std::array<double, 3>& x)
{
  if (k.Family == Simplex) {  // Silvester's formula: a product over the barycentric coordinates
    const int nb = k.Dim + 1;
    double la[4], lx[4];
    la[0] = 1 - a[0] - a[1] - (k.Dim == 3 ? a[2] : 0);
    lx[0] = 1 - x[0] - x[1] - (k.Dim == 3 ? x[2] : 0);
    for (int d = 0; d < k.Dim; ++d) la[d + 1] = a[d], lx[d + 1] = x[d];
    double v = 1;
    for (int j = 0; j < nb; ++j) {
      const int i = static_cast<int>(std::lround(k.Order * la[j]));
      for (int m = 0; m < i; ++m) v *= (k.Order * lx[j] - m) / (m + 1);
    }
    return v;
  }
  if (k.Family == Lagrange) {
    double v = 1;
    for (int d = 0; d < k.Dim; ++d) v *= Lagr1(k.Order, a[d], x[d]);
    return v;
  }
  // serendipity: corners (1 + s s_i).. (s s_i + .. - (dim - 1)) / 2^dim, side nodes (1 - s^2) (1 + t t_i).. / 2^(dim-1)
  double prod = 1, sum = 0;
  int zero = -1;
  for (int d = 0; d < k.Dim; ++d) {
    if (a[d] == 0) {
      zero = d;
      continue;
    }
    prod *= 1 + x[d] * a[d];
    sum += x[d] * a[d];
  }
  if (zero < 0) return prod * (sum - (k.Dim - 1)) / (1 << k.Dim);
  return prod * (1 - x[zero] * x[zero]) / (1 << (k.Dim - 1));
}

// Points inside the reference element.
std::vector<std::array<double, 3>> Inner(const tSrcKind& k)
{
  if (k.Family == Simplex)
    return {{0.2, 0.3, 0.1}, {0.05, 0.6, 0.2}, {0.7, 0.1, 0.15}, {0.25, 0.25, 0.25}, {0.1, 0.1, 0.6}};
  return {{0.3, -0.4, 0.7}, {-0.8, 0.55, -0.2}, {0.0, 0.1, -0.9}, {0.9, 0.9, 0.5}, {-0.5, -0.7, 0.0}};
}

struct tMeshElem {
  std::vector<tPnt> X;  // node coordinates in the element's node order
};

std::vector<tMeshElem> WithCoordinates(const std::vector<std::vector<long>>& elems, const std::map<long, tPnt>& nodes)
{
  std::vector<tMeshElem> out;
  for (const auto& c : elems) {
    tMeshElem e;
    for (long n : c) e.X.push_back(nodes.at(n));
    out.push_back(e);
  }
  return out;
}

// Elements of dimension `dim` of a gmsh .msh 4.1 ASCII file.
std::vector<tMeshElem> ReadMsh41(const fs::path& p, int dim)
{
  std::ifstream f(p);
  std::string line;
  std::map<long, tPnt> nodes;
  std::vector<std::vector<long>> elems;
  const std::map<int, int> nodesOfType = {{2, 3}, {9, 6}, {21, 10}, {3, 4}, {16, 8}, {10, 9},
                                          {4, 4}, {11, 10}, {5, 8}, {17, 20}, {12, 27}};
  while (std::getline(f, line)) {
    if (line == "$Nodes") {
      long nBlocks, nNodes, lo, hi;
      f >> nBlocks >> nNodes >> lo >> hi;
      for (long b = 0; b < nBlocks; ++b) {
        long ed, et, param, n;
        f >> ed >> et >> param >> n;
        std::vector<long> tags(n);
        for (auto& t : tags) f >> t;
        for (long t : tags) f >> nodes[t][0] >> nodes[t][1] >> nodes[t][2];
      }
    } else if (line == "$Elements") {
      long nBlocks, nElems, lo, hi;
      f >> nBlocks >> nElems >> lo >> hi;
      for (long b = 0; b < nBlocks; ++b) {
        long ed, et, type, n;
        f >> ed >> et >> type >> n;
        const int nn = nodesOfType.count(type) ? nodesOfType.at(type) : 1;
        for (long e = 0; e < n; ++e) {
          long tag;
          f >> tag;
          std::vector<long> c(nn);
          for (auto& v : c) f >> v;
          if (ed == dim) elems.push_back(c);
        }
      }
    }
  }
  return WithCoordinates(elems, nodes);
}

std::vector<std::string> Fields(const std::string& line, char sep)
{
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string w;
  while (std::getline(s, w, sep))
    if (w.find_first_not_of(" \t\r") != std::string::npos) out.push_back(w);
  return out;
}

// Elements of the types with `nn` nodes of an Abaqus deck (data lines may continue).
std::vector<tMeshElem> ReadInp(const fs::path& p, int nn, const std::string& typePrefix)
{
  std::ifstream f(p);
  std::string line, block;
  std::map<long, tPnt> nodes;
  std::vector<std::vector<long>> elems;
  std::vector<long> pending;
  bool wanted = false;
  while (std::getline(f, line)) {
    if (line.rfind("**", 0) == 0) continue;
    if (!line.empty() && line[0] == '*') {
      std::string up;
      for (char c : line) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      block = up.substr(0, up.find(','));
      wanted = block == "*ELEMENT" && up.find("TYPE=" + typePrefix) != std::string::npos;
      continue;
    }
    const auto w = Fields(line, ',');
    if (block == "*NODE" && w.size() >= 3) {
      tPnt x{0, 0, 0};
      for (std::size_t i = 1; i < w.size() && i <= 3; ++i) x[i - 1] = std::stod(w[i]);
      nodes[std::stol(w[0])] = x;
    } else if (block == "*ELEMENT" && wanted) {
      for (const auto& v : w) pending.push_back(std::stol(v));
      if (static_cast<int>(pending.size()) == nn + 1) {
        elems.emplace_back(pending.begin() + 1, pending.end());
        pending.clear();
      }
    }
  }
  return WithCoordinates(elems, nodes);
}

// The body elements of a written model, with their node coordinates.
std::vector<tMeshElem> ReadDatElems(const std::string& dat)
{
  std::vector<std::string> lines;
  std::stringstream s(dat);
  std::string l;
  while (std::getline(s, l)) lines.push_back(l.substr(0, l.find('%')));
  std::map<long, tPnt> coor;
  std::size_t i = 0;
  while (lines[i].rfind("::COOR", 0) != 0) ++i;
  const long n = std::stol(lines[i - 1]);
  for (long k = 0; k < n; ++k) {
    std::stringstream r(lines[i + 1 + k]);
    long id;
    tPnt x{0, 0, 0};
    r >> id >> x[0] >> x[1];
    r >> x[2];
    coor[id] = x;
  }
  while (lines[i].rfind(":BODY", 0) != 0) ++i;
  std::vector<tMeshElem> out;
  std::stringstream h(lines[i + 2]);
  long g, nn;
  std::string geom;
  h >> g >> geom >> nn;
  for (i += 4; Fields(lines[i], ' ').size() > 1; ++i) {
    std::stringstream r(lines[i]);
    long e, v;
    r >> e;
    tMeshElem el;
    for (long k = 0; k < nn; ++k) {
      r >> v;
      el.X.push_back(coor.at(v));
    }
    out.push_back(el);
  }
  return out;
}

double Dist(const tPnt& a, const tPnt& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The source element whose node set is the converted element's.
const tMeshElem* Partner(const std::vector<tMeshElem>& src, const tMeshElem& e)
{
  for (const auto& s : src) {
    bool all = s.X.size() == e.X.size();
    for (std::size_t k = 0; all && k < e.X.size(); ++k) {
      bool hit = false;
      for (const auto& x : s.X) hit = hit || Dist(x, e.X[k]) < 1e-9;
      all = hit;
    }
    if (all) return &s;
  }
  return nullptr;
}

tPnt Map(const std::vector<double>& N, const std::vector<tPnt>& X)
{
  tPnt x{0, 0, 0};
  for (std::size_t k = 0; k < X.size(); ++k)
    for (int c = 0; c < 3; ++c) x[c] += N[k] * X[k][c];
  return x;
}

// Each source node lies near the corners' linear map at its reference point.
void CheckSourceOrder(const tSrcKind& k, const tMeshElem& s)
{
  const int nc = k.Dim == 2 ? (k.Family == Simplex ? 3 : 4) : (k.Family == Simplex ? 4 : 8);
  tSrcKind lin = k;
  lin.Order = 1;
  lin.Natr.resize(nc);
  if (lin.Family == Serendipity) lin.Family = Lagrange;
  double size = 0;
  for (int a = 0; a < nc; ++a)
    for (int b = 0; b < nc; ++b) size = std::max(size, Dist(s.X[a], s.X[b]));
  for (std::size_t j = 0; j < k.Natr.size(); ++j) {
    std::vector<double> N(nc);
    for (int c = 0; c < nc; ++c) N[c] = Textbook(lin, lin.Natr[c], k.Natr[j]);
    const std::vector<tPnt> corners(s.X.begin(), s.X.begin() + nc);
    EXPECT_LT(Dist(Map(N, corners), s.X[j]), 0.15 * size) << k.Name << " source node " << j + 1;
  }
}

void CheckKind(const tSrcKind& k, const fs::path& mesh, const std::vector<tMeshElem>& src)
{
  ASSERT_FALSE(src.empty()) << mesh;
  for (const auto& s : src) CheckSourceOrder(k, s);
  const fs::path dir = fs::temp_directory_path() / ("vorel-mesh-orders-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "kind.toml");
    f << "[model]\nmedium = \"" << (k.Dim == 2 ? "PlanStrs" : "Tridimns") << "\"\n"
      << "[materials.m]\nE = 1.0\nnu = 0.25\n[[bodies]]\ngroup = \"body\"\nmaterial = \"m\"\n";
  }
  const std::string cmd = "cd '" + dir.string() + "' && '" VOREL_MESH_EXE "' '" + mesh.string() +
                          "' kind.toml -o kind > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir / "out.txt");
  const auto conv = ReadDatElems(ReadFile(dir / "kind.dat"));
  fs::remove_all(dir);
  ASSERT_EQ(conv.size(), src.size()) << k.Name;
  for (const auto& e : conv) {
    const tMeshElem* s = Partner(src, e);
    ASSERT_NE(s, nullptr) << k.Name;
    for (const auto& xi : Inner(k)) {
      std::vector<double> Ns(k.Natr.size()), Np(k.Natr.size());
      for (std::size_t j = 0; j < k.Natr.size(); ++j) Ns[j] = Textbook(k, k.Natr[j], xi);
      k.Shap(xi.data(), Np.data(), nullptr);
      const tPnt a = Map(Ns, s->X), b = Map(Np, e.X);
      EXPECT_LT(Dist(a, b), 1e-12) << k.Name << " from " << mesh.filename() << " at (" << xi[0] << ", " << xi[1]
                                   << ", " << xi[2] << ")";
    }
  }
}

bool HaveConverter()
{
  return std::system("'" VOREL_MESH_EXE "' --help > /dev/null 2>&1") == 0;
}

const fs::path Kinds = fs::path(VOREL_SOURCE_DIR) / "tests/vorelmesh/fixtures/kinds";

}  // namespace

TEST(MeshNodeOrders, GmshKindsMapLikeTheirSource)
{
  if (!HaveConverter()) GTEST_SKIP() << "vorel-mesh cannot run here (meshio missing: apt-get install python3-meshio)";
  for (const auto& k : GmshKinds) {
    SCOPED_TRACE(k.Name);
    const fs::path mesh = Kinds / (k.Name + ".msh");
    CheckKind(k, mesh, ReadMsh41(mesh, k.Dim));
  }
}

TEST(MeshNodeOrders, AbaqusKindsMapLikeTheirSource)
{
  if (!HaveConverter()) GTEST_SKIP() << "vorel-mesh cannot run here (meshio missing: apt-get install python3-meshio)";
  const std::map<std::string, std::string> typeOf = {{"tria3", "CPS3"}, {"tria6", "CPS6"},   {"quad4", "CPS4"},
                                                     {"quad8", "CPS8"}, {"quad9", "M3D9"},   {"tetr4", "C3D4"},
                                                     {"tetr10", "C3D10"}, {"hexa8", "C3D8"}, {"hexa20", "C3D20"},
                                                     {"hexa27", "C3D27"}};
  for (const auto& k : AbaqusKinds) {
    SCOPED_TRACE(k.Name);
    const fs::path mesh = Kinds / (k.Name + ".inp");
    CheckKind(k, mesh, ReadInp(mesh, static_cast<int>(k.Natr.size()), typeOf.at(k.Name)));
  }
}
