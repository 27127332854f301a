/*
 * Formats envelope values computed elsewhere as a fixed-width text report. WriteEnvlFile opens the
 * file, passes the stream to WriteEnvl and closes it. WriteEnvl sets the number format once, then
 * WriteOne prints each envelope's heading, table and extreme lines. Envelopes and values are
 * paired by index, so both vectors must keep the same order.
 */
#include "post/EnvlWriter.h"

#include <algorithm>
#include <fstream>
#include <iomanip>

#include "bars/Envelope.h"
#include "base/OutFile.h"

namespace {

const char* const MajrRulr = ">=============================================== ";

// Width of a pattern column: one letter per entry, at least the header's.
int32_t PattWidth(const cEnvl& env) { return std::max<int32_t>(7, env.EntryCount()) + 2; }

// The widths 5, 10, 13, wPatt, 13, wPatt repeat the column widths of the heading in WriteOne;
// change both together.
void StatLine(std::ostream& os, int32_t elem, const tEnvlStat& s, int32_t wPatt)
{
  os << std::setw(5) << elem << std::setw(10) << s.t << std::setw(13) << s.Max << std::setw(wPatt) << s.PattMax
     << std::setw(13) << s.Min << std::setw(wPatt) << s.PattMin << '\n';
}

// x is a pair of indices into v, and the caller must have checked that iBarr is not negative.
void ExtrLine(std::ostream& os, const char* what, const tEnvlVals& v, const tEnvlExtr& x, bool fMax)
{
  const tEnvlBarr& b = v.Barrs[static_cast<std::size_t>(x.iBarr)];
  const tEnvlStat& s = b.Stats[static_cast<std::size_t>(x.iStat)];
  os << what << std::setw(13) << (fMax ? s.Max : s.Min) << "  at element " << b.ElemNumb << ", x/L = " << s.t
     << ", pattern " << (fMax ? s.PattMax : s.PattMin) << '\n';
}

void WriteOne(std::ostream& os, const cEnvl& env, int32_t k, const tEnvlVals& v)
{
  env.ListEnvl(os, k);
  if (v.iForc < 0) {
    os << "\n The internal force number [" << env.IntrForc() << "] names no internal force: no values.\n\n";
    return;
  }
  // With 4 entries w is 7 + 2 = 9, with 12 entries it is 14, so neither the heading nor a pattern
  // touches the column before it.
  const int32_t w = PattWidth(env);
  os << '\n'
     << " Elem       x/L          Max" << std::setw(w) << "Pattern" << "          Min" << std::setw(w) << "Pattern"
     << '\n';
  for (const tEnvlBarr& b : v.Barrs)
    for (const tEnvlStat& s : b.Stats) StatLine(os, b.ElemNumb, s, w);
  os << '\n';
  // A negative iBarr means that no extreme was recorded; this one test stands for both lines.
  if (v.MaxAt.iBarr >= 0) {
    ExtrLine(os, " Largest Max ", v, v.MaxAt, true);
    ExtrLine(os, " Smallest Min", v, v.MinAt, false);
  }
  os << '\n';
}

}  // namespace

void WriteEnvl(std::ostream& os, const std::vector<std::unique_ptr<cEnvl>>& envls, const std::vector<tEnvlVals>& vals)
{
  os << MajrRulr << "Internal force envelopes [ " << envls.size() << " ]\n\n"
     << " Pattern: one letter per entry, in the order of the entries: U took Gamma_Unfv, F took Gamma_Fvrb,\n"
     << " - either (both give the same value).\n\n";
  // Precision and showpoint stay set on the caller's stream after the return; with them 2.5 is
  // printed as 2.5000.
  os.precision(5);
  os << std::showpoint;
  for (std::size_t k = 0; k < envls.size() && k < vals.size(); ++k)
    WriteOne(os, *envls[k], static_cast<int32_t>(k), vals[k]);
}

void WriteEnvlFile(const std::string& name, const std::vector<std::unique_ptr<cEnvl>>& envls,
                   const std::vector<tEnvlVals>& vals)
{
  std::ofstream os;
  OpenOutFile(os, name, "Error: Could not create envelope file.");
  WriteEnvl(os, envls, vals);
  CloseOutFile(os, name);
}
