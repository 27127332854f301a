/*
 * Turns :MATE input into property rows and feeds them to the elasticity law of the group.
 * CountMateBlock has to run first: it stores size and symmetry in MateGrup and skips the material
 * lines. The constructor takes that record to size Prop and pick the law, ReadMate fills the rows,
 * and GetElasMatx then passes one row to the law. Input numbers start at 1 and table indices at 0;
 * the readers convert and Row checks the bounds.
 */
#include "materials/MateLinrElas.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "materials/MateGrup.h"

namespace {

// Being noreturn, it lets the refused cases of TisoLaw end without a return value.
[[noreturn]] void RefuseMedium(const char* text)
{
  std::cerr << text;
  ErrorExit(ExitCode::InputData);
}

// Null is an accepted result here: the object is still built and its getters work, and only
// GetElasMatx ends the run over it.
tElasLaw IsotLaw(int32_t iMedm)
{
  switch (iMedm) {
    case iMedmAxisSymm: return ElasIsotAxisSymm;
    case iMedmAxisShel: return ElasIsotAxisShel;
    case iMedmFram2D:
    case iMedmFram3D: return ElasIsotFramShel;
    case iMedmPlanStrn: return ElasIsotPlanStrn;
    case iMedmPlanStrs: return ElasIsotPlanStrs;
    case iMedmTridimns: return ElasIsotTridimns;
    default: return nullptr;  // trusses use the property getters only
  }
}

// Unlike IsotLaw this hands back no null: a medium without a law ends the run while the group is
// being constructed.
tElasLaw TisoLaw(int32_t iMedm)
{
  switch (iMedm) {
    case iMedmPlanStrn: return ElasTisoPlanStrn;
    case iMedmPlanStrs: return ElasTisoPlanStrs;
    case iMedmFram2D:
    case iMedmFram3D:
    case iMedmTrus2D:
    case iMedmTrus3D: RefuseMedium("ERROR: Tiso material not implemented for bars.");
    default: RefuseMedium("ERROR: Medium type not implemented.");
  }
}

}  // namespace

cMateLinrElas::cMateLinrElas(int32_t iMateGrup) : iMateGrup(iMateGrup)
{
  const tMateGrup& rec = MateGrup[iMateGrup];
  nMates = rec.nMates;
  iSymm = rec.iSymm;
  ElasLaw = iSymm == 0 ? IsotLaw(AnlsParm.iMedm) : TisoLaw(AnlsParm.iMedm);
  // Widened before multiplying, since 200,000,000 materials times 16 is 3.2e9, beyond int32_t. The
  // zero fill matters too: isotropic lines leave slots 1, 3, 8 to 11 and 15 unset.
  AllocTabl(Prop, static_cast<uint64_t>(nMates) * nPropsPerMate, 0.0,
            "the materials of material group " + std::to_string(iMateGrup + 1));
}

void cMateLinrElas::CountMateBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of material groups");
  rd.SkipLine();
  ModlSize.nMateGrups = n;
  // MateGrup has nMaxmMateGrups entries, so this bound together with the check of g against n
  // keeps every write to g - 1 inside the array.
  if (n > nMaxmMateGrups) {
    std::cout << "ERROR: number of material grups " << n << " greater than 'nMaxmMateGrups' (" << nMaxmMateGrups
              << ").";
    ErrorExit(ExitCode::InputData);
  }
  if (n < 1) return;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = rd.Int("the material group number");
    const int32_t nMatesRead = rd.Int("the number of materials");
    const std::string kywd = rd.Word("the material type");
    // Groups may come in any order because g selects the record; a number given twice overwrites
    // the earlier record.
    if (g < 1 || g > n) {
      std::cout << "ERROR, material group number " << g << " outside range.";
      ErrorExit(ExitCode::InputData);
    }
    int32_t symm = 0;
    if (kywd == "ElasLinrIsot")
      symm = 0;
    else if (kywd == "ElasLinrTiso")
      symm = 1;
    else {
      std::cout << "ERROR: material symmetry [" << kywd << "] not implemented.\n";
      rd.Note();
      ErrorExit(ExitCode::InputData);
    }
    // A negative count would size the material table absurdly.
    if (nMatesRead < 0)
      rd.Fail("number of materials [" + std::to_string(nMatesRead) + "] of material group " + std::to_string(g) +
              " is negative.");
    MateGrup[g - 1].nMates = nMatesRead;
    MateGrup[g - 1].MateType = kywd;
    MateGrup[g - 1].iSymm = symm;
    rd.SkipLine();
    // With 3 materials, the rest of the group line and then 3 more lines are passed, so the next
    // turn starts at the next group's number.
    rd.SkipLines(nMatesRead, "the material lines");
  }
}

const double* cMateLinrElas::Row(int32_t iMate) const
{
  if (iMate < 0 || iMate >= nMates) {
    std::cout << "ERROR: material index [" << iMate << "] outside material group " << iMateGrup + 1 << ".\n";
    ErrorExit(ExitCode::NotAvailable);
  }
  // Rows lie end to end: index 2 starts at element 32.
  return Prop.data() + static_cast<std::size_t>(iMate) * nPropsPerMate;
}

double* cMateLinrElas::Row(int32_t iMate)
{
  // Casting const away is legal because this overload runs on a non-const object; the bounds check
  // stays in one place.
  return const_cast<double*>(static_cast<const cMateLinrElas*>(this)->Row(iMate));
}

