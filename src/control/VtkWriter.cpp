/*
 * Turns nodes, bars and body elements into one VTK XML document. Cells are gathered first, group
 * by group, so a group's position in the cell list is fixed by the groups before it. The groups'
 * own fields are then spread over arrays that span the whole cell list, which needs the final cell
 * count. Only after that is the text written, in the order point data, cell data, points, cells,
 * and each array goes out through the same base64 routine.
 */
#include "control/VtkWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>

#include "base/CellField.h"
#include "base/ErrorExit.h"
#include "base/OutFile.h"
#include "base/OutFile.h"
#include "base/Progress.h"
#include "continuum/BodyGrup.h"
#include "continuum/ShapFunc.h"

namespace {

// The values are VTK's own cell type numbers and go into the file as they stand, so they must not
// be renumbered.
enum : uint8_t {
  VtkLine = 3, VtkTria = 5, VtkQuad = 9, VtkTetr = 10, VtkHexa = 12, VtkTria6 = 22, VtkQuad8 = 23,
  VtkTetr10 = 24, VtkHexa20 = 25, VtkHexa27 = 29, VtkQuad9 = 28, VtkLagrTria = 69,
};

const char* const B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four characters of six bits. A last group of
// one or two bytes is filled with zero bits and marked with = signs: the single byte 1 gives v =
// 65536, hence the indices 0 and 16 and the text "AQ==".
void Base64(std::ostream& os, const std::vector<unsigned char>& b)
{
  std::string s;
  s.reserve((b.size() + 2) / 3 * 4);
  for (std::size_t k = 0; k < b.size(); k += 3) {
    const uint32_t v = uint32_t(b[k]) << 16 | (k + 1 < b.size() ? uint32_t(b[k + 1]) << 8 : 0u) |
                       (k + 2 < b.size() ? uint32_t(b[k + 2]) : 0u);
    s += B64[v >> 18 & 63];
    s += B64[v >> 12 & 63];
    s += k + 1 < b.size() ? B64[v >> 6 & 63] : '=';
    s += k + 2 < b.size() ? B64[v & 63] : '=';
  }
  os << s;
}

// Escapes the characters that would end an attribute value or open a tag, since names are written
// between double quotes.
std::string Xml(const std::string& s)
{
  std::string t;
  for (char c : s) {
    if (c == '&') t += "&amp;";
    else if (c == '<') t += "&lt;";
    else if (c == '>') t += "&gt;";
    else if (c == '"') t += "&quot;";
    else t += c;
  }
  return t;
}

// The general template has no body, so an array of an element type without a specialization below
// does not link.
template <class T> const char* VtkType();
template <> const char* VtkType<double>() { return "Float64"; }
template <> const char* VtkType<int64_t>() { return "Int64"; }
template <> const char* VtkType<int32_t>() { return "Int32"; }
template <> const char* VtkType<uint8_t>() { return "UInt8"; }

// One DataArray: the byte count (UInt64) and the values in the machine's
// byte order, base64-encoded as one stream.
template <class T>
void DataArray(std::ostream& os, const std::string& name, int nCmpns, const std::vector<T>& vals,
               const std::vector<std::string>& cmpns = {})
{
  os << "        <DataArray type=\"" << VtkType<T>() << "\"";
  if (!name.empty()) os << " Name=\"" << Xml(name) << "\"";
  if (nCmpns > 1) os << " NumberOfComponents=\"" << nCmpns << "\"";
  for (std::size_t c = 0; c < cmpns.size(); ++c) os << " ComponentName" << c << "=\"" << Xml(cmpns[c]) << "\"";
  os << " format=\"binary\">\n          ";
  std::vector<unsigned char> buf(sizeof(uint64_t) + vals.size() * sizeof(T));
  // The count covers the values only, not its own eight bytes: two Int32 values give 8 in a buffer
  // of 16 bytes, which becomes 24 characters.
  const uint64_t nBytes = vals.size() * sizeof(T);
  std::memcpy(buf.data(), &nBytes, sizeof nBytes);
  // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (!vals.empty()) std::memcpy(buf.data() + sizeof nBytes, vals.data(), nBytes);
  Base64(os, buf);
  os << "\n        </DataArray>\n";
}

// A field of all cells: its components and, per loading, one value per
// cell and component (NaN where the cell's group has none).
struct tAllCells {
  std::string Name;
  std::vector<std::string> Cmpns;
  std::vector<std::vector<double>> Vals;  // [nLoads][nCells * nCmpns]
};

// Merges one group's field into the arrays over all cells. Fields belong together only if both the
// name and the component list agree; the first group that brings a new pair creates the array,
// filled with NaN. nCells must therefore be the final number of cells, and cells of groups without
// the field simply keep their NaN.
void AddField(std::vector<tAllCells>& all, const tCellField& f, std::size_t iFirstCell, std::size_t nElems,
              std::size_t nCells, int32_t nLoads)
{
  auto it = all.begin();
  while (it != all.end() && (it->Name != f.Name || it->Cmpns != f.Cmpns)) ++it;
  const std::size_t nc = f.Cmpns.size();
  if (it == all.end()) {
    all.push_back({f.Name, f.Cmpns, {}});
    // push_back may move the elements, so the iterator is taken anew.
    it = all.end() - 1;
    it->Vals.assign(nLoads, std::vector<double>(nCells * nc, std::numeric_limits<double>::quiet_NaN()));
  }
  // A group whose value count does not match loadings x elements x components is not copied, and
  // its cells stay NaN.
  if (f.Vals.size() != nLoads * nElems * nc) return;
  // The group's values run by loading, element and component. With iFirstCell = 10 and three
  // components, component 1 of element 2 lands at (10 + 2) * 3 + 1 = 37.
  for (int32_t l = 0; l < nLoads; ++l)
    for (std::size_t e = 0; e < nElems; ++e)
      for (std::size_t c = 0; c < nc; ++c)
        it->Vals[l][(iFirstCell + e) * nc + c] = f.Vals[(l * nElems + e) * nc + c];
}

}  // namespace

