#pragma once
// What a reader of VTK files found in a .vtu file, for the end-to-end
// tests: VTK's own reader (tests/support/vtu_dump.py, python3-vtk9) or
// meshio (tests/support/vtu_meshio.py, python3-meshio), both run by the
// system's Python (VOREL_TEST_PYTHON names another interpreter).
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct tVtuArray {
  int nCmpns = 0;
  std::vector<double> Vals;
};

struct tVtu {
  int nPoints = -1, nCells = -1;
  std::vector<std::array<double, 3>> Points;
  std::vector<int> Types;
  std::vector<std::vector<int>> Ids;
  double Geometry = -1.0;  // VTK's reader only
  std::map<std::string, tVtuArray> Point, Cell;
  // Component c of item i of a point or cell array.
  double At(const std::map<std::string, tVtuArray>& m, const std::string& name, int i, int c = 0) const;
};

enum class tVtuReader { Vtk, Meshio };

std::string TestPython();
// True when the reader's Python modules can be imported.
bool VtuReaderAvailable(tVtuReader r);
// Reads file with the reader; a failing reader fails the test.
tVtu ReadVtu(const std::filesystem::path& file, tVtuReader r = tVtuReader::Vtk);
