#pragma once
// Reading numbers back from the fixed-width tables of the listing and
// results files, for end-to-end tests that compare them with hand results.
#include <sstream>
#include <string>
#include <vector>

namespace Tables {

// The text that follows the first occurrence of `marker` (at or after
// `from`), or "" when the marker is missing.
inline std::string After(const std::string& text, const std::string& marker, std::size_t from = 0)
{
  const auto p = text.find(marker, from);
  return p == std::string::npos ? std::string() : text.substr(p + marker.size());
}

// The numbers of one line; empty when any item of the line is not a number.
inline std::vector<double> Nums(const std::string& line)
{
  std::istringstream s(line);
  std::vector<double> v;
  std::string item;
  while (s >> item) {
    std::size_t used = 0;
    double x = 0;
    try {
      x = std::stod(item, &used);
    } catch (...) {
      return {};
    }
    if (used != item.size()) return {};
    v.push_back(x);
  }
  return v;
}

// The first `n` lines made only of numbers in `text`, in order.  Lines with
// words (headers, titles) are skipped; an empty line ends the search when
// `stopAtBlank` is set.
inline std::vector<std::vector<double>> Rows(const std::string& text, std::size_t n, bool stopAtBlank = false)
{
  std::vector<std::vector<double>> rows;
  std::istringstream s(text);
  std::string line;
  while (rows.size() < n && std::getline(s, line)) {
    if (line.find_first_not_of(' ') == std::string::npos) {
      if (stopAtBlank && !rows.empty()) break;
      continue;
    }
    auto v = Nums(line);
    if (!v.empty()) rows.push_back(v);
  }
  return rows;
}

// The rows of the nodal results table `title` ("Displacements",
// "Reactions") of loading l (from 1): node number and one value per DOF.
inline std::vector<std::vector<double>> NodalRows(const std::string& out, const std::string& title, int l, int nNodes)
{
  const std::string block = After(out, ">------------------------------------- " + title + "\n");
  return Rows(After(block, " ---- Loading " + std::to_string(l) + "\n"), static_cast<std::size_t>(nNodes));
}

// The lines of `text` from its start, up to `n` of them.
inline std::vector<std::string> Lines(const std::string& text, std::size_t n)
{
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string line;
  while (out.size() < n && std::getline(s, line)) out.push_back(line);
  return out;
}

}  // namespace Tables
