#pragma once
// cPsDocu: the PostScript page writer of one plot object.
//
// It owns the plot object's one output stream, on which every document of
// the object (and its GiD file) is written, one after the other; a precision
// or flag that a writer sets on it stays for what follows. It computes the
// scale factors (points per model length uu, per nodal force uf, per
// prescribed displacement ud, per distributed load uq, and the
// magnification uv of deformations and diagrams) and the bounding box, and
// writes what every page shares: the prologue with the procedure library
// and the node part of a model page (node numbers, supports, prescribed
// displacements, nodal forces). It reads the node set, never changes it.
//
// Pages draw with procedures of the library file VorelBsic.eps, which is
// read for every document and copied into it: the working directory's copy,
// else the one installed with the program (PsLibrPath).
// A missing library ends the run before the document is created (exit 50);
// a document that cannot be written completely is removed (exit 6000).
#include <cstdint>
#include <fstream>
#include <string>

class cNodeSet;

// The largest magnitude of a value that a page may hold: PostScript reals
// are single precision (up to 3.4e38), and a larger number in a page stops
// the interpreter.
constexpr double PsMaxmValue = 1e37;

// 1, 2 or 5 times the power of ten p that lies just below x (a positive
// normal number, else ScaleFailed).
double NiceScale(double x);
// Scale of load arrows for the largest load magnitude m: 0 when m is 0,
// 1 when m is at most 1e-12, else NiceScale(250/(8m)).
double LoadScale(double m);
// Magnification for the largest ordinate m: 1 when m is at most 1e-12, else
// NiceScale(250/(8m)); the largest ordinate is then drawn at most 31.25
// points long. Both scales end the run through ScaleFailed when m is not
// finite or above PsMaxmValue.
double MagnScale(double m);
// A value that no page can hold (above PsMaxmValue, inf, nan): the
// message, the open plot document removed (a page of "inf mul" or of
// 1e300 would not render), code 1005.
[[noreturn]] void ScaleFailed(double v);

extern const char* const PsLibrName;  // "VorelBsic.eps"
// Where the library is read from: PsLibrName in the working directory when
// that name exists there (even as a broken link, so that the user's copy is
// never passed over silently); else ../share/vorel/VorelBsic.eps from the
// directory of the running executable, when it exists; else PsLibrName.
std::string PsLibrPath();

// How a document that cannot be created ends the run: the message on
// standard error and an immediate exit, or on standard output and the error
// exit (both code 6000).
enum class tOpenFail { Direct, ErrorExit };

class cPsDocu {
public:
  explicit cPsDocu(const cNodeSet& nodes) : Nodes(nodes) {}

  // uu and the bounding box from the node coordinates.
  void CalcGeomScale();
  // uf from the nodal forces, ud from the prescribed displacements.
  void CalcLoadScales();

  // Reads the library, then creates the document fileName.
  void OpenEps(const std::string& fileName, tOpenFail how);
  // Creates a file that needs no library (the GiD results).
  void OpenText(const std::string& fileName);
  // Closes the file; a file that was not written completely is removed and
  // ends the run.
  void Close();

  // Document comments, definitions, scales, translations, the library.
  void WritePrologue(int32_t nLoads);
  // Node numbers, supports, prescribed displacements and, when the node set
  // has nodal forces and iBcnfGrup >= 0, the forces of that group.
  void WriteNodePart(int32_t iBcnfGrup);

  std::ofstream& Strm() { return Os; }
  const std::string& FileName() const { return Name; }

  int32_t Box[4] = {0, 0, 0, 0};
  double uu = 0.0, ud = 0.0, uf = 0.0, uq = 0.0, uv = 0.0;

private:
  void WriteNodeNumbers();
  void WriteSupports();
  void WriteEsstBCs();
  void WriteNodalForces(int32_t iBcnfGrup);

  const cNodeSet& Nodes;
  std::ofstream Os;
  std::string Name;
  std::string Libr;  // the library text of the open document
};
