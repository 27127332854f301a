#pragma once
// Structured meshes of continuum elements for end-to-end tests and
// benchmarks, and the writer of their input files.
//
// A block of nx x ny (x nz) cells is laid over a lattice of order o (1 for
// linear kinds, 2 for quadratic, 3 for the cubic triangle); every element
// node sits on a lattice point found from its natural coordinates, so the
// meshes are conforming for every kind. Quadrilateral cells are split into
// two triangles, cubes into six tetrahedra (all along the main diagonal).
// Only lattice points that an element uses become nodes, numbered with x
// varying slowest. A map may move the lattice points (curved or distorted
// meshes); the natural node coordinates come from the element library.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "continuum/ShapFunc.h"

namespace BodyMesh {

struct tKind {
  std::string Geom;
  int nNodes = 0;
};

struct tMesh {
  int nDimns = 2;
  tKind Kind;
  std::vector<std::array<double, 3>> X;    // node coordinates
  std::vector<std::array<int, 3>> Lat;     // lattice point of each node
  std::array<int, 3> LatMax{};             // lattice size - 1 per direction
  std::vector<std::vector<int>> Elems;     // 1-based node numbers, kind order
  // True when node i (0-based) lies on the face lattice coordinate a = 0
  // (side -1) or a = max (side +1).
  bool OnFace(int i, int a, int side) const { return Lat[i][a] == (side < 0 ? 0 : LatMax[a]); }
  bool OnBoundary(int i) const
  {
    for (int a = 0; a < nDimns; ++a)
      if (OnFace(i, a, -1) || OnFace(i, a, 1)) return true;
    return false;
  }
};

inline int Order(const tKind& k)
{
  if (k.nNodes == 10 && k.Geom == "Tria") return 3;
  const bool lin = (k.Geom == "Tria" && k.nNodes == 3) || (k.Geom == "Quad" && k.nNodes == 4) ||
                   (k.Geom == "Tetr" && k.nNodes == 4) || (k.Geom == "Hexa" && k.nNodes == 8);
  return lin ? 1 : 2;
}

// Maps unit-block coordinates s (each in [0, 1]) to physical coordinates.
using tMap = std::function<std::array<double, 3>(const std::array<double, 3>& s)>;

inline tMesh Build(const tKind& kind, int nx, int ny, int nz, const tMap& map)
{
  tMesh m;
  m.Kind = kind;
  const int iGeom = GeomCode(kind.Geom.c_str());
  m.nDimns = GeomDimn(iGeom);
  const int o = Order(kind), p = m.nDimns;
  if (p == 2) nz = 0;
  m.LatMax = {o * nx, o * ny, o * nz};
  std::vector<double> nat(kind.nNodes * 3, 0.0);
  static const tNodeNatrCoor Coor[] = {NodeNatrCoorLine, NodeNatrCoorTria, NodeNatrCoorQuad, NodeNatrCoorTetr,
                                       nullptr,          NodeNatrCoorHexa};
  Coor[iGeom](kind.nNodes, 3, nat.data());

  // Simplex vertices in unit-cell coordinates.
  using tV = std::array<int, 3>;
  std::vector<std::vector<tV>> simp;
  if (kind.Geom == "Tria") simp = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
  if (kind.Geom == "Tetr") {
    const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& q : perm) {
      tV a{0, 0, 0}, b = a, c = a, d{1, 1, 1};
      b[q[0]] = 1;
      c = b, c[q[1]] = 1;
      // Positive volume: (b - a) x (c - a) . (d - a) > 0, else swap b and c.
      const double vol = b[0] * (c[1] * d[2] - c[2] * d[1]) + b[1] * (c[2] * d[0] - c[0] * d[2]) +
                         b[2] * (c[0] * d[1] - c[1] * d[0]);
      if (vol < 0) std::swap(b, c);
      simp.push_back({a, b, c, d});
    }
  }

  std::vector<std::vector<tV>> elemLat;
  for (int cx = 0; cx < nx; ++cx)
    for (int cy = 0; cy < ny; ++cy)
      for (int cz = 0; cz < (p == 3 ? nz : 1); ++cz) {
        const tV org{o * cx, o * cy, o * cz};
        auto place = [&](const double* f) {  // lattice point from unit-cell coordinates
          tV v;
          for (int a = 0; a < 3; ++a) v[a] = org[a] + static_cast<int>(o * f[a] + 0.5);
          return v;
        };
        if (simp.empty()) {
          std::vector<tV> nodes;
          for (int k = 0; k < kind.nNodes; ++k) {
            double f[3] = {0, 0, 0};
            for (int a = 0; a < p; ++a) f[a] = (nat[3 * k + a] + 1.0) / 2.0;
            nodes.push_back(place(f));
          }
          elemLat.push_back(nodes);
        } else {
          for (const auto& s : simp) {
            std::vector<tV> nodes;
            for (int k = 0; k < kind.nNodes; ++k) {
              const double* q = &nat[3 * k];
              const double lam[4] = {1.0 - q[0] - q[1] - (p == 3 ? q[2] : 0.0), q[0], q[1], p == 3 ? q[2] : 0.0};
              double f[3] = {0, 0, 0};
              for (int v = 0; v <= p; ++v)
                for (int a = 0; a < 3; ++a) f[a] += lam[v] * s[v][a];
              nodes.push_back(place(f));
            }
            elemLat.push_back(nodes);
          }
        }
      }

