#include "nodes/Mechanism.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "base/AnlsParm.h"
#include "nodes/NodeSet.h"

namespace {

constexpr double Tol = 1e-9;  // relative size below which a direction counts as absent

const char* const AxisName = "xyz";

// What the model knows about one node and its neighbours.
struct tMech {
  const cNodeSet& Nodes;
  const tNodeReach& Reach;
  int32_t iMedm;
  int32_t nDims;
  std::vector<int64_t> AtFirst;  // per node: first of its element indices in At
  std::vector<int32_t> At;       // element indices of every node, node by node
  std::vector<uint32_t> Grnd;    // per node: DOFs tied to the ground by elements or nodal springs

  tMech(const cNodeSet& nodes, const tNodeReach& reach, int32_t medm)
      : Nodes(nodes), Reach(reach), iMedm(medm), nDims(nodes.nDimns())
  {
    const int32_t nN = nodes.nNodes();
    AtFirst.assign(static_cast<std::size_t>(nN) + 1, 0);
    Grnd.assign(nN, 0);
    for (std::size_t k = 0; k < reach.Node.size(); ++k) {
      const int32_t i = reach.Node[k];
      if (i < 0 || i >= nN) continue;
      ++AtFirst[i + 1];
      Grnd[i] |= reach.Grnd[k];
    }
    for (int32_t i = 0; i < nN; ++i) AtFirst[i + 1] += AtFirst[i];
    At.assign(static_cast<std::size_t>(AtFirst[nN]), 0);
    std::vector<int64_t> pos(AtFirst.begin(), AtFirst.end() - 1);
    for (int32_t e = 0; e < reach.ElemCount(); ++e)
      for (int64_t k = reach.First[e]; k < reach.First[e + 1]; ++k) {
        const int32_t i = reach.Node[k];
        if (i >= 0 && i < nN) At[pos[i]++] = e;
      }
    for (const tNodeDofValue& s : nodes.SprnList())
      if (s.iNode >= 0 && s.iNode < nN && s.iDof < 32) Grnd[s.iNode] |= 1u << s.iDof;
  }

  // DOF j of node i is restrained, prescribed or on a spring or foundation.
  bool Supported(int32_t i, int32_t j) const
  {
    const int32_t id = Nodes.ID(j, i);
    return id == iDofRstr || id == iDofBced || (Grnd[i] >> j & 1u);
  }
  // Element indices at node i.
  std::vector<int32_t> ElemsAt(int32_t i) const { return {At.begin() + AtFirst[i], At.begin() + AtFirst[i + 1]}; }
  // What element e holds at node i.
  uint32_t HoldAt(int32_t e, int32_t i) const
  {
    uint32_t h = 0;
    for (int64_t k = Reach.First[e]; k < Reach.First[e + 1]; ++k)
      if (Reach.Node[k] == i) h |= Reach.Hold[k];
    return h;
  }
};

std::string Num(double v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", std::fabs(v) < 5e-4 ? 0.0 : v);
  return buf;
}

// A direction: the axis name when it is one, else its components.
std::string DirText(const double* v, int32_t nDims)
{
  for (int32_t c = 0; c < nDims; ++c)
    if (std::fabs(std::fabs(v[c]) - 1.0) < 1e-6) return std::string(1, AxisName[c]);
  std::string s = "(";
  for (int32_t c = 0; c < nDims; ++c) s += (c ? ", " : "") + Num(v[c]);
  return s + ")";
}

// "a", "a and b", "a, b and c" (at most six, then "...").
std::string Enumerate(const std::vector<std::string>& items)
{
  std::string s;
  const std::size_t n = std::min<std::size_t>(items.size(), 6);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) s += k + 1 == n && n == items.size() ? " and " : ", ";
    s += items[k];
  }
  if (n < items.size()) s += ", ...";
  return s;
}

// "bars 3 and 4 of group 1" or "bars 3 (group 1) and 9 (group 2)".
std::string BarList(const tNodeReach& r, const std::vector<int32_t>& elems)
{
  std::set<int32_t> grups;
  for (int32_t e : elems) grups.insert(r.Grup[e]);
  std::vector<std::string> items;
  for (int32_t e : elems)
    items.push_back(std::to_string(r.Elem[e]) + (grups.size() > 1 ? " (group " + std::to_string(r.Grup[e]) + ")" : ""));
  std::string s = (elems.size() == 1 ? "bar " : "bars ") + Enumerate(items);
  if (grups.size() == 1) s += " of group " + std::to_string(*grups.begin());
  return s;
}

