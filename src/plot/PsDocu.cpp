#include "plot/PsDocu.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/InFile.h"
#include "base/OutFile.h"
#include "nodes/NodeSet.h"

const char* const PsLibrName = "VorelBsic.eps";

std::string PsLibrPath()
{
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(PsLibrName, ec))) return PsLibrName;
  // An installed program <prefix>/bin/vorel has its copy in <prefix>/share/vorel.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return PsLibrName;
  const fs::path inst = exe.parent_path().parent_path() / "share" / "vorel" / PsLibrName;
  return fs::exists(inst, ec) ? inst.string() : std::string(PsLibrName);
}

namespace {

// The document open on a plot object's stream, removed when a drawing of
// it cannot be scaled.
std::string OpenDocu;

// Room kept around the model in the bounding box, in points: the longest
// arrow or diagram ordinate (31.25 points) and its label.
constexpr int32_t nBoxMrgn = 40;

// Largest magnitude of the values of a list of records.
template <class tIter>
double MaxAbsValue(tIter from, tIter to)
{
  // An empty list gives 0, which LoadScale passes on as a scale of 0.
  double m = 0.0;
  for (; from != to; ++from) m = std::fabs(from->Value) > m ? std::fabs(from->Value) : m;
  return m;
}

// The largest procedure library read (the one of the sources has 18 KB): a
// file past it is no procedure library, and a link to a device without end
// would be read until memory runs out.
constexpr std::streamsize nMaxmLibrBytes = 1 << 20;

[[noreturn]] void LibraryFailed(const std::string& path, const std::string& what)
{
  std::cerr << "Error: the PostScript procedure library `" << path << "'"
            << (path == PsLibrName ? " in the working directory " : " ") << what << "; no plot file was written.\n";
  ExitDirect(ExitCode::FileNotFound);
}

// The whole library into text, from a regular file of at most nMaxmLibrBytes.
void ReadPsLibrary(std::string& text)
{
  const std::string path = PsLibrPath();
  std::ifstream lib;
  std::string reason;
  switch (OpenRegularFile(lib, path, reason)) {
    case tInFile::Opened: break;
    case tInFile::Missing:
      std::cerr << "Error: Could not open the PostScript procedure library `" << PsLibrName
                << "' in the working directory.\n"
                << "       Copy resources/" << PsLibrName << " of the Vorel sources beside " << AnlsParm.FileName
                << ".dat and run again; no plot file was written.\n";
      ExitDirect(ExitCode::FileNotFound);
    case tInFile::NotRegular: LibraryFailed(path, "is not a regular file");
    case tInFile::Unreadable: LibraryFailed(path, "cannot be read: " + reason);
  }
  text.assign(static_cast<std::size_t>(nMaxmLibrBytes) + 1, '\0');
  errno = 0;
  lib.read(text.data(), nMaxmLibrBytes + 1);
  if (lib.bad()) LibraryFailed(path, std::string("cannot be read: ") + (errno != 0 ? std::strerror(errno) : "unknown reason"));
  if (lib.gcount() > nMaxmLibrBytes)
    LibraryFailed(path, "is larger than " + std::to_string(nMaxmLibrBytes / 1024) + " KB, too large for a procedure library");
  text.resize(static_cast<std::size_t>(lib.gcount()));
}

}  // namespace

double NiceScale(double x)
{
  // x comes from a value m of at most PsMaxmValue as 31.25 / m (or
  // 250 / extent), so its power of ten lies far inside the range of doubles.
  if (!(x >= DBL_MIN && x <= DBL_MAX)) ScaleFailed(x);
  const double lg = std::log10(x);
  int32_t e = static_cast<int32_t>(lg);
  if (lg < 0.0) e -= 1;
  const double p = e == 2 ? 100.0 : std::pow(10.0, static_cast<double>(e));
  if (x / p >= 5.0) return 5.0 * p;
  if (x / p >= 2.0) return 2.0 * p;
  return p;
}

double LoadScale(double m)
{
  if (!(m <= PsMaxmValue)) ScaleFailed(m);
  if (m == 0.0) return 0.0;
  if (m <= 1e-12) return 1.0;
  return NiceScale(31.25 / m);  // 250 / (8 m), without the overflow of 8 m
}

double MagnScale(double m)
{
  if (!(m <= PsMaxmValue)) ScaleFailed(m);
  return m <= 1e-12 ? 1.0 : NiceScale(31.25 / m);
}

void ScaleFailed(double v)
{
  std::cout << "\nERROR: the value [" << v << "] cannot be drawn: a drawing holds finite values up to "
            << PsMaxmValue << " in magnitude; no document of it is written.";
  if (!OpenDocu.empty()) std::remove(OpenDocu.c_str());
  ErrorExit(ExitCode::PlotNotImpl);
}

