#include "post/VtkWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <sstream>

#include "bars/BarrAlong.h"
#include "bars/EnvlVals.h"
#include "base/AnlsParm.h"
#include "base/CellField.h"
#include "base/OutFile.h"
#include "base/Progress.h"
#include "continuum/BodyGrup.h"
#include "continuum/ShapFunc.h"
#include "post/StrsInvr.h"
#include "post/VtkXml.h"

namespace {

enum : uint8_t {
  VtkLine = 3, VtkTria = 5, VtkQuad = 9, VtkTetr = 10, VtkHexa = 12, VtkTria6 = 22, VtkQuad8 = 23,
  VtkTetr10 = 24, VtkHexa20 = 25, VtkHexa27 = 29, VtkQuad9 = 28, VtkLagrTria = 69,
};

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A double array of the points or of the cells: per loading (fPerLoad) or
// one for all, nCmpns values per point or cell, NaN where there is none.
struct tField {
  std::string Name;
  std::vector<std::string> Cmpns;  // names of the components (more than one)
  int nCmpns = 1;
  bool fPerLoad = true;
  std::vector<std::vector<double>> Vals;  // [nLoads or 1][n * nCmpns]
};

// A deque: a reference to a field stays valid while more are added.
using tFields = std::deque<tField>;

tField& NewField(tFields& all, const std::string& name, const std::vector<std::string>& cmpns,
                 std::size_t n, int32_t nLoads, bool fPerLoad = true, int nCmpns = 0)
{
  tField f;
  f.Name = name;
  f.nCmpns = nCmpns > 0 ? nCmpns : std::max<int>(1, static_cast<int>(cmpns.size()));
  if (cmpns.size() > 1) f.Cmpns = cmpns;
  f.fPerLoad = fPerLoad;
  f.Vals.assign(fPerLoad ? nLoads : 1, std::vector<double>(n * f.nCmpns, NaN));
  all.push_back(std::move(f));
  return all.back();
}

// The whole grid: points, cells and every array.
struct tGrid {
  int32_t nLoads = 0;
  std::vector<double> Xyz;
  std::vector<int64_t> Conn, Offs;
  std::vector<uint8_t> Types;
  std::vector<int32_t> Node, Elem, Grup;
  tFields Point, Cell;
  std::size_t nPoints() const { return Node.size(); }
};

// The cells of the groups' fields: a group's field enters the grid's field
// of that name and components (made at its first use).
// Cell iFirstCell + k shows element ElemOf[k] of the group's nElems.
void AddCellField(tFields& all, const tCellField& f, std::size_t iFirstCell,
                  const std::vector<std::size_t>& ElemOf, std::size_t nElems, std::size_t nCells, int32_t nLoads)
{
  auto it = all.begin();
  const std::vector<std::string> cmpns = f.Cmpns.size() > 1 ? f.Cmpns : std::vector<std::string>{};
  while (it != all.end() && (it->Name != f.Name || it->Cmpns != cmpns)) ++it;
  tField& g = it != all.end() ? *it : NewField(all, f.Name, f.Cmpns, nCells, nLoads);
  const std::size_t nc = static_cast<std::size_t>(g.nCmpns);
  if (f.Vals.size() != nLoads * nElems * nc) return;
  for (int32_t l = 0; l < nLoads; ++l)
    for (std::size_t k = 0; k < ElemOf.size(); ++k)
      for (std::size_t c = 0; c < nc; ++c)
        g.Vals[l][(iFirstCell + k) * nc + c] = f.Vals[(l * nElems + ElemOf[k]) * nc + c];
}

// Von Mises and principal stresses of a field of listed stresses (per
// loading, nS components per item), into two new fields.
void AddInvariants(tFields& all, std::size_t iStrs, std::size_t n, int32_t nLoads)
{
  const int32_t iMedm = AnlsParm.iMedm;
  tField& vm = NewField(all, "Von Mises stress", {}, n, nLoads);
  tField& pr = NewField(all, "Principal stresses", {"S1", "S2", "S3"}, n, nLoads);
  const tField& s = all[iStrs];
  for (int32_t l = 0; l < nLoads; ++l)
    for (std::size_t i = 0; i < n; ++i) {
      const double* v = &s.Vals[l][i * s.nCmpns];
      if (std::isnan(v[0])) continue;
      double T[9], S[3];
      StrsTensor(iMedm, v, T);
      PrincStrs(T, S);
      vm.Vals[l][i] = VonMises(T);
      for (int c = 0; c < 3; ++c) pr.Vals[l][i * 3 + c] = S[c];
    }
}

// One bar of the grid: its group, list position, first point and what it
// handed over along it.
struct tGridBarr {
  const cBarrBase* pGrup;
  int32_t iElem;
  std::size_t iFirst;
  tBarrAlong A;
};

// The cells of one group: the first, the element each shows, the group's
// fields.
struct tGrupCells {
  std::size_t iFirst, nElems;
  std::vector<tCellField> Fields;
  std::vector<std::size_t> ElemOf;
};

// Internal forces along the bars, and each envelope's maximum and minimum
// there (EnvlVals.h).
void AddBarFields(tGrid& g, const tVtkModel& m, const std::vector<tGridBarr>& bars)
{
  const int32_t nL = g.nLoads, nF = IntrForcCount();
  const std::vector<std::string> cmpns = nF == 6   ? std::vector<std::string>{"N", "V2", "V3", "M1", "M2", "M3"}
                                         : nF == 3 ? std::vector<std::string>{"N", "V", "M"}
                                                   : std::vector<std::string>{"N"};
  tField& F = NewField(g.Point, "Internal forces", cmpns, g.nPoints(), nL);
  std::vector<tField*> E;
  for (std::size_t i = 0; i < m.Envls.size(); ++i)
    E.push_back(&NewField(g.Point, "Envelope " + std::to_string(i + 1), {"max", "min"}, g.nPoints(), nL, false));
  const std::size_t nc = static_cast<std::size_t>(F.nCmpns);
  std::vector<tIntrForc> forc(static_cast<std::size_t>(nL));
  for (const tGridBarr& b : bars) {
    for (int32_t l = 0; l < nL; ++l) forc[l] = b.pGrup->IntrForc(b.iElem, l);
    const std::vector<double>& xi = b.A.Xi;
    for (std::size_t k = 0; k < xi.size(); ++k) {
      const std::size_t p = b.iFirst + k;
      for (int32_t l = 0; l < nL; ++l)
        for (std::size_t c = 0; c < nc; ++c) F.Vals[l][p * nc + c] = forc[l].S[c](xi[k]);
      for (std::size_t i = 0; i < E.size(); ++i) {
        const int32_t iForc = EnvlForcIndx(*m.Envls[i]);
        if (iForc < 0) continue;
        const tEnvlStat v = EnvlAt(*m.Envls[i], iForc, forc, xi[k]);
        E[i]->Vals[0][p * 2] = v.Max;
        E[i]->Vals[0][p * 2 + 1] = v.Min;
      }
    }
  }
}

// Strains and stresses averaged at the nodes, with their invariants.
void AddNodalFields(tGrid& g, const tVtkModel& m)
{
  const int32_t nL = g.nLoads, nN = m.Nodes.nNodes();
  tNodeSums s;
  m.Bodies.front()->NodalSums(s);  // the component names only
  const std::size_t nE = s.StrnCmpns.size(), nS = s.StrsCmpns.size(), nC = nE + nS;
  if (nC == 0) return;
  s.Sums.assign(static_cast<std::size_t>(nL) * nN * nC, 0.0);
  s.Count.assign(static_cast<std::size_t>(nN), 0);
  for (const auto& b : m.Bodies) b->NodalSums(s);
  tField& E = NewField(g.Point, "Nodal strain", s.StrnCmpns, g.nPoints(), nL);
  tField& S = NewField(g.Point, "Nodal stress", s.StrsCmpns, g.nPoints(), nL);
  for (int32_t l = 0; l < nL; ++l)
    for (int32_t i = 0; i < nN; ++i) {
      const int32_t cnt = s.Count[i];
      if (cnt == 0) continue;
      const double* v = &s.Sums[(static_cast<std::size_t>(l) * nN + i) * nC];
      for (std::size_t c = 0; c < nE; ++c) E.Vals[l][i * nE + c] = v[c] / cnt;
      for (std::size_t c = 0; c < nS; ++c) S.Vals[l][i * nS + c] = v[nE + c] / cnt;
    }
  AddInvariants(g.Point, g.Point.size() - 1, g.nPoints(), nL);
}

// The bars: a chain of lines each, through the element's own stations
// (the envelopes' stations among them).
void AddBarCells(tGrid& g, const tVtkModel& m, std::vector<tGrupCells>& grups, std::vector<tGridBarr>& barrs)
{
  const cNodeSet& nodes = m.Nodes;
  const int32_t nD = nodes.nDimns();
  std::vector<double> extra;
  for (const auto& b : m.Bars) {
    tGrupCells gc{g.Types.size(), static_cast<std::size_t>(b->ElemCount()), {}, {}};
    for (int32_t e = 0; e < b->ElemCount(); ++e) {
      extra.clear();
      for (const tEnvlVals& v : m.EnvlVals)
        if (barrs.size() < v.Barrs.size() && v.Barrs[barrs.size()].iGrup == b->Grup() &&
            v.Barrs[barrs.size()].iElem == e)
          for (const tEnvlStat& st : v.Barrs[barrs.size()].Stats) extra.push_back(st.t);
      tGridBarr gb{b.get(), e, g.nPoints(), {}};
      b->AlongElem(e, extra, gb.A);
      const int32_t i = b->Connectivity()[2 * static_cast<std::size_t>(e)];
      const int32_t j = b->Connectivity()[2 * static_cast<std::size_t>(e) + 1];
      for (double xi : gb.A.Xi) {
        for (int32_t c = 0; c < 3; ++c)
          g.Xyz.push_back(c < nD ? nodes.Coor(c, i) + xi * (nodes.Coor(c, j) - nodes.Coor(c, i)) : 0.0);
        g.Node.push_back(0);
      }
      for (std::size_t k = 0; k + 1 < gb.A.Xi.size(); ++k) {
        g.Conn.push_back(static_cast<int64_t>(gb.iFirst + k));
        g.Conn.push_back(static_cast<int64_t>(gb.iFirst + k + 1));
        g.Offs.push_back(static_cast<int64_t>(g.Conn.size()));
        g.Types.push_back(VtkLine);
        g.Elem.push_back(b->ElemNumbers()[e]);
        g.Grup.push_back(b->Grup() + 1);
        gc.ElemOf.push_back(static_cast<std::size_t>(e));
      }
      barrs.push_back(std::move(gb));
    }
    b->CellFields(gc.Fields);
    grups.push_back(std::move(gc));
  }
}

// The body elements: their VTK cells on the nodes.
void AddBodyCells(tGrid& g, const tVtkModel& m, std::vector<tGrupCells>& grups)
{
  std::vector<int> order;
  for (const auto& b : m.Bodies) {
    const uint8_t type = static_cast<uint8_t>(VtkCellType(BodyGrupParm[b->Grup()].iGeom, b->NodesPerElem(), order));
    if (type == 0) continue;
    const std::size_t n = static_cast<std::size_t>(b->NodesPerElem());
    tGrupCells gc{g.Types.size(), static_cast<std::size_t>(b->ElemCount()), {}, {}};
    for (int32_t e = 0; e < b->ElemCount(); ++e) {
      gc.ElemOf.push_back(static_cast<std::size_t>(e));
      for (int k : order) g.Conn.push_back(b->Connectivity()[e * n + k]);
      g.Offs.push_back(static_cast<int64_t>(g.Conn.size()));
      g.Types.push_back(type);
      g.Elem.push_back(b->ElemNumbers()[e]);
      g.Grup.push_back(b->Grup() + 1);
    }
    b->CellFields(gc.Fields);
    grups.push_back(std::move(gc));
  }
}

// The nodal tables as vectors: DOFs j0 .. j0+n-1 of every node as x, y, z
// (a plane model's rotation as z) from tabl, or from the displacements
// when tabl is nullptr; then, for the displacements (fRotn: the
// rotations), the bars' values at their stations.
void AddNodalVectors(tGrid& g, const tVtkModel& m, const std::vector<tGridBarr>& barrs, const std::string& name,
                     int32_t j0, int32_t n, const double* tabl, bool fRotn)
{
  const cNodeSet& nodes = m.Nodes;
  const int32_t nN = nodes.nNodes(), nU = nodes.nUnknsPerNode(), nL = g.nLoads;
  tField& f = NewField(g.Point, name, {}, g.nPoints(), nL, true, 3);
  const int32_t c0 = n == 1 ? 2 : 0;
  for (int32_t l = 0; l < nL; ++l) {
    std::vector<double>& v = f.Vals[l];
    for (int32_t i = 0; i < nN; ++i)
      for (int32_t c = 0; c < 3; ++c) {
        const int32_t j = c - c0;
        v[3 * static_cast<std::size_t>(i) + c] = j < 0 || j >= n ? 0.0
                                                 : tabl ? tabl[(static_cast<std::size_t>(l) * nU + j0 + j) * nN + i]
                                                        : nodes.Disp(l, j0 + j, i);
      }
    if (tabl) continue;
    for (const tGridBarr& b : barrs) {
      const std::vector<double>& src = fRotn ? b.A.Rotn : b.A.Disp;
      const std::size_t nSt = b.A.Xi.size();
      if (src.size() != static_cast<std::size_t>(nL) * nSt * 3) continue;
      for (std::size_t k = 0; k < nSt; ++k)
        for (int c = 0; c < 3; ++c) v[(b.iFirst + k) * 3 + c] = src[(l * nSt + k) * 3 + c];
    }
  }
}

tGrid BuildGrid(const tVtkModel& m)
{
  const cNodeSet& nodes = m.Nodes;
  const int32_t nN = nodes.nNodes(), nD = nodes.nDimns(), nU = nodes.nUnknsPerNode(), nL = nodes.nLoads();
  tGrid g;
  g.nLoads = nL;
  for (int32_t i = 0; i < nN; ++i) {
    for (int32_t c = 0; c < 3; ++c) g.Xyz.push_back(c < nD ? nodes.Coor(c, i) : 0.0);
    g.Node.push_back(i + 1);
  }
  std::vector<tGrupCells> grups;
  std::vector<tGridBarr> barrs;
  AddBarCells(g, m, grups, barrs);
  AddBodyCells(g, m, grups);

  // Point data: the nodal tables at the nodes, the bars' values at their
  // stations, the bodies' values at their nodes.
  AddNodalVectors(g, m, barrs, "Displacement", 0, nD, nullptr, false);
  if (nU > nD) AddNodalVectors(g, m, barrs, "Rotation", nD, nU - nD, nullptr, true);
  if (const double* reac = nodes.HasReac() ? nodes.Reac() : nullptr) {
    AddNodalVectors(g, m, barrs, "Reaction", 0, nD, reac, false);
    if (nU > nD) AddNodalVectors(g, m, barrs, "Reaction moment", nD, nU - nD, reac, false);
  }
  if (!barrs.empty()) AddBarFields(g, m, barrs);
  if (!m.Bodies.empty()) AddNodalFields(g, m);

  // Cell data: the groups' fields, and the invariants of the body stresses.
  const std::size_t nCells = g.Types.size();
  for (const tGrupCells& gc : grups)
    for (const tCellField& f : gc.Fields) AddCellField(g.Cell, f, gc.iFirst, gc.ElemOf, gc.nElems, nCells, nL);
  for (std::size_t k = 0; k < g.Cell.size(); ++k)
    if (g.Cell[k].Name == "Stress") {
      AddInvariants(g.Cell, k, nCells, nL);
      break;
    }
  return g;
}

// The arrays of one kind: iLoad < 0 every loading, named "..., loading l";
// else that loading's under the plain names. Arrays for all loadings once.
void WriteFields(std::ostream& os, const tFields& fields, int32_t nLoads, int32_t iLoad)
{
  for (const tField& f : fields)
    if (!f.fPerLoad) VtkDataArray(os, f.Name, f.nCmpns, f.Vals[0], f.Cmpns);
  for (int32_t l = 0; l < nLoads; ++l) {
    if (iLoad >= 0 && l != iLoad) continue;
    for (const tField& f : fields)
      if (f.fPerLoad)
        VtkDataArray(os, iLoad >= 0 ? f.Name : f.Name + ", loading " + std::to_string(l + 1), f.nCmpns, f.Vals[l],
                     f.Cmpns);
  }
}

void WriteGrid(std::ostream& os, const tGrid& g, int32_t iLoad)
{
  os << "<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\""
     << (std::endian::native == std::endian::little ? "LittleEndian" : "BigEndian")
     << "\" header_type=\"UInt64\">\n  <UnstructuredGrid>\n    <Piece NumberOfPoints=\"" << g.nPoints()
     << "\" NumberOfCells=\"" << g.Types.size() << "\">\n";
  os << "      <PointData>\n";
  VtkDataArray(os, "Node", 1, g.Node);
  WriteFields(os, g.Point, g.nLoads, iLoad);
  os << "      </PointData>\n      <CellData>\n";
  VtkDataArray(os, "Element", 1, g.Elem);
  VtkDataArray(os, "Group", 1, g.Grup);
  WriteFields(os, g.Cell, g.nLoads, iLoad);
  os << "      </CellData>\n      <Points>\n";
  VtkDataArray(os, "", 3, g.Xyz);
  os << "      </Points>\n      <Cells>\n";
  VtkDataArray(os, "connectivity", 1, g.Conn);
  VtkDataArray(os, "offsets", 1, g.Offs);
  VtkDataArray(os, "types", 1, g.Types);
  os << "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
}

template <class tWrite>
void WriteFile(const std::string& name, const tWrite& write)
{
  std::ofstream os;
  OpenOutFile(os, name, "Error: Could not create vtu file.", std::ios::out | std::ios::binary);
  write(os);
  CloseOutFile(os, name);
}

}  // namespace

