#pragma once
// Reading the envelope file <name>.env back, for end-to-end tests.
#include <sstream>
#include <string>
#include <vector>

namespace EnvlFile {

// One station line: Elem, x/L, Max, its pattern, Min, its pattern.
struct tRow {
  int Elem = 0;
  double t = 0, Max = 0, Min = 0;
  std::string PattMax, PattMin;
};

// The text of envelope k (from 1): from its header line to the next
// envelope's, "" when it is missing.
inline std::string Section(const std::string& env, int k)
{
  const std::string head = ">------------------------------------- Envelope " + std::to_string(k) + "  [";
  const auto p = env.find(head);
  if (p == std::string::npos) return "";
  const auto q = env.find(">------------------------------------- Envelope ", p + head.size());
  return env.substr(p, q == std::string::npos ? std::string::npos : q - p);
}

// The station lines of envelope k, in file order.
inline std::vector<tRow> Rows(const std::string& env, int k)
{
  std::istringstream s(Section(env, k));
  std::vector<tRow> rows;
  std::string line;
  bool fTabl = false;
  while (std::getline(s, line)) {
    if (line.rfind(" Elem       x/L", 0) == 0) {
      fTabl = true;
      continue;
    }
    if (!fTabl) continue;
    if (line.empty()) break;
    std::istringstream ls(line);
    tRow r;
    ls >> r.Elem >> r.t >> r.Max >> r.PattMax >> r.Min >> r.PattMin;
    if (ls) rows.push_back(r);
  }
  return rows;
}

// The rows of envelope k on element `elem`.
inline std::vector<tRow> RowsOf(const std::string& env, int k, int elem)
{
  std::vector<tRow> out;
  for (const tRow& r : Rows(env, k))
    if (r.Elem == elem) out.push_back(r);
  return out;
}

}  // namespace EnvlFile