void cPsDocu::CalcGeomScale()
{
  const int32_t n = Nodes.nNodes();
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double x = Nodes.Coor(0, i), y = Nodes.Coor(1, i);
    if (i == 0 || x < xmin) xmin = x;
    if (i == 0 || x > xmax) xmax = x;
    if (i == 0 || y < ymin) ymin = y;
    if (i == 0 || y > ymax) ymax = y;
  }
  // A model whose nodes all lie at one point has no extent to fit: it is
  // drawn at one point per length unit.
  // The pages hold the coordinates themselves (times uu in the page).
  for (const double v : {xmin, xmax, ymin, ymax})
    if (!(std::fabs(v) <= PsMaxmValue)) ScaleFailed(v);
  const double extn = std::fmax(xmax - xmin, ymax - ymin);
  if (!(extn <= PsMaxmValue)) ScaleFailed(extn);
  uu = extn > 1e-12 ? NiceScale(250.0 / extn) : 1.0;
  const auto t = [](double v) { return static_cast<int32_t>(v); };
  Box[0] = 0;
  Box[1] = 0;
  Box[2] = 90 + t(uu * xmax) - t(uu * xmin);
  Box[3] = 90 + t(uu * ymax) - t(uu * ymin);
  // The pages draw the model from (50, 90) on, whatever its lowest
  // coordinates; the box is widened where it would cut the model or the
  // margin that arrows, supports and labels take around it.
  Box[0] = std::min(Box[0], t(50.0 + uu * xmin) - nBoxMrgn);
  Box[1] = std::min(Box[1], t(90.0 + uu * ymin) - nBoxMrgn);
  Box[2] = std::max(Box[2], t(50.0 + uu * xmax) + nBoxMrgn);
  Box[3] = std::max(Box[3], t(90.0 + uu * ymax) + nBoxMrgn);
}

void cPsDocu::CalcLoadScales()
{
  // Stays 0 when the node set has no nodal forces.
  uf = 0.0;
  if (!Nodes.BcnfList().empty()) {
    double m = 0.0;
    // The maximum runs over all force groups, so one uf serves every loading and arrows on
    // different pages can be compared.
    for (int32_t g = 0; g < Nodes.nBcnfGrups(); ++g) {
      const auto first = Nodes.BcnfList().begin() + Nodes.iBcnfFrstOf(g);
      m = std::fmax(m, MaxAbsValue(first, first + Nodes.nBcnfCmpnsOf(g)));
    }
    uf = LoadScale(m);
  }
  ud = LoadScale(MaxAbsValue(Nodes.BcedList().begin(), Nodes.BcedList().end()));
}

void cPsDocu::OpenEps(const std::string& fileName, tOpenFail how)
{
  // The library is read before the document is created, so that a missing
  // library leaves no document behind.
  ReadPsLibrary(Libr);
  Name = fileName;
  Os.clear();
  Os.open(fileName);
  OpenDocu = Os ? fileName : "";
  if (!Os) {
    if (how == tOpenFail::Direct) {
      std::cerr << "Error: Could not create plot file.";
      ExitDirect(ExitCode::NoOutputFile);
    }
    std::cout << "Error: Could not create plot file.";
    ErrorExit(ExitCode::NoOutputFile);
  }
}

void cPsDocu::OpenText(const std::string& fileName)
{
  Name = fileName;
  Os.clear();
  Os.open(fileName);
  OpenDocu = Os ? fileName : "";
  if (!Os) {
    std::cout << "Error: Could not create plot file.";
    ErrorExit(ExitCode::NoOutputFile);
  }
}

void cPsDocu::Close()
{
  OpenDocu.clear();
  CloseChecked(Os, Name);
}

void cPsDocu::WritePrologue(int32_t nLoads)
{
  std::ostream& os = Os;
  os << "%!PS-Adobe-2.0\n";
  os << "%%BoundingBox: " << Box[0] << " " << Box[1] << " " << Box[2] << " " << Box[3] << "\n";
  os << "%%Pages: " << nLoads << "\n";
  os << "% definition operators\n" << "/bdef {bind def} bind def\n" << "/ldef {load def} bdef\n"
     << "/xdef {exch def} bdef\n";
  // The replacement stays in uq after this call, not just in the text written.
  if (uq == 0.0) uq = 2.0;
  os << "% Set scale through unit length\n";
  // With uu = 20 the file gets "/uu {20 mul} bdef", and "3 uu" on a page then means 60 points.
  os << "/uu {" << uu << " mul} bdef\n";
  os << "/uf {" << uf << " mul} bdef\n";
  os << "/uq {" << uq << " mul} bdef\n";
  os << "/ud {" << ud << " mul} bdef\n";
  os << "/uv {" << uv << " mul} bdef\n";
  os << "% Set translation shift\n";
  os << "/tx {" << 50 << "} bdef\n" << "/ty {" << 90 << "} bdef\n";
  os << "/txElem {" << 50 << "} bdef\n" << "/tyElem {" << 90 << "} bdef\n";
  os << "/txNode {" << 50 << "} bdef\n" << "/tyNode {" << 90 << "} bdef\n";
  // The copy stops at the end of the text or at a byte of value 255.
  const std::size_t nEnd = Libr.find('\xff');
  os.write(Libr.data(), static_cast<std::streamsize>(nEnd == std::string::npos ? Libr.size() : nEnd));
}