int VtkCellType(int iGeom, int nNodes, std::vector<int>& order)
{
  order.resize(nNodes);
  for (int k = 0; k < nNodes; ++k) order[k] = k;
  switch (iGeom * 100 + nNodes) {
    case iGeomTria * 100 + 3: return VtkTria;
    case iGeomTria * 100 + 6: return VtkTria6;
    case iGeomTria * 100 + 10: return VtkLagrTria;  // corners, sides from corner to corner, centre: as here
    case iGeomQuad * 100 + 4: return VtkQuad;
    case iGeomQuad * 100 + 5: order.resize(4); return VtkQuad;  // the centre node has no place
    case iGeomQuad * 100 + 8: return VtkQuad8;
    case iGeomQuad * 100 + 9: return VtkQuad9;
    case iGeomTetr * 100 + 4: return VtkTetr;
    case iGeomTetr * 100 + 10: return VtkTetr10;
    case iGeomHexa * 100 + 8: return VtkHexa;
    case iGeomHexa * 100 + 20:
    case iGeomHexa * 100 + 27: {
      // VTK: the edges of the face zeta = -1, of the face zeta = 1, then the
      // edges along zeta; here the edges along zeta come second. The face
      // centres: VTK x-, x+, y-, y+, z-, z+; here z-, y-, x+, y+, x-, z+.
      static constexpr int Edges[12] = {8, 9, 10, 11, 16, 17, 18, 19, 12, 13, 14, 15};
      static constexpr int Faces[7] = {24, 22, 21, 23, 20, 25, 26};
      for (int k = 0; k < 12; ++k) order[8 + k] = Edges[k];
      if (nNodes == 27)
        for (int k = 0; k < 7; ++k) order[20 + k] = Faces[k];
      return nNodes == 20 ? VtkHexa20 : VtkHexa27;
    }
    default: order.clear(); return 0;
  }
}