int VtkCellType(int iGeom, int nNodes, std::vector<int>& order)
{
  // Starts from the identity, so only the cases whose numbering differs have to touch the order.
  order.resize(nNodes);
  for (int k = 0; k < nNodes; ++k) order[k] = k;
  // Geometry and node count form one key, which stays unique as long as an element has fewer than
  // 100 nodes.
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
      // Position 12 of the VTK cell, the first edge of the upper face, thus takes node 16 here.
      // The eight corners keep their places.
      for (int k = 0; k < 12; ++k) order[8 + k] = Edges[k];
      if (nNodes == 27)
        for (int k = 0; k < 7; ++k) order[20 + k] = Faces[k];
      return nNodes == 20 ? VtkHexa20 : VtkHexa27;
    }
    default: order.clear(); return 0;
  }
}

void WriteVtu(std::ostream& os, const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& bars,
              const std::vector<std::unique_ptr<cElemBase>>& bodies)
{
  const int32_t nN = nodes.nNodes(), nD = nodes.nDimns(), nU = nodes.nUnknsPerNode(), nL = nodes.nLoads();
  const std::size_t nNodes = static_cast<std::size_t>(nN);

  // Cells: connectivity, offsets, types, element and group numbers; the
  // groups' fields.
  std::vector<int64_t> conn, offs;
  std::vector<uint8_t> types;
  std::vector<int32_t> elem, grup;
  struct tGrupCells {
    std::size_t iFirst, nElems;
    std::vector<tCellField> Fields;
  };
  std::vector<tGrupCells> grups;
  // The cells of one group: its elements' nodes in VTK's order, all of one
  // type; then its fields.
  auto addGrup = [&](auto& grp, uint8_t type, const std::vector<int>& order) {
    // The stride comes from the connectivity and not from the order, because a 5-node
    // quadrilateral has five entries per element but only four are drawn. The max keeps an empty
    // group from dividing by zero.
    const std::size_t n = static_cast<std::size_t>(grp.Connectivity().size() / std::max(1, grp.ElemCount()));
    // The number of cells so far is the group's first cell, so this must be taken before its
    // elements are added.
    tGrupCells g{types.size(), static_cast<std::size_t>(grp.ElemCount()), {}};
    for (int32_t e = 0; e < grp.ElemCount(); ++e) {
      for (int k : order) conn.push_back(grp.Connectivity()[e * n + k]);
      // An offset is the end of its cell in the connectivity, not its start: two bars give 2 and
      // 4.
      offs.push_back(static_cast<int64_t>(conn.size()));
      types.push_back(type);
      elem.push_back(grp.ElemNumbers()[e]);
      grup.push_back(grp.Grup() + 1);
    }
    grp.CellFields(g.Fields);
    grups.push_back(std::move(g));
  };
  for (const auto& b : bars) addGrup(*b, VtkLine, {0, 1});
  std::vector<int> order;
  for (const auto& b : bodies) {
    // The call also refills the order for this group. A group of type 0 is left out altogether,
    // with neither cells nor fields.
    const uint8_t type = static_cast<uint8_t>(VtkCellType(BodyGrupParm[b->Grup()].iGeom, b->NodesPerElem(), order));
    if (type != 0) addGrup(*b, type, order);
  }
  std::vector<tAllCells> fields;
  // This waits until all groups are in, since types.size() sizes the new arrays.
  for (const tGrupCells& g : grups)
    for (const tCellField& f : g.Fields) AddField(fields, f, g.iFirst, g.nElems, types.size(), nL);

  // The byte order and the UInt64 header type tell the reader how to decode the raw memory that
  // DataArray copies, so they must change together with it.
  os << "<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\""
     << (std::endian::native == std::endian::little ? "LittleEndian" : "BigEndian")
     << "\" header_type=\"UInt64\">\n  <UnstructuredGrid>\n    <Piece NumberOfPoints=\"" << nN
     << "\" NumberOfCells=\"" << types.size() << "\">\n";

  // Point data: node numbers, then per loading the displacements, rotations
  // and reactions as three-component vectors.
  os << "      <PointData>\n";
  std::vector<int32_t> numb(nNodes);
  for (int32_t i = 0; i < nN; ++i) numb[i] = i + 1;
  DataArray(os, "Node", 1, numb);
  // A null table means there are no reactions, and their arrays are then left out.
  const double* reac = nodes.HasReac() ? nodes.Reac() : nullptr;
  std::vector<double> v(3 * nNodes);
  // DOFs j0 .. j0+n-1 of every node as x, y, z (2D rotations as z).
  auto vectors = [&](const std::string& name, int32_t l, int32_t j0, int32_t n, const double* tabl) {
    // The buffer is shared by all calls. Without the reset, the z rotation of a plane frame would
    // show up as z displacement in the next loading.
    std::fill(v.begin(), v.end(), 0.0);
    // A single value is a rotation about z and goes to the third component; two or three values
    // start at x. Both sources are addressed by loading, DOF and node, with the node running
    // fastest in the table.
    const int32_t c0 = n == 1 ? 2 : 0;
    for (int32_t i = 0; i < nN; ++i)
      for (int32_t j = 0; j < n; ++j)
        v[3 * static_cast<std::size_t>(i) + c0 + j] =
            tabl ? tabl[(static_cast<std::size_t>(l) * nU + j0 + j) * nNodes + i] : nodes.Disp(l, j0 + j, i);
    DataArray(os, name + ", loading " + std::to_string(l + 1), 3, v);
  };
  for (int32_t l = 0; l < nL; ++l) {
    vectors("Displacement", l, 0, nD, nullptr);
    // DOFs beyond the coordinates are rotations: a plane frame with three DOFs in two dimensions
    // has one, about z.
    if (nU > nD) vectors("Rotation", l, nD, nU - nD, nullptr);
    if (reac) {
      vectors("Reaction", l, 0, nD, reac);
      if (nU > nD) vectors("Reaction moment", l, nD, nU - nD, reac);
    }
  }
  os << "      </PointData>\n      <CellData>\n";
  DataArray(os, "Element", 1, elem);
  DataArray(os, "Group", 1, grup);
  // Each loading becomes an array of its own, with the loading number in its name. Component names
  // are given only where there is more than one.
  for (const tAllCells& f : fields)
    for (int32_t l = 0; l < nL; ++l)
      DataArray(os, f.Name + ", loading " + std::to_string(l + 1), static_cast<int>(f.Cmpns.size()), f.Vals[l],
                f.Cmpns.size() > 1 ? f.Cmpns : std::vector<std::string>{});
  os << "      </CellData>\n      <Points>\n";
  // VTK points have three coordinates; in plane models z keeps the zero set here.
  std::vector<double> xyz(3 * nNodes, 0.0);
  for (int32_t i = 0; i < nN; ++i)
    for (int32_t c = 0; c < nD; ++c) xyz[3 * static_cast<std::size_t>(i) + c] = nodes.Coor(c, i);
  DataArray(os, "", 3, xyz);
  os << "      </Points>\n      <Cells>\n";
  // VTK finds these three arrays by their names, so the names are fixed.
  DataArray(os, "connectivity", 1, conn);
  DataArray(os, "offsets", 1, offs);
  DataArray(os, "types", 1, types);
  os << "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n</VTKFile>\n";
}

void WriteVtuFile(const std::string& name, const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& bars,
                  const std::vector<std::unique_ptr<cElemBase>>& bodies)
{
  cProgress& prog = cProgress::Term();
  prog.Begin("writing " + name, false);
  std::ofstream os;
  // Binary mode keeps the line ends as written on every platform.
  OpenOutFile(os, name, "Error: Could not create vtu file.", std::ios::out | std::ios::binary);
  WriteVtu(os, nodes, bars, bodies);
  CloseOutFile(os, name);
  prog.End();
}
