#pragma once
// Reading the PostScript text of the program's documents: pages, and the
// operands of the procedure calls on them.
#include <sstream>
#include <string>
#include <vector>

namespace PsText {

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline int Count(const std::string& text, const std::string& part)
{
  int n = 0;
  for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}

// The text of page k (from 1) of a document: from its "%%Page:" line to
// the next one or to the end.
inline std::string Page(const std::string& doc, int k)
{
  std::size_t p = 0;
  for (int i = 0; i < k; ++i) {
    p = doc.find("%%Page:", p + (i > 0 ? 1 : 0));
    if (p == std::string::npos) return "";
  }
  const auto e = doc.find("%%Page:", p + 1);
  return doc.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

// The lines of a page that end with the procedure name proc, as numbers
// (labels in parentheses read as numbers too).
inline std::vector<std::vector<double>> Calls(const std::string& page, const std::string& proc)
{
  std::vector<std::vector<double>> out;
  std::istringstream s(page);
  std::string line;
  while (std::getline(s, line)) {
    if (line.size() < proc.size() || line.compare(line.size() - proc.size(), proc.size(), proc) != 0) continue;
    std::vector<double> v;
    std::istringstream w(line.substr(0, line.size() - proc.size()));
    for (std::string t; w >> t;) {
      if (t == "uu" || t == "uv" || t == "uq" || t == "uf") continue;
      if (t.front() == '(') t = t.substr(1, t.size() - 2);
      v.push_back(std::stod(t));
    }
    out.push_back(v);
  }
  return out;
}

}  // namespace PsText
