/*
 * Decides whether a side given only by its nodes is an edge or face of a body element, and
 * measures its length or area. The constructor inverts the element connectivities into a
 * node-to-element table; OnElemSide walks the elements at a side's first node and OnFaces tests
 * each in natural coordinates. CheckSides applies both tests to a list of sides and prints a
 * message for each side that fails. The table holds only group and element indices, so the body
 * groups must outlive the cSideMatch object and keep their connectivity unchanged.
 */
#include "continuum/SideMatch.h"

#include <cmath>
#include <iostream>
#include <string>

#include "continuum/BodyGrup.h"
#include "continuum/ElemBase.h"
#include "nodes/NodeSet.h"

namespace {

// A face a . xi = b of a reference shape.
struct tFace {
  double a[3];
  double b;
};

// The faces of the reference shape of geometry iGeom in nDimns natural
// coordinates; none for a shape without a table (every side then matches).
std::vector<tFace> RefrFaces(int32_t iGeom, int32_t nDimns)
{
  std::vector<tFace> f;
  if (iGeom == iGeomQuad || iGeom == iGeomHexa) {
    for (int32_t i = 0; i < nDimns; ++i)
      for (const double b : {-1.0, 1.0}) {
        tFace t{{0.0, 0.0, 0.0}, b};
        t.a[i] = 1.0;
        f.push_back(t);
      }
  } else if (iGeom == iGeomTria || iGeom == iGeomTetr) {
    for (int32_t i = 0; i < nDimns; ++i) {
      tFace t{{0.0, 0.0, 0.0}, 0.0};
      t.a[i] = 1.0;
      f.push_back(t);
    }
    // The slanted face, where the dependent coordinate L = 1 - xi - eta [- zeta] is zero.
    tFace t{{1.0, 1.0, nDimns == 3 ? 1.0 : 0.0}, 1.0};
    f.push_back(t);
  }
  return f;
}

}  // namespace

cSideMatch::cSideMatch(const std::vector<std::unique_ptr<cElemBase>>& bodies, int32_t nNodes) : Bodies(bodies)
{
  // Counts are stored one place up so that the running sum turns them into start offsets: node
  // counts 2, 0, 3 give First = 0, 2, 2, 5.
  First.assign(static_cast<std::size_t>(nNodes) + 1, 0);
  for (const auto& b : bodies)
    for (const int32_t k : b->Connectivity())
      if (k >= 0 && k < nNodes) ++First[static_cast<std::size_t>(k) + 1];
  for (std::size_t i = 1; i < First.size(); ++i) First[i] += First[i - 1];
  Grup.assign(static_cast<std::size_t>(First.back()), 0);
  Elem.assign(Grup.size(), 0);
  // A write cursor per node; First itself must stay intact for the lookups.
  std::vector<int64_t> next(First.begin(), First.end() - 1);
  for (std::size_t g = 0; g < bodies.size(); ++g) {
    const cElemBase& b = *bodies[g];
    for (int32_t e = 0; e < b.ElemCount(); ++e)
      for (int32_t k = 0; k < b.NodesPerElem(); ++k) {
        const int32_t i = b.Connectivity()[static_cast<std::size_t>(e) * b.NodesPerElem() + k];
        // Must skip the same node numbers as the counting loop, or entries would spill into
        // another node's range.
        if (i < 0 || i >= nNodes) continue;
        const int64_t q = next[static_cast<std::size_t>(i)]++;
        Grup[static_cast<std::size_t>(q)] = static_cast<int32_t>(g);
        Elem[static_cast<std::size_t>(q)] = e;
      }
  }
}

