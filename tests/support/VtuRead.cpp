/*
 * Runs a Python script on a .vtu file and turns the tab-separated text it prints into a tVtu that
 * tests can query. ReadVtu picks the script by reader, redirects its output to a dump file beside
 * the input, then parses that dump line by line, with the first field naming the record. At looks
 * values up in the arrays collected this way.
 */
#include "support/VtuRead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

// An empty part between two separators is kept, but one after the last separator is dropped, so
// "a\t" gives one part.
std::vector<std::string> Split(const std::string& s, char sep)
{
  std::vector<std::string> parts;
  std::string part;
  std::istringstream ss(s);
  while (std::getline(ss, part, sep)) parts.push_back(part);
  return parts;
}

std::string Script(tVtuReader r)
{
  return std::string(VOREL_SOURCE_DIR) + (r == tVtuReader::Vtk ? "/tests/support/vtu_dump.py" : "/tests/support/vtu_meshio.py");
}

}  // namespace

double tVtu::At(const std::map<std::string, tVtuArray>& m, const std::string& name, int i, int c) const
{
  const auto it = m.find(name);
  EXPECT_NE(it, m.end()) << "no array [" << name << "]";
  if (it == m.end()) return 0.0;
  // Values are stored item by item: with 3 components, component 1 of item 2 is at 2 * 3 + 1 = 7.
  const std::size_t k = static_cast<std::size_t>(i) * it->second.nCmpns + c;
  EXPECT_LT(k, it->second.Vals.size()) << name;
  return k < it->second.Vals.size() ? it->second.Vals[k] : 0.0;
}

std::string TestPython()
{
  if (const char* p = std::getenv("VOREL_TEST_PYTHON")) return p;
  return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

bool VtuReaderAvailable(tVtuReader r)
{
  const std::string module = r == tVtuReader::Vtk ? "vtkmodules.vtkIOXML" : "meshio";
  return std::system((TestPython() + " -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0;
}

tVtu ReadVtu(const fs::path& file, tVtuReader r)
{
  tVtu v;
  const fs::path dump = file.string() + (r == tVtuReader::Vtk ? ".vtk.txt" : ".meshio.txt");
  const int rc =
      std::system((TestPython() + " '" + Script(r) + "' '" + file.string() + "' > '" + dump.string() + "'").c_str());
  // EXPECT does not stop the function, so parsing still goes on and counts without a record stay
  // -1.
  EXPECT_EQ(rc, 0) << file;
  std::istringstream in(ReadFile(dump));
  for (std::string line; std::getline(in, line);) {
    const auto f = Split(line, '\t');
    if (f.size() < 2) continue;
    if (f[0] == "points") v.nPoints = std::stoi(f[1]);
    if (f[0] == "cells") v.nCells = std::stoi(f[1]);
    if (f[0] == "geometry") v.Geometry = std::stod(f[1]);
    if (f[0] == "xyz") {
      const auto w = Split(f[1], ' ');
      for (std::size_t k = 0; k + 2 < w.size(); k += 3)
        v.Points.push_back({std::strtod(w[k].c_str(), nullptr), std::strtod(w[k + 1].c_str(), nullptr),
                            std::strtod(w[k + 2].c_str(), nullptr)});
    }
    // Types and Ids grow together, so the same index in both means the same cell.
    if (f[0] == "cell" && f.size() == 3) {
      v.Types.push_back(std::stoi(f[1]));
      std::vector<int> ids;
      for (const auto& w : Split(f[2], ' ')) ids.push_back(std::stoi(w));
      v.Ids.push_back(ids);
    }
    if ((f[0] == "point" || f[0] == "celldata") && f.size() == 4) {
      tVtuArray a;
      a.nCmpns = std::stoi(f[2]);
      for (const auto& w : Split(f[3], ' ')) a.Vals.push_back(std::strtod(w.c_str(), nullptr));
      (f[0] == "point" ? v.Point : v.Cell)[f[1]] = a;
    }
  }
  return v;
}