// Orthonormal basis of the directions in `dirs` (nDims components each).
std::vector<std::array<double, 3>> Basis(const std::vector<std::array<double, 3>>& dirs, int32_t nDims)
{
  std::vector<std::array<double, 3>> b;
  for (std::array<double, 3> v : dirs) {
    const double len0 = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len0 == 0.0) continue;
    for (const auto& u : b) {
      const double d = v[0] * u[0] + v[1] * u[1] + v[2] * u[2];
      for (int32_t c = 0; c < 3; ++c) v[c] -= d * u[c];
    }
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len <= Tol * len0) continue;
    for (int32_t c = 0; c < 3; ++c) v[c] /= len;
    b.push_back(v);
    if (static_cast<int32_t>(b.size()) == nDims) break;
  }
  return b;
}

// A unit direction orthogonal to every direction of the basis (fewer than
// nDims of them): the axis that stands most nearly across, made orthogonal.
std::array<double, 3> Across(const std::vector<std::array<double, 3>>& b, int32_t nDims)
{
  std::vector<std::array<double, 3>> dirs = b;
  std::array<double, 3> best{};
  double lenBest = -1.0;
  for (int32_t c = 0; c < nDims; ++c) {
    std::array<double, 3> v{};
    v[c] = 1.0;
    for (const auto& u : b) {
      const double d = v[0] * u[0] + v[1] * u[1] + v[2] * u[2];
      for (int32_t k = 0; k < 3; ++k) v[k] -= d * u[k];
    }
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > lenBest + 1e-12) {
      lenBest = len;
      for (int32_t k = 0; k < 3; ++k) best[k] = v[k] / len;
    }
  }
  return best;
}

// Rotation of node i at DOF j that no element holds.
std::string ReleasedRotation(const tMech& m, int32_t i, int32_t j, const std::string& dof)
{
  const std::vector<int32_t> elems = m.ElemsAt(i);
  if (elems.empty() || m.Supported(i, j)) return "";
  bool fTrus = false, fFram = false;
  for (int32_t e : elems) {
    if (m.HoldAt(e, i) >> j & 1u) return "";
    if (m.Reach.Kind[e] == tNodeReach::Trus) fTrus = true;
    else if (m.Reach.Kind[e] == tNodeReach::Fram) fFram = true;
    else return "";
  }
  const std::string by = fFram && fTrus ? "truss bars and bars released at it"
                         : fFram       ? "bars released at it"
                                       : "truss bars, which do not hold rotations";
  return "node " + std::to_string(i + 1) + " is reached only by " + by + " (" + BarList(m.Reach, elems) +
         "), so nothing holds its " + dof + ".";
}

// A node held only by truss bars and supports that lie on one line (or in
// one plane in space).
std::string TrussAcross(const tMech& m, int32_t i)
{
  const std::vector<int32_t> elems = m.ElemsAt(i);
  if (elems.empty()) return "";
  std::vector<std::array<double, 3>> dirs;
  for (int32_t e : elems) {
    if (m.Reach.Kind[e] != tNodeReach::Trus) return "";
    dirs.push_back({m.Reach.Axis[3 * e], m.Reach.Axis[3 * e + 1], m.Reach.Axis[3 * e + 2]});
  }
  for (int32_t c = 0; c < m.nDims; ++c)
    if (m.Supported(i, c) || m.Nodes.ID(c, i) == iDofSlav) {
      std::array<double, 3> v{};
      v[c] = 1.0;
      dirs.push_back(v);
    }
  const auto b = Basis(dirs, m.nDims);
  if (static_cast<int32_t>(b.size()) == m.nDims) return "";
  const std::array<double, 3> n = Across(b, m.nDims);
  std::string where = b.size() <= 1 ? "all lie on one line" : "all lie in one plane";
  if (b.size() == 1) where += " (along " + DirText(b[0].data(), m.nDims) + ")";
  return "node " + std::to_string(i + 1) + " is reached only by truss bars (" + BarList(m.Reach, elems) +
         ") that, with its supports, " + where + ", so nothing holds it in direction " + DirText(n.data(), m.nDims) +
         ".";
}

