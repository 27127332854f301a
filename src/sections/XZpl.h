#pragma once
// cXZpl: the table of local xz planes of bar cross-sections. It owns nXZpls
// rows of four values, Vx, Vy, Vz and Theta (degrees); row p belongs to
// plane p+1. Sized by the first pass, filled by ReadXZpl in the second,
// listed by ListXZpl. Rows are addressed 0-based.
#include <cstdint>
#include <ostream>
#include <vector>

class cReader;

class cXZpl {
public:
  static constexpr int32_t nValsPerPlan = 4;

  explicit cXZpl(int32_t nXZpls);

  int32_t NumPlans() const { return nXZpls; }
  // Vx, Vy, Vz, Theta of plane iXZpl (0-based, 0 <= iXZpl < NumPlans()).
  const double* Row(int32_t iXZpl) const { return Vals.data() + static_cast<std::size_t>(iXZpl) * nValsPerPlan; }

  // Second pass over :XZPL (after the header line); lists the table on the
  // console, or ends the run (5000) after reporting every bad plane number.
  void ReadXZpl(cReader& rd);
  void ListXZpl(std::ostream& os) const;

private:
  double* Row(int32_t iXZpl) { return Vals.data() + static_cast<std::size_t>(iXZpl) * nValsPerPlan; }

  int32_t nXZpls = 0;
  std::vector<double> Vals;  // [nXZpls][nValsPerPlan]
};