  // Number the used lattice points, x slowest.
  auto key = [&](const tV& v) { return (static_cast<long>(v[0]) * (m.LatMax[1] + 1) + v[1]) * (m.LatMax[2] + 1) + v[2]; };
  std::map<long, int> numb;
  for (const auto& e : elemLat)
    for (const auto& v : e) numb[key(v)] = 0;
  int n = 0;
  for (auto& kv : numb) kv.second = ++n;
  m.X.resize(n);
  m.Lat.resize(n);
  for (const auto& e : elemLat)
    for (const auto& v : e) {
      const int i = numb[key(v)] - 1;
      m.Lat[i] = v;
      std::array<double, 3> s{0, 0, 0};
      for (int a = 0; a < p; ++a) s[a] = m.LatMax[a] ? double(v[a]) / m.LatMax[a] : 0.0;
      m.X[i] = map(s);
    }
  for (const auto& e : elemLat) {
    std::vector<int> nodes;
    for (const auto& v : e) nodes.push_back(numb[key(v)]);
    m.Elems.push_back(nodes);
  }
  return m;
}

// A box [0, L0] x [0, L1] (x [0, L2]) with inner lattice points moved by up
// to `dist` of the lattice spacing, deterministically.
inline tMap Box(double L0, double L1, double L2, double dist = 0.0, int o = 1, std::array<int, 3> cells = {1, 1, 1})
{
  return [=](const std::array<double, 3>& s) {
    const double L[3] = {L0, L1, L2};
    std::array<double, 3> x{s[0] * L0, s[1] * L1, s[2] * L2};
    bool inner = true;
    for (int a = 0; a < 3; ++a)
      if (L[a] > 0 && !(s[a] > 1e-9 && s[a] < 1 - 1e-9)) inner = false;
    if (inner && dist != 0.0)
      for (int a = 0; a < 3; ++a)
        if (L[a] > 0)
          x[a] += dist * L[a] / (o * cells[a]) * std::sin(12.9898 * s[0] + 78.233 * s[1] + 37.719 * s[2] + 1.7 * a);
    return x;
  };
}

// Places the side and interior nodes of triangles and tetrahedra on the
// straight lines and planes of their vertices (affine elements).
inline void StraightenSimplices(tMesh& m)
{
  const bool tria = m.Kind.Geom == "Tria";
  if (!tria && m.Kind.Geom != "Tetr") return;
  const int p = tria ? 2 : 3, n = m.Kind.nNodes;
  std::vector<double> nat(n * p);
  (tria ? NodeNatrCoorTria : NodeNatrCoorTetr)(n, p, nat.data());
  for (const auto& e : m.Elems)
    for (int k = p + 1; k < n; ++k) {
      const double* q = &nat[k * p];
      const double lam[4] = {1.0 - q[0] - q[1] - (p == 3 ? q[2] : 0.0), q[0], q[1], p == 3 ? q[2] : 0.0};
      std::array<double, 3> x{0, 0, 0};
      for (int v = 0; v <= p; ++v)
        for (int a = 0; a < 3; ++a) x[a] += lam[v] * m.X[e[v] - 1][a];
      m.X[e[k] - 1] = x;
    }
}

inline std::string Num(double x)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

// Parts of an input file around a mesh.
struct tModel {
  std::string Medm = "PlanStrs";
  int fReac = 1;
  int nLoads = 1;
  double E = 1000.0, Nu = 0.25, Rho = 0.0;
  double Thck = 1.0;
  int fDens = 0;
  std::string NodeCmnds;  // ::RSTR / ::BCED / ::BCNF text inside :NODE
  std::string Blocks;     // further blocks (:GRAV, :DSTR, :SPRN, :BARR ...)
};

inline std::string Dat(const tMesh& m, const tModel& d)
{
  std::string s = ":PARM\nLinrStat " + d.Medm + " 64 0 " + std::to_string(d.fReac) + " " + std::to_string(d.nLoads) +
                  "\nBody test model\nkN m s C\n:PLOT\nNone\n:NODE\n" + std::to_string(m.X.size()) + "\n::COOR 1\n";
  for (std::size_t i = 0; i < m.X.size(); ++i) {
    s += std::to_string(i + 1);
    for (int a = 0; a < m.nDimns; ++a) {
      s += ' ';
      s += Num(m.X[i][a]);
    }
    s += "\n";
  }
  s += d.NodeCmnds + "::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 " + Num(d.E) + " " + Num(d.Nu) + " " + Num(d.Rho) +
       " 0.0 0.0\n:ATTR\n1\n1 1 1 0 Thickness\n1 1 " + Num(d.Thck) + "\n:BODY\n1 BodyGenrDisp\n1 " + m.Kind.Geom +
       " " + std::to_string(m.Kind.nNodes) + " 1 " + std::to_string(d.fDens) + "\n::CONN\n";
  for (std::size_t e = 0; e < m.Elems.size(); ++e) {
    s += std::to_string(e + 1);
    for (int v : m.Elems[e]) {
      s += ' ';
      s += std::to_string(v);
    }
    s += " 1\n";
  }
  s += "0\n::END\n" + d.Blocks + ":END\n";
  return s;
}

}  // namespace BodyMesh