// The part of the model connected to node i0 without support in a
// direction, or supported at a single node.
std::string PartSupport(const tMech& m, int32_t i0)
{
  const int32_t nN = m.Nodes.nNodes(), nU = m.Nodes.nUnknsPerNode();
  std::vector<uint8_t> seen(nN, 0);
  std::vector<int32_t> part{i0};
  seen[i0] = 1;
  // Constraint equations tie each slave to its masters, both ways.
  std::vector<std::vector<int32_t>> tied(nN);
  if (const cConstrEqs* ce = m.Nodes.pConstrEqs())
    for (int32_t c = 0; c < ce->nConstrEqs(); ++c) {
      const int32_t s = ce->iSlavNode(c);
      for (int32_t t = 0; t < ce->nBetas(c); ++t) {
        const int32_t mn = ce->iMastNode(c)[t];
        if (s < 0 || s >= nN || mn < 0 || mn >= nN) continue;
        tied[s].push_back(mn);
        tied[mn].push_back(s);
      }
    }
  std::set<std::pair<int, int32_t>> grups;  // (0 bar, 1 body or spring group; number)
  for (std::size_t q = 0; q < part.size(); ++q) {
    const int32_t i = part[q];
    std::vector<int32_t> next = tied[i];
    for (int32_t e : m.ElemsAt(i)) {
      const uint8_t kind = m.Reach.Kind[e];
      grups.insert({kind == tNodeReach::Trus || kind == tNodeReach::Fram ? 0 : kind == tNodeReach::Body ? 1 : 2,
                    m.Reach.Grup[e]});
      for (int64_t k = m.Reach.First[e]; k < m.Reach.First[e + 1]; ++k) next.push_back(m.Reach.Node[k]);
    }
    for (int32_t j : next)
      if (j >= 0 && j < nN && !seen[j]) {
        seen[j] = 1;
        part.push_back(j);
      }
  }
  std::vector<std::string> free;
  std::set<int32_t> suppNodes;
  bool fRotnHeld = false;
  for (int32_t c = 0; c < m.nDims; ++c) {
    bool fHeld = false;
    for (int32_t i : part)
      if (m.Supported(i, c) || m.Nodes.ID(c, i) == iDofSlav) {
        fHeld = true;
        suppNodes.insert(i);
      }
    if (!fHeld) free.push_back(std::string(1, m.iMedm == iMedmAxisSymm ? "rz"[c] : AxisName[c]));
  }
  for (int32_t i : part)
    for (int32_t j = m.nDims; j < nU; ++j)
      if (m.Supported(i, j) || m.Nodes.ID(j, i) == iDofSlav) fRotnHeld = true;

  std::vector<std::string> names;
  for (const auto& [kind, g] : grups)
    names.push_back((kind == 0 ? "bar group " : kind == 1 ? "body group " : "spring group ") + std::to_string(g));
  const std::string what = "the part of the model that holds node " + std::to_string(i0 + 1) + " (" +
                           (names.empty() ? std::string("no element") : Enumerate(names)) + ", " +
                           std::to_string(part.size()) + (part.size() == 1 ? " node)" : " nodes)");
  if (!free.empty()) {
    const std::string dirs = Enumerate(free);
    return what + " has no support in direction" + (free.size() > 1 ? "s " : " ") + dirs +
           ", so it can move as a whole along " + dirs + ".";
  }
  // An axisymmetric body cannot turn; a part held at one node otherwise can.
  if (suppNodes.size() == 1 && !fRotnHeld && m.iMedm != iMedmAxisSymm)
    return what + " is supported at node " + std::to_string(*suppNodes.begin() + 1) +
           " only, so it can turn about that node.";
  return "";
}

}  // namespace

std::string DofInWords(int32_t iMedm, int32_t nDimns, int32_t j)
{
  if (iMedm == iMedmAxisSymm) return j == 0 ? "displacement in r" : "displacement in z";
  if (j < nDimns) return std::string("displacement in ") + AxisName[j];
  if (nDimns == 2) return "rotation about z";
  return std::string("rotation about ") + AxisName[(j - nDimns) % 3];
}

void ExplainPivot(const cNodeSet& nodes, const tNodeReach& reach, int32_t iMedm, int32_t iEqun, std::ostream& os,
                  const char* lead)
{
  int32_t iNode = -1, iDof = -1;
  for (int32_t j = 0; j < nodes.nUnknsPerNode() && iNode < 0; ++j)
    for (int32_t i = 0; i < nodes.nNodes(); ++i)
      if (nodes.EQ(j, i) == iEqun + 1) {
        iNode = i, iDof = j;
        break;
      }
  if (iNode < 0) return;
  const tMech m(nodes, reach, iMedm);
  const std::string dof = DofInWords(iMedm, m.nDims, iDof);
  os << lead << " node " << iNode + 1 << ", DOF " << iDof + 1 << " (" << dof << ").\n";

  std::string cause;
  if (iDof >= m.nDims) cause = ReleasedRotation(m, iNode, iDof, dof);
  if (cause.empty() && iDof < m.nDims) cause = TrussAcross(m, iNode);
  if (cause.empty()) cause = PartSupport(m, iNode);
  if (cause.empty())
    cause = "not found; look for a part of the model that can move without straining an element (missing "
            "supports, released or hinged bars, bars on one line).";
  os << "Likely cause: " << cause << std::endl;
}