bool cSideMatch::OnFaces(const cElemBase& b, int32_t e, const int32_t* c, int32_t n, int32_t nFaces) const
{
  const int32_t m = b.NodesPerElem(), nd = b.NatrDimns();
  const int32_t* conn = &b.Connectivity()[static_cast<std::size_t>(e) * m];
  std::vector<int32_t> local(static_cast<std::size_t>(n), -1);
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t k = 0; k < m; ++k)
      if (conn[k] == c[j]) local[static_cast<std::size_t>(j)] = k;
    if (local[static_cast<std::size_t>(j)] < 0) return false;  // not a node of this element
  }
  const std::vector<tFace> faces = RefrFaces(BodyGrupParm[b.Grup()].iGeom, nd);
  if (faces.empty()) return true;
  int32_t nOn = 0;
  for (const tFace& f : faces) {
    bool fAll = true;
    for (const int32_t k : local) {
      const double* xi = &b.NatrCoor()[static_cast<std::size_t>(k) * nd];
      double s = 0.0;
      for (int32_t i = 0; i < nd; ++i) s += f.a[i] * xi[i];
      fAll = fAll && std::fabs(s - f.b) < 1e-9;
    }
    nOn += fAll;
  }
  // On a Quad an edge (nFaces = 2 - 1) has both corners on one face, a diagonal on none. On a Hexa
  // an edge needs two common faces, so the diagonal of a face, with one, is refused.
  return nOn >= nFaces;
}

// Looking only at the elements of c[0] is enough, because an element that holds the whole side
// also holds its first node.
bool cSideMatch::OnElemSide(const int32_t* c, int32_t n, int32_t p) const
{
  if (n <= 0 || c[0] < 0 || static_cast<std::size_t>(c[0]) + 1 >= First.size()) return false;
  const std::size_t i = static_cast<std::size_t>(c[0]);
  for (int64_t q = First[i]; q < First[i + 1]; ++q) {
    const cElemBase& b = *Bodies[static_cast<std::size_t>(Grup[static_cast<std::size_t>(q)])];
    if (OnFaces(b, Elem[static_cast<std::size_t>(q)], c, n, b.NatrDimns() - p)) return true;
  }
  return false;
}

double SideSize(const cNodeSet& nodes, const int32_t* c, int32_t n, int32_t p, tShapFunc shap,
                const std::vector<double>& pnts, const std::vector<double>& wgts)
{
  const int32_t nd = nodes.nDimns();
  std::vector<double> N(static_cast<std::size_t>(n)), dN(static_cast<std::size_t>(p) * n);
  double size = 0.0;
  for (std::size_t g = 0; g < wgts.size(); ++g) {
    shap(&pnts[g * static_cast<std::size_t>(p)], N.data(), dN.data());
    // Row a is the derivative of position along xi_a. In a plane model the third component stays
    // zero, so the formulas below serve both dimensions.
    double t[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (int32_t a = 0; a < p; ++a)
      for (int32_t d = 0; d < nd; ++d)
        for (int32_t k = 0; k < n; ++k) t[a][d] += dN[static_cast<std::size_t>(a) * n + k] * nodes.Coor(d, c[k]);
    double m = 0.0;
    if (p == 1) {
      m = std::sqrt(t[0][0] * t[0][0] + t[0][1] * t[0][1] + t[0][2] * t[0][2]);
    } else {
      // The norm of the cross product of the two tangents is the area per unit of natural area.
      const double x = t[0][1] * t[1][2] - t[0][2] * t[1][1], y = t[0][2] * t[1][0] - t[0][0] * t[1][2],
                   z = t[0][0] * t[1][1] - t[0][1] * t[1][0];
      m = std::sqrt(x * x + y * y + z * z);
    }
    size += wgts[g] * m;
  }
  return size;
}

bool CheckSides(const cSideMatch& match, const cNodeSet& nodes, const tSideList& sides)
{
  bool fGood = true;
  const int32_t n = sides.nNodesPerSide;
  for (std::size_t s = 0; s < sides.Labels.size(); ++s) {
    const int32_t* c = sides.Conn + s * static_cast<std::size_t>(n);
    const char* fault = nullptr;
    // The size is computed only for a side that matched. Writing the test as !(size > 0) also
    // catches nan, which size <= 0 would let through.
    if (!match.OnElemSide(c, n, sides.p))
      fault = "is not an edge or face of a body element";
    else if (!(SideSize(nodes, c, n, sides.p, sides.Shap, *sides.Pnts, *sides.Wgts) > 0.0))
      fault = sides.p == 1 ? "has zero length" : "has zero area";
    if (!fault) continue;
    std::string list;
    for (int32_t k = 0; k < n; ++k) {
      if (k > 0) list += ' ';
      list += std::to_string(c[k] + 1);
    }
    std::cout << "ERROR: side [" << sides.Labels[s] << "] of " << sides.GrupName << " [" << sides.iGrup + 1
              << "] with nodes [" << list << "] " << fault << ".\n";
    fGood = false;
  }
  return fGood;
}
