#pragma once
// Reading back the GiD files of a run: the post-results file (text format
// 1.0) and the mesh file, with their structure checked line by line.
#include <sstream>
#include <string>
#include <vector>

namespace Gid {

struct tBlock {
  std::vector<std::string> Head;  // "ResultGroup ..." and every line up to "Values"
  std::vector<std::string> Lines;  // the value lines as written
};

struct tResults {
  std::string Error;                            // "" when the structure is sound
  std::vector<std::vector<std::string>> Gauss;  // each GaussPoints declaration, its lines
  std::vector<tBlock> Blocks;
};

// The words of a line.
inline std::vector<std::string> Words(const std::string& line)
{
  std::istringstream s(line);
  std::vector<std::string> w;
  for (std::string x; s >> x;) w.push_back(x);
  return w;
}

// The numbers of a line (every word must be one).
inline std::vector<double> Numbers(const std::string& line)
{
  std::vector<double> v;
  for (const std::string& w : Words(line)) {
    std::size_t used = 0;
    v.push_back(std::stod(w, &used));
    if (used != w.size()) return {};
  }
  return v;
}

inline tResults ReadResults(const std::string& text)
{
  tResults r;
  std::istringstream s(text);
  std::string line;
  const auto fail = [&](const std::string& why) {
    r.Error = why + " at [" + line + "]";
    return r;
  };
  if (!std::getline(s, line) || line != "GiD Post Results File 1.0") return fail("no title");
  if (!std::getline(s, line) || !line.empty()) return fail("no blank line after the title");
  while (std::getline(s, line)) {
    if (line.rfind("GaussPoints ", 0) == 0) {
      r.Gauss.push_back({line});
      while (std::getline(s, line) && line != "  End Gausspoints" && line != "End GaussPoints")
        r.Gauss.back().push_back(line);
      if (!s) return fail("GaussPoints without end");
      r.Gauss.back().push_back(line);
    } else if (line.rfind("ResultGroup ", 0) == 0) {
      tBlock b;
      b.Head.push_back(line);
      while (std::getline(s, line) && line != "Values") b.Head.push_back(line);
      if (!s) return fail("result group without Values");
      while (std::getline(s, line) && line != "End Values") b.Lines.push_back(line);
      if (!s) return fail("values without End Values");
      r.Blocks.push_back(b);
    } else {
      return fail("unexpected line");
    }
    if (!std::getline(s, line) || !line.empty()) return fail("no blank line after a block");
  }
  return r;
}

struct tMesh {
  std::string Head;                              // the MESH line
  std::vector<std::vector<double>> Coor;         // node, coordinates
  std::vector<std::vector<long>> Elems;          // element, nodes, group
};

// The MESH blocks of a mesh file; Error as above.
inline std::vector<tMesh> ReadMesh(const std::string& text, std::string& error)
{
  std::vector<tMesh> meshes;
  std::istringstream s(text);
  std::string line;
  error.clear();
  while (std::getline(s, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("MESH ", 0) != 0) {
      error = "unexpected line [" + line + "]";
      return meshes;
    }
    tMesh m;
    m.Head = line;
    if (!std::getline(s, line) || line != "Coordinates") error = "no Coordinates";
    while (error.empty() && std::getline(s, line) && line != "End Coordinates") m.Coor.push_back(Numbers(line));
    if (error.empty() && (!std::getline(s, line) || line != "Elements")) error = "no Elements";
    while (error.empty() && std::getline(s, line) && line != "End Elements") {
      std::vector<long> e;
      for (const double v : Numbers(line)) e.push_back(static_cast<long>(v));
      m.Elems.push_back(e);
    }
    if (!error.empty()) return meshes;
    meshes.push_back(m);
  }
  return meshes;
}

}  // namespace Gid
