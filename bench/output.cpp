// Benchmark of the results-file writing: a nodal table (node number in 5,
// six values in 15 at precision 8) and a bar table (precision 5 with
// showpoint) written to a file with the standard number facet and with
// cFastNumPut, in alternating rounds. Prints MB/s and the ratio; then the
// cost of the parts that are not number conversion: the same lines as one
// text each, the same fields as text through setw and operator<< (what the
// stream costs per field), the lines ended by std::endl (a flush each), and
// both tables through a facet that writes each field at its width without
// converting anything: the stream's and the file's part, the bound of what
// any number facet can reach with the library's file buffer. The fast
// facet runs twice, with the library's 8 KiB file buffer and with the
// 1 MiB buffer that the program gives its output files.
//
//   bench_output [--rows N] [--rounds N] [--file PATH] [--case K]
//
// --case K runs only case K (from 0), for profiling.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "base/FastNumPut.h"

namespace {

// The floor of any facet: writes a field of the width asked for without
// converting anything (the stream's part of a number).
class cConstNumPut : public std::num_put<char> {
protected:
  iter_type Field(iter_type out, std::ios_base& io) const
  {
    static const char text[] = "                         -1.2345678e-05";
    const std::streamsize w = std::min<std::streamsize>(std::max<std::streamsize>(io.width(), 1), 24);
    io.width(0);
    return std::copy(text + sizeof text - 1 - w, text + sizeof text - 1, out);
  }
  iter_type do_put(iter_type out, std::ios_base& io, char, double) const override { return Field(out, io); }
  iter_type do_put(iter_type out, std::ios_base& io, char, long) const override { return Field(out, io); }
};

struct tCase {
  std::string Name;
  bool fFast;
  int Kind;  // 0 nodal table, 1 bar table, 2 text only, 3 nodal table with std::endl, 4 fields as text,
             // 5 nodal and 6 bar table through a facet that converts nothing
  std::vector<double> Secs;
  double Bytes = 0;
  size_t BufSize = 0;  // the file buffer set before opening, 0 for the library's own
};

double Run(tCase& c, const std::vector<double>& vals, int rows, const std::string& path)
{
  std::ofstream os;
  if (c.Kind >= 5) os.imbue(std::locale(std::locale::classic(), new cConstNumPut));
  else if (c.fFast) ImbueFastNumbers(os);
  else os.imbue(std::locale::classic());
  std::vector<char> buf(c.BufSize);
  if (c.BufSize > 0) os.rdbuf()->pubsetbuf(buf.data(), std::streamsize(buf.size()));
  const auto t0 = std::chrono::steady_clock::now();
  os.open(path);
  size_t k = 0;
  if (c.Kind == 0 || c.Kind == 3 || c.Kind == 5) {
    os << std::setprecision(8);
    for (int i = 0; i < rows; ++i) {
      os << std::setw(5) << i + 1;
      for (int j = 0; j < 6; ++j) os << std::setw(15) << vals[k++ % vals.size()];
      if (c.Kind == 3) os << std::endl;
      else os << '\n';
    }
  } else if (c.Kind == 1 || c.Kind == 6) {
    os << std::setprecision(5) << std::showpoint;
    for (int i = 0; i < rows; ++i) {
      os << std::setw(6) << i + 1 << std::setw(3) << 1;
      for (int j = 0; j < 6; ++j) os << std::setw(13) << vals[k++ % vals.size()];
      os << '\n';
    }
  } else if (c.Kind == 4) {
    // The stream's part: the same seven fields per line through setw and
    // operator<<, each already text.
    static const char* texts[] = {"-1.2345678e-05", "123.45678", "0.12345678", "-987654.32", "1.2345678e+10",
                                  "-0.33333333", "0"};
    for (int i = 0; i < rows; ++i) {
      os << std::setw(5) << "1";
      for (int j = 0; j < 6; ++j) os << std::setw(15) << texts[k++ % 7];
      os << '\n';
    }
  } else {
    const std::string line = "    1 -1.2345678e-05      123.45678     0.12345678     -987654.32  1.2345678e+10    -0.33333333\n";
    for (int i = 0; i < rows; ++i) os << line.c_str();
  }
  const double bytes = double(os.tellp());
  os.close();
  const auto t1 = std::chrono::steady_clock::now();
  c.Bytes = bytes;
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv)
{
  int rows = 300000, rounds = 5, only = -1;
  std::string path = "/tmp/vorel-bench-output.txt";
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--rows" && k + 1 < argc) rows = std::max(1, std::atoi(argv[++k]));
    else if (a == "--rounds" && k + 1 < argc) rounds = std::max(1, std::atoi(argv[++k]));
    else if (a == "--file" && k + 1 < argc) path = argv[++k];
    else if (a == "--case" && k + 1 < argc) only = std::atoi(argv[++k]);
    else {
      std::fprintf(stderr, "usage: bench_output [--rows N] [--rounds N] [--file PATH] [--case K]\n");
      return 2;
    }
  }
  // Results-like values: displacements and forces over many magnitudes,
  // both signs, some exact zeros.
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> m(1.0, 10.0);
  std::uniform_int_distribution<int> e(-12, 6);
  std::vector<double> vals(1 << 16);
  for (double& v : vals) v = gen() % 10 == 0 ? 0.0 : (gen() % 2 ? -1 : 1) * m(gen) * std::pow(10.0, e(gen));

  std::vector<tCase> cases = {{"nodal table, standard facet", false, 0, {}},
                              {"nodal table, fast facet", true, 0, {}},
                              {"bar table, standard facet", false, 1, {}},
                              {"bar table, fast facet", true, 1, {}},
                              {"nodal table, fast facet, 1 MiB buffer", true, 0, {}, 0, 1 << 20},
                              {"bar table, fast facet, 1 MiB buffer", true, 1, {}, 0, 1 << 20},
                              {"same lines as text, no numbers", false, 2, {}},
                              {"nodal table, fast facet, std::endl", true, 3, {}},
                              {"nodal table layout, fields as text", false, 4, {}},
                              {"nodal table, facet converting nothing", false, 5, {}},
                              {"bar table, facet converting nothing", false, 6, {}}};
  if (only >= 0 && only < int(cases.size())) cases = {cases[only]};
  for (int r = 0; r < rounds; ++r)
    for (tCase& c : cases) c.Secs.push_back(Run(c, vals, rows, path));
  std::remove(path.c_str());
  std::printf("%d rows per table, %d rounds (median)\n", rows, rounds);
  std::printf("  %-38s %9s %9s %8s\n", "case", "time s", "MB/s", "ratio");
  double ref[2] = {0, 0};
  for (tCase& c : cases) {
    std::sort(c.Secs.begin(), c.Secs.end());
    const double t = c.Secs[c.Secs.size() / 2];
    const double mbs = c.Bytes / t * 1e-6;
    if (!c.fFast && c.Kind <= 1) ref[c.Kind] = t;
    const double base = c.Kind == 1 || c.Kind == 6 ? ref[1] : ref[0];
    std::printf("  %-38s %9.4f %9.1f %8.2f\n", c.Name.c_str(), t, mbs, base / t);
  }
  return 0;
}
