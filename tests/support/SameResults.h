#pragma once
// Comparison of the results of two solvers on one model: the words of two
// results files (numbers to the digits they are printed with), and the
// Float64 arrays of two .vtu files (every value in full precision).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The value of one unit in the last digit of a number as written ("14.063"
// 0.001, "1.2345678e-05" 1e-12).
inline double LastDigitUnit(const std::string& w)
{
  const std::size_t e = w.find_first_of("eE");
  const std::string mant = w.substr(0, e);
  const std::size_t dot = mant.find('.');
  const int nFrac = dot == std::string::npos ? 0 : static_cast<int>(mant.size() - dot - 1);
  const int exp = e == std::string::npos ? 0 : std::atoi(w.c_str() + e + 1);
  return std::pow(10.0, exp - nFrac);
}

// Every word of two results files: equal, or both numbers that agree to
// the digits they are printed with (relative 1e-7, the 8 digits of the
// results file, or one unit of the last digit written: a value on the
// rounding boundary may be printed either way), or both below 1e-10 of the
// largest number of the file (a zero computed as rounding noise).
inline void ExpectSameResults(const std::string& a, const std::string& b, const std::string& what)
{
  std::istringstream sa(a), sb(b);
  std::vector<std::string> wa, wb;
  for (std::string w; sa >> w;) wa.push_back(w);
  for (std::string w; sb >> w;) wb.push_back(w);
  ASSERT_EQ(wa.size(), wb.size()) << what;
  double big = 0.0;
  for (const std::string& w : wb) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (*end == '\0') big = std::max(big, std::fabs(v));
  }
  for (size_t k = 0; k < wa.size(); ++k) {
    if (wa[k] == wb[k]) continue;
    char *ea = nullptr, *eb = nullptr;
    const double x = std::strtod(wa[k].c_str(), &ea), y = std::strtod(wb[k].c_str(), &eb);
    ASSERT_TRUE(*ea == '\0' && *eb == '\0') << what << ": [" << wa[k] << "] and [" << wb[k] << "]";
    const double digit = std::max(LastDigitUnit(wa[k]), LastDigitUnit(wb[k]));
    EXPECT_LE(std::fabs(x - y), std::max(1e-7 * std::max(std::fabs(x), std::fabs(y)), 1.0001 * digit) + 1e-10 * big)
        << what << ": " << wa[k] << " and " << wb[k];
  }
}

// The Float64 DataArrays of a .vtu file (base64, a UInt64 byte count
// first), by name; unnamed arrays (the points) as "".
inline std::map<std::string, std::vector<double>> VtuFloatArrays(const std::string& vtu)
{
  std::map<std::string, std::vector<double>> arrays;
  auto sixBits = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  const std::string tag = "<DataArray type=\"Float64\"";
  for (std::size_t p = vtu.find(tag); p != std::string::npos; p = vtu.find(tag, p + 1)) {
    const std::size_t close = vtu.find('>', p);
    const std::string head = vtu.substr(p, close - p);
    std::string name;
    if (const std::size_t n = head.find("Name=\""); n != std::string::npos)
      name = head.substr(n + 6, head.find('"', n + 6) - n - 6);
    std::vector<unsigned char> bytes;
    uint32_t acc = 0;
    int nBits = 0;
    for (std::size_t k = close + 1; k < vtu.size() && vtu[k] != '<'; ++k) {
      const int v = sixBits(vtu[k]);
      if (v < 0) continue;
      acc = (acc << 6) | static_cast<uint32_t>(v);
      nBits += 6;
      if (nBits >= 8) {
        nBits -= 8;
        bytes.push_back(static_cast<unsigned char>((acc >> nBits) & 0xff));
      }
    }
    uint64_t nBytes = 0;
    if (bytes.size() < sizeof nBytes) continue;
    std::memcpy(&nBytes, bytes.data(), sizeof nBytes);
    std::vector<double> vals(std::min<uint64_t>(nBytes, bytes.size() - sizeof nBytes) / sizeof(double));
    if (!vals.empty()) std::memcpy(vals.data(), bytes.data() + sizeof nBytes, vals.size() * sizeof(double));
    arrays[name] = vals;
  }
  return arrays;
}

// The Float64 arrays of two .vtu files whose names begin with one of the
// words of `families` ("Displacement" for "Displacement, loading 1"): the
// same arrays, and every value within rel times the largest magnitude of
// its family (NaN where the other has NaN: values a cell does not have).
// Forces that are what remains of element forces that cancel (reactions,
// end forces under a temperature load) carry the rounding of those forces
// and are left to the printed comparison above.
inline void ExpectSameVtuArrays(const std::string& a, const std::string& b, double rel,
                                const std::vector<std::string>& families, const std::string& what)
{
  auto family = [](const std::string& name) {
    std::size_t n = 0;
    while (n < name.size() && std::isalpha(static_cast<unsigned char>(name[n]))) ++n;
    return name.substr(0, n);
  };
  auto chosen = [&](const std::map<std::string, std::vector<double>>& all) {
    std::map<std::string, std::vector<double>> m;
    for (const auto& [name, v] : all)
      if (std::find(families.begin(), families.end(), family(name)) != families.end()) m[name] = v;
    return m;
  };
  const auto A = chosen(VtuFloatArrays(a)), B = chosen(VtuFloatArrays(b));
  ASSERT_FALSE(A.empty()) << what;
  ASSERT_EQ(A.size(), B.size()) << what;
  std::map<std::string, double> bigs;
  for (const auto& [name, vb] : B)
    for (double v : vb)
      if (std::isfinite(v)) bigs[family(name)] = std::max(bigs[family(name)], std::fabs(v));
  for (const auto& [name, va] : A) {
    const auto it = B.find(name);
    ASSERT_NE(it, B.end()) << what << ": " << name;
    const std::vector<double>& vb = it->second;
    ASSERT_EQ(va.size(), vb.size()) << what << ": " << name;
    const double big = bigs[family(name)];
    for (std::size_t k = 0; k < va.size(); ++k) {
      if (std::isnan(va[k]) || std::isnan(vb[k])) {
        EXPECT_TRUE(std::isnan(va[k]) && std::isnan(vb[k])) << what << ": " << name << "[" << k << "]";
        continue;
      }
      EXPECT_LE(std::fabs(va[k] - vb[k]), rel * big) << what << ": " << name << "[" << k << "] " << va[k] << " and "
                                                    << vb[k];
    }
  }
}