bool cMateLinrElas::ReadIsot(cReader& rd)
{
  const int32_t i = rd.Int("the material number");
  const double E = rd.Real("E");
  const double nu = rd.Real("nu");
  const double rho = rd.Real("rho");
  const double alpha = rd.Real("alpha");
  const double T0 = rd.Real("T0");
  // Written as negated comparisons so that a NaN, for which each comparison is false, is rejected
  // as well. The check also has to precede Row, whose own failure would end the run before later
  // lines are examined.
  if (i < 1 || i > nMates || !(E > 0.0) || !(nu >= 0.0 && nu <= 0.5)) {
    std::cout << "ERROR: material [" << i << "] or its properties are outside allowed ranges.";
    return false;
  }
  double* p = Row(i - 1);
  p[0] = E;
  p[6] = nu;
  p[12] = rho;
  p[13] = alpha;
  p[14] = T0;
  return true;
}

bool cMateLinrElas::ReadTiso(cReader& rd)
{
  const int32_t i = rd.Int("the material number");
  const double E1 = rd.Real("E1");
  const double E2 = rd.Real("E2");
  const double G12 = rd.Real("G12");
  const double nu12 = rd.Real("nu12");
  const double nu23 = rd.Real("nu23");
  const double m1 = rd.Real("m1");
  const double m2 = rd.Real("m2");
  const double m3 = rd.Real("m3");
  const double rho = rd.Real("rho");
  const double alpha = rd.Real("alpha");
  const double T0 = rd.Real("T0");
  if (i < 1 || i > nMates || !(E1 > 0.0) || !(E2 > 0.0) || !(G12 > 0.0)) {
    std::cout << "ERROR: material [" << i << "] or its properties are outside allowed ranges.";
    return false;
  }
  bool ok = true;
  const double mm = m1 * m1 + m2 * m2 + m3 * m3;
  double* p = Row(i - 1);
  p[0] = E1;
  p[1] = E2;
  p[3] = G12;
  p[6] = nu12;
  p[8] = nu23;
  // The axis is stored with unit length: (3, 4, 0) gives mm = 25, len = 5 and the stored axis
  // (0.6, 0.8, 0). A null vector has no direction and would divide by zero.
  if (mm == 0.0) {
    std::cout << "ERROR: material " << i << " with null orientation vector.\n";
    ok = false;
  } else {
    const double len = std::sqrt(mm);
    p[9] = m1 / len;
    p[10] = m2 / len;
    p[11] = m3 / len;
  }
  p[12] = rho;
  p[13] = alpha;
  p[14] = T0;
  return ok;
}

void cMateLinrElas::ReadMate(cReader& rd, int32_t nLines)
{
  bool fError = false;
  // Rejected lines only set the flag, so the remaining ones are still read and reported before the
  // run ends. The smaller count limits reading to the rows the table has.
  for (int32_t l = 0; l < std::min(nLines, nMates); ++l) {
    const bool ok = iSymm == 0 ? ReadIsot(rd) : ReadTiso(rd);
    if (!ok) fError = true;
  }
  if (fError) ErrorExit(ExitCode::InputData);
  ListMate(std::cout);
}

void cMateLinrElas::ListMate(std::ostream& os) const
{
  const char* gap10 = "          ";
  const char* gap5 = "     ";
  if (iSymm == 0) {
    os << gap5 << "Mate." << gap10 << "    E" << gap10 << "   nu" << gap10 << "  rho" << gap10 << "alpha" << gap10
       << "   T0\n";
    for (int32_t i = 0; i < nMates; ++i) {
      const double* p = Prop.data() + static_cast<std::size_t>(i) * nPropsPerMate;
      os << gap5 << std::setw(5) << i + 1;
      // These slots follow the heading order E, nu, rho, alpha, T0.
      for (int k : {0, 6, 12, 13, 14}) os << std::setw(15) << p[k];
      os << '\n';
    }
  } else {
    os << gap5 << "Mate." << gap10 << "   E1" << gap10 << "   E2" << gap10 << "  G12" << gap5 << " nu12" << gap5
       << " nu23\n";
    os << gap10 << "   m1" << gap5 << "   m2" << gap5 << "   m3" << gap5 << "  rho" << gap5 << "alpha" << gap5
       << "   T0\n";
    // Each material takes two output lines, matching the two heading lines.
    for (int32_t i = 0; i < nMates; ++i) {
      const double* p = Prop.data() + static_cast<std::size_t>(i) * nPropsPerMate;
      os << gap5 << std::setw(5) << i + 1 << std::setw(15) << p[0] << std::setw(15) << p[1] << std::setw(15) << p[3]
         << std::setw(10) << p[6] << std::setw(10) << p[8] << '\n';
      os << std::setw(15) << p[9] << std::setw(10) << p[10] << std::setw(10) << p[11] << std::setw(10) << p[12]
         << std::setw(10) << p[13] << std::setw(10) << p[14] << '\n';
    }
  }
  os << '\n';
}

void cMateLinrElas::GetElasMatx(double* D, double* v, int32_t iMate) const
{
  // Reached with a null law for isotropic groups in media that IsotLaw does not list.
  if (!ElasLaw) {
    std::cout << "ERROR: no elasticity matrix for the medium of material group " << iMateGrup + 1 << ".\n";
    ErrorExit(ExitCode::NotAvailable);
  }
  ElasLaw(D, v, Row(iMate));
}

void cMateLinrElas::GetElasMatxThck(double* D, double* v, int32_t iMate, double thck)
{
  // The thickness must be in the row before the law reads it. It stays there, so later GetElasMatx
  // calls for this material see the last value set, which is why this method is not const.
  Row(iMate)[15] = thck;
  GetElasMatx(D, v, iMate);
}