// PostScript paints opaquely, so the order matters: forces come last and lie over supports and
// node numbers.
void cPsDocu::WriteNodePart(int32_t iBcnfGrup)
{
  WriteNodeNumbers();
  WriteSupports();
  if (ModlSize.nEsstBCs >= 1) WriteEsstBCs();
  if (!Nodes.BcnfList().empty() && iBcnfGrup >= 0) WriteNodalForces(iBcnfGrup);
}

void cPsDocu::WriteNodeNumbers()
{
  std::ostream& os = Os;
  os << "%\n% Node numbers (Reduce font size in FreeHand)\n" << "gsave\n" << "  0.5 setlinewidth\n"
     << "/Helvetica findfont\n" << "10 scalefont setfont\n" << "txNode tyNode translate\n";
  // Numbers shown are 1-based. Node 0 at (3, 4) is written as "(1) 3 uu 4 uu drawNodeNumber".
  for (int32_t i = 0; i < Nodes.nNodes(); ++i)
    os << "(" << i + 1 << ") " << Nodes.Coor(0, i) << " uu " << Nodes.Coor(1, i) << " uu drawNodeNumber\n";
  os << "txNode -1 mul tyNode -1 mul translate\n" << "grestore\n";
}

void cPsDocu::WriteSupports()
{
  std::ostream& os = Os;
  os << "%\n% Supports\n" << "gsave\n" << "  0.5 setlinewidth\n" << "txNode tyNode translate\n";
  const int32_t iMedm = AnlsParm.iMedm;
  for (int32_t i = 0; i < Nodes.nNodes(); ++i) {
    // Restrained DOFs only: prescribed and slave DOFs are no supports.
    const auto r = [&](int32_t j) { return Nodes.ID(j, i) == iDofRstr; };
    // Writes the node position first, as PostScript takes its operands before the procedure name
    // that uses them.
    const auto P = [&]() -> std::ostream& { return os << Nodes.Coor(0, i) << " uu " << Nodes.Coor(1, i) << " uu "; };
    const auto plane = [&]() {
      if (r(0) && r(1)) P() << "drawFixedSupport\n";
      else if (r(0)) P() << "drawXsupport\n";
      else if (r(1)) P() << "drawYsupport\n";
    };
    // Direction of axis k on the page: x (1, 0), y (0, 1), z (0, 0).
    const auto linr = [&](int32_t k, const char* proc) { P() << (k == 0 ? 1 : 0) << " " << (k == 1 ? 1 : 0) << proc; };
    switch (iMedm) {
      case iMedmAxisSymm:
      case iMedmPlanStrn:
      case iMedmPlanStrs:
      case iMedmTrus2D: plane(); break;
      case iMedmFram2D:
        // DOF 2 is the rotation here. A node held in all three gets one clamped symbol; one held
        // in x and rotation gets the x support and the gripped symbol together.
        if (r(0) && r(1) && r(2)) {
          P() << "drawClampedSupport\n";
        } else {
          plane();
          if (r(2)) P() << "drawGrippedSupport\n";
        }
        break;
      case iMedmFram3D:
        // The tests go from the most to the least restrained node, because a clamped node also
        // meets the conditions that follow. DOFs 3 to 5 are the rotations about the axes of DOFs 0
        // to 2.
        if (r(0) && r(1) && r(2) && r(3) && r(4) && r(5)) {
          P() << "drawClampedSupport\n";
        } else if (r(0) && r(1) && r(2)) {
          P() << "drawFixedSupport\n";
        } else {
          for (int32_t k = 0; k < 3; ++k)
            if (r(k)) linr(k, " drawLinrSupport\n");
          for (int32_t k = 0; k < 3; ++k)
            if (r(3 + k)) linr(k, " drawAnglSupport\n");
        }
        break;
      case iMedmTridimns:
      case iMedmTrus3D:
        if (r(0) && r(1) && r(2)) {
          P() << "drawFixedSupport\n";
        } else {
          for (int32_t k = 0; k < 3; ++k)
            if (r(k)) linr(k, " drawLinrSupport\n");
        }
        break;
      default:
        std::cout << "\nERROR: Plot not implemented for medium type.\n";
        ErrorExit(ExitCode::NotAvailable);
    }
  }
  os << "txNode -1 mul tyNode -1 mul translate\n" << "grestore\n";
}