void WriteVtu(std::ostream& os, const tVtkModel& m) { WriteGrid(os, BuildGrid(m), -1); }

void WriteVtkFiles(const std::string& base, const tVtkModel& m)
{
  cProgress& prog = cProgress::Term();
  prog.Begin("writing " + base + ".vtu and .pvd", false);
  const tGrid g = BuildGrid(m);
  WriteFile(base + ".vtu", [&](std::ostream& os) { WriteGrid(os, g, -1); });
  // The steps name their files without the directory: beside the .pvd.
  const std::string local = base.substr(base.find_last_of('/') + 1);
  std::ostringstream pvd;
  pvd << "<?xml version=\"1.0\"?>\n<VTKFile type=\"Collection\" version=\"0.1\" byte_order=\""
      << (std::endian::native == std::endian::little ? "LittleEndian" : "BigEndian") << "\">\n  <Collection>\n";
  for (int32_t l = 0; l < g.nLoads; ++l) {
    const std::string step = "-load" + std::to_string(l + 1) + ".vtu";
    WriteFile(base + step, [&](std::ostream& os) { WriteGrid(os, g, l); });
    pvd << "    <DataSet timestep=\"" << l + 1 << "\" group=\"\" part=\"0\" file=\"" << VtkXmlText(local + step)
        << "\"/>\n";
  }
  pvd << "  </Collection>\n</VTKFile>\n";
  WriteFile(base + ".pvd", [&](std::ostream& os) { os << pvd.str(); });
  prog.End();
}
