/*
 * Fills the plane table from the input and prints it; rows start at zero, so a plane the block
 * leaves out lists as zeros, and a repeated plane number overwrites its earlier row.
 */
#include "sections/XZpl.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "base/ErrorExit.h"
#include "base/Reader.h"

cXZpl::cXZpl(int32_t nXZpls) : nXZpls(nXZpls), Vals(static_cast<std::size_t>(nXZpls) * nValsPerPlan, 0.0) {}

void cXZpl::ReadXZpl(cReader& rd)
{
  // A repeated block may give fewer planes, not more than the table holds.
  const int32_t n = rd.RepeatCount("number of planes", rd.Int("the number of planes"), nXZpls);
  rd.SkipLine();
  bool fError = false;
  for (int32_t l = 0; l < n; ++l) {
    int32_t p = rd.Int("the plane number");
    if (p < 1 || p > nXZpls) {
      std::cout << "ERROR, plane number [" << p << "] outside range.\n";
      fError = true;
      // A bad number is redirected to the last row so that its four values are still read and the
      // following planes can be checked; the run ends after the loop, before the table is listed.
      p = nXZpls;
    }
    double* row = Row(p - 1);
    for (int32_t k = 0; k < nValsPerPlan; ++k) row[k] = rd.Real(k < 3 ? "a plane vector component" : "Theta");
  }
  if (fError) ErrorExit(ExitCode::InputData);
  ListXZpl(std::cout);
}

void cXZpl::ListXZpl(std::ostream& os) const
{
  os << "\n\n>=============================================== Central-principal planes Oxz\n\n";
  os << "  iPlan          Vx        Vy        Vz  Theta(o)\n";
  for (int32_t p = 0; p < nXZpls; ++p) {
    os << std::setw(7) << p + 1 << "  ";
    const double* row = Row(p);
    for (int32_t k = 0; k < nValsPerPlan; ++k) os << std::setw(10) << row[k];
    os << '\n';
  }
  os << "\n\n";
}