namespace {

// The procedures of nodal arrows by DOF: 0, 1, 2 of plane frames (a
// rotation), 2 of the other media (along z), 3, 4, 5.
using tArrowProcs = const char* const[7];
// The position in the table is the index k computed in WriteArrow, so both tables must keep the
// same order.
constexpr tArrowProcs DispProcs = {" uu drawXsharpArrow\n",  " uu drawYsharpArrow\n",  " uu drawXYsharpArc\n",
                                   " uu drawZtriangArrow\n", " uu drawXXsharpArrow\n", " uu drawYYsharpArrow\n",
                                   " uu drawZZsharpArrow\n"};
constexpr tArrowProcs ForcProcs = {" uu drawXtriangArrow\n", " uu drawYtriangArrow\n",  " uu drawXYtriangArc\n",
                                   " uu drawZtriangArrow\n", " uu drawXXtriangArrow\n", " uu drawYYtriangArrow\n",
                                   " uu drawZZtriangArrow\n"};

// Writes the arrow of record r with the scale name unit; false for a DOF
// that has no arrow.
bool WriteArrow(std::ostream& os, const cNodeSet& nodes, const tNodeDofValue& r, const char* unit,
                const tArrowProcs& procs)
{
  // Also guards the table access below, whose index reaches at most 5 + 1 = 6.
  if (r.iDof < 0 || r.iDof > 5) return false;
  // DOF 2 is a rotation in a plane frame (entry 2) and a translation along z elsewhere (entry 3).
  // Later DOFs move up by one: 3 becomes 4 and 5 becomes 6.
  const int32_t k = r.iDof < 2 ? r.iDof : r.iDof == 2 ? (AnlsParm.iMedm == iMedmFram2D ? 2 : 3) : r.iDof + 1;
  // The label shows the magnitude, while the signed value goes to the procedure. A force of -5 in
  // x at (2, 3) gives "(5) -5 uf 2 uu 3 uu drawXtriangArrow".
  os << "(" << std::fabs(r.Value) << ") " << r.Value << unit << nodes.Coor(0, r.iNode) << " uu "
     << nodes.Coor(1, r.iNode) << procs[k];
  return true;
}

}  // namespace

void cPsDocu::WriteEsstBCs()
{
  std::ostream& os = Os;
  os << "%\n% Essential BC\n" << "gsave\n" << "  0.7 setlinewidth\n" << "/Helvetica findfont\n"
     << "7 scalefont setfont\n" << "0.5 0.0 1.0 setrgbcolor  % set color to indigo\n" << "txNode tyNode translate\n";
  // The whole list is drawn whatever the loading, unlike the nodal forces, which are chosen by
  // group.
  for (const tNodeDofValue& b : Nodes.BcedList())
    if (!WriteArrow(os, Nodes, b, " ud ", DispProcs)) {
      std::cerr << "ERROR: component not implemented.\n";
      ExitDirect(ExitCode::PlotNotImpl);
    }
  os << "txNode -1 mul tyNode -1 mul translate\n" << "grestore\n";
}

void cPsDocu::WriteNodalForces(int32_t iBcnfGrup)
{
  std::ostream& os = Os;
  os << "%\n% Natural BC (concentrated forces)\n" << "gsave\n" << "  1.0 setlinewidth\n" << "/Helvetica findfont\n"
     << "7 scalefont setfont\n" << "1.0 0.0 0.0 setrgbcolor  % set color to red\n" << "txNode tyNode translate\n";
  // The forces of a group stand next to each other in the list: with first = 4 and three
  // components, records 4, 5 and 6 are drawn.
  const int32_t first = Nodes.iBcnfFrstOf(iBcnfGrup);
  for (int32_t k = first; k < first + Nodes.nBcnfCmpnsOf(iBcnfGrup); ++k)
    if (!WriteArrow(os, Nodes, Nodes.BcnfList()[static_cast<std::size_t>(k)], " uf ", ForcProcs)) {
      std::cout << "ERROR: component not implemented.\n";
      ErrorExit(ExitCode::InputData);
    }
  os << "txNode -1 mul tyNode -1 mul translate\n" << "grestore\n";
}
