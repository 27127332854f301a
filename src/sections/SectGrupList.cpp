/*
 * Prints the rows of a cross-section group as fixed-width tables, working from the borrowed
 * pointers in tSectRows and changing nothing. The section type in the group's record selects the
 * headings, the number of columns and whether a table appears at all. ListAreaProps goes on to the
 * section points for the types that show them, while the other tables are printed by separate
 * calls.
 */
#include "sections/SectGrupList.h"

#include <iomanip>

namespace {

struct tSectHead {
  const char* Titl;
  const char* Cols;
};
// Indexed by iSectType. Each heading takes 7 characters for each of the three leading integers and
// 10 for each parameter, the widths ListSectParams prints with, so the two must change together.
constexpr tSectHead SectHeads[nSectTypes] = {
    {"Box-shaped\n", "  Sect.  iMate  iXZpl         b         h       tfs       tfi        tw"},
    {"", ""},
    {"", ""},
    {"Generic 2D bar with flexible connectors\n", ""},
    {"H-shaped\n", "  Sect.  iMate  iXZpl         h       bfs       tfs       bfi       tfi        tw"},
    {"Thin H-shaped CS with variable height\n", "  Sect.  iMate  iXZpl        hI        hJ        bf        tf        tw"},
    {"Rectangular\n", "  Sect.  iMate  iXZpl         b         h"},
    {"Rectangular CS with variable height\n", "  Sect.  iMate  iXZpl        hI        hJ         b"},
    {"T-shaped\n", "  Sect.  iMate  iXZpl         h        bf        tf        tw"},
    {"Tubular \n", "  Sect.  iMate  iXZpl        Ri        Re"},
};

}  // namespace

void ListSectParams(std::ostream& os, const tSectGrupParm& r, const tSectRows& s)
{
  const tSectHead& hd = SectHeads[r.iSectType];
  os << hd.Titl << hd.Cols;
  // These headings extend the line begun by Cols and name the support values that end each Param
  // row: four in plane models, seven in space models. Either branch must finish the line.
  if (r.fElasSupp)
    os << (s.nDimns == 2 ? "        k1        k2       k33         e\n"
                       : "        k1        k2        k3       k11       k22       k33         e\n");
  else
    os << '\n';
  for (int32_t k = 0; k < s.nSects; ++k) {
    // Adding 1 restores the input numbering, so a row without a local plane (-1) shows 0.
    os << std::setw(7) << s.iSect[k] << std::setw(7) << s.iMate[k] + 1 << std::setw(7) << s.iXZpl[k] + 1;
    for (int32_t j = 0; j < s.nParams; ++j) os << "  " << std::setw(8) << s.Param[k][j];
    os << '\n';
  }
}

void ListAreaProps(std::ostream& os, const tSectGrupParm& r, const tSectRows& s)
{
  os << "\n  Group " << s.iSectGrup + 1 << '\n'
     << "______________________ Areas ________________________ Momements of Inertia _________\n"
     << "              Axial               Shear            Torsion               Bending\n"
     << "  Sect.          A1           B2           B3           IT           I2           I3\n";
  for (int32_t k = 0; k < s.nSects; ++k) {
    os << std::setw(6) << s.iSect[k];
    // Only the six columns named above are printed; the seventh value of a Boxd row is left out.
    for (int32_t j = 0; j < 6; ++j) os << "  " << std::setw(11) << s.AreaProp[k][j];
    os << '\n';
  }
  const int32_t t = r.iSectType;
  if (t == iSectBoxd || t == iSectHshp || t == iSectTshp) ListSectPnts(os, s);
}

void ListSectPnts(std::ostream& os, const tSectRows& s)
{
  os << "\n        ____Width_____Height______Right________Top _________Shear Center\n"
     << "  Sect.        bb         hh        y2r        y3p       y2Cv       y3Cv\n";
  // A null SectPnts ends the loop at once, leaving just the headings.
  for (int32_t k = 0; k < s.nSects && s.SectPnts; ++k) {
    const tSectPnts& p = s.SectPnts[k];
    os << std::setw(6) << s.iSect[k];
    for (double v : {p.bb, p.hh, p.y2r, p.y3p, p.y2Cv, p.y3Cv}) os << std::setw(11) << v;
    os << '\n';
  }
}

void ListStifProd(std::ostream& os, const tSectGrupParm& r, const tSectRows& s)
{
  const int32_t t = r.iSectType;
  // The rows of these types hold E and raw dimensions, which would be misread under the product
  // headings.
  if (t == iSectHvar || t == iSectRvar) return;
  os << "\n  Group " << s.iSectGrup + 1 << '\n';
  int32_t nVals = 6;
  if (t == iSectFlex) {
    os << "_____________ Stiffness Products\n"
       << "               Area      Bending\n"
       << "  Sect.         EA1          EI3\n";
    // A Flex row keeps its two products in the first two places; the two values after them are
    // plain inputs and are not listed.
    nVals = 2;
  } else {
    os << "_________  Weighted _____________ Shear   __________ Weighted Moments of Inertia ___\n"
       << "               Area               Factors          Torsion               Bending\n"
       << "  Sect.         EA1           B2           B3          GIT          EI2          EI3\n";
  }
  for (int32_t k = 0; k < s.nSects; ++k) {
    os << std::setw(6) << s.iSect[k];
    for (int32_t j = 0; j < nVals; ++j) os << "  " << std::setw(11) << s.StifProd[k][j];
    os << '\n';
  }
}
