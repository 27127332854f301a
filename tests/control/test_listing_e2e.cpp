// The frame of the input listing: banner with the codes read from the file,
// title, units, the section rulers and group headers, the gravity table and
// the cross-section property tables, on models run by the built program.
#include <gtest/gtest.h>

#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using Tables::After;
using Tables::Rows;

// Everything here is literal text except '@', which stands for the medium number. It is the only
// '@' in the string, so a search for that character finds the right place.
const std::string kBanner =
    "               ==============================================\n"
    "               | Vorel -  Structural Analysis               |\n"
    "               |          Analysis-1 Medium-@               |\n"
    "               |          2019sep10 - Version 64            |\n"
    "               |                                            |\n"
    "               |--------------------------------------------|\n"
    "               |          OOP Finite Element Analysis       |\n"
    "               ==============================================\n\n\n";

// Puts the medium number in place of the '@'. The frame of the box stays aligned only for
// one-digit numbers, which all callers pass (2, 3, 7 and 8).
std::string Banner(int iMedm)
{
  std::string b = kBanner;
  b.replace(b.find('@'), 1, std::to_string(iMedm));
  return b;
}

// The shared portal frame with three loadings and a gravity table for
// loadings 2 and 3 only. Rect 0.3 x 0.5 of E = 2e8.
std::string FrameWithGravity()
{
  // Both edits are found by their text in the shared model. If that text changes there, find gives
  // npos and replace or insert throws std::out_of_range.
  std::string dat = Models::PlaneFrame;
  // The 39 characters are the 26 of the parameter line, its newline and the 12 of "Portal frame".
  // The last number of the line goes from 1 to 3 loadings, so that the :GRAV numbers 2 and 3 are
  // in range.
  dat.replace(dat.find("LinrStat Fram_2D_ 64 0 1 1\nPortal frame"), 39, "LinrStat Fram_2D_ 64 0 1 3\nFrame listing");
  dat.insert(dat.find(":NODE"), ":GRAV\n2 0.0 -9.81\n3 1.5 0.0\n0\n");
  return dat;
}

// Built before main runs, so an exception from the edits above would end the whole test program
// and not just one test.
const std::string kFrame = FrameWithGravity();

}  // namespace

TEST(ListingE2E, FrameModelSectionsInOrder)
{
  const tRun r = RunVorel(kFrame);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string lis = r.File("model.lis");
  // The expected start of the listing, down to the column titles of the coordinates. Loading 1 has
  // no :GRAV line and so no row in the gravity table.
  const std::string head = Banner(2) + "\n\nFrame listing\n\nUNITS\n" +
                           "  Force       : kN\n  Length      : m\n  Time        : s\n  Temperature : C\n\n" +
                           "\n\n\n  ------------  Linear Elastic Analysis  ------------ \n\n" +
                           "\n\n>=============================================== Gravity Forces\n\n"
                           ">------------------------------------- Accelerations\n"
                           " Loading             g1             g2\n"
                           "       2              0          -9.81\n\n"
                           "       3            1.5              0\n\n"
                           ">=============================================== NODES [ 3 ]\n\n"
                           ">------------------------------------- Coordinates\n"
                           " Node             X1             X2\n";
  // rfind with position 0 can match only at the very start, so nothing may come before the banner.
  EXPECT_EQ(lis.rfind(head, 0), 0u) << lis;

  // The major sections follow one another in this order.
  const std::string order[] = {
      ">=============================================== NODES [ 3 ]\n\n",
      ">------------------------------------- DOF List\n",
      ">------------------------------------- BC Nodal Forces\n",
      "\n>=============================================== Materials [ 1 ]\n\n"
      ">------------------------------------- Parameters\n\n  Group\n",
      ">=============================================== Cross-sections [ 1 ]\n\n"
      ">------------------------------------- Parameters\n\n  Group 1  -- Rectangular\n"
      "  Sect.  iMate  iXZpl         b         h\n"
      "      1      1      0       0.3       0.5\n",
      "\n>------------------------------------- Area Properties\n\n  Group 1\n"
      "______________________ Areas ________________________ Momements of Inertia _________\n"
      "              Axial               Shear            Torsion               Bending\n"
      "  Sect.          A1           B2           B3           IT           I2           I3\n",
      "\n>------------------------------------- Properties\n\n  Group 1\n"
      "_________  Weighted _____________ Shear   __________ Weighted Moments of Inertia ___\n"
      "               Area               Factors          Torsion               Bending\n"
      "  Sect.         EA1           B2           B3          GIT          EI2          EI3\n",
      "\n\n>=============================================== Groups of Elements [ 1 ]\n\n"
      ">------------------------------------- Group 1 <-> BarrFram [ 2 ]\n"
      " Elem   N1   N2   Sect   Rlse\n"
      "    1    1    2      1      0\n"
      "    2    2    3      1      0\n\n\n",
  };
  // The search starts again at 0, so the NODES header already checked as part of the head is found
  // once more as the first entry.
  std::size_t at = 0;
  for (const std::string& s : order) {
    const auto p = lis.find(s, at);
    ASSERT_NE(p, std::string::npos) << "missing after " << at << ":\n" << s << "\n----\n" << lis;
    // Going on from the end of the match makes the order count: a section printed too early is not
    // found any more and is reported as missing.
    at = p + s.size();
  }
  // The last entry ends with the element table and its blank lines, so this fails if anything is
  // printed after them.
  EXPECT_EQ(at, lis.size()) << lis.substr(at);

  // A = b h, I2 = h b^3 / 12, I3 = b h^3 / 12 and their products with E.
  const double b = 0.3, h = 0.5, E = 2.0e8, A = b * h, I2 = h * b * b * b / 12, I3 = b * h * h * h / 12;
  const auto area = Rows(After(lis, "Area Properties\n"), 1);
  // The size checks use ASSERT because the lines below index the row; with EXPECT a missing row
  // would be read out of bounds.
  ASSERT_EQ(area.size(), 1u);
  ASSERT_EQ(area[0].size(), 7u);
  EXPECT_EQ(area[0][0], 1);
  // Columns follow the printed header: 0 is the section number, 1 the area, 5 and 6 the two
  // bending inertias. Tolerances are relative to the expected value, as the table shows rounded
  // numbers.
  EXPECT_NEAR(area[0][1], A, 1e-6 * A);
  EXPECT_NEAR(area[0][5], I2, 1e-5 * I2);
  EXPECT_NEAR(area[0][6], I3, 1e-5 * I3);
  // The whole ruler is searched for, since "Properties\n" alone would match the end of the "Area
  // Properties" heading first and give the wrong table.
  const auto prop = Rows(After(lis, ">------------------------------------- Properties\n"), 1);
  ASSERT_EQ(prop.size(), 1u);
  ASSERT_EQ(prop[0].size(), 7u);
  EXPECT_EQ(prop[0][0], 1);
  EXPECT_NEAR(prop[0][1], E * A, 1e-5 * E * A);
  EXPECT_NEAR(prop[0][5], E * I2, 1e-5 * E * I2);
  EXPECT_NEAR(prop[0][6], E * I3, 1e-5 * E * I3);
}

// The listing's banner names the medium read from the file; the console
// banner, written before the file is read, always shows medium 2.
TEST(ListingE2E, BannerShowsMediumOfFile)
{
  struct tCase {
    const char* medm;
    int iMedm;
    const char* rstr;  // restraint codes of both nodes
    const char* coor;  // coordinates of node 2
  };
  // The number of restraint codes follows the medium: 2 and 3 for the plane and space truss, 3 and
  // 6 for the plane and space frame. All are 1, so both nodes are fully held.
  for (const tCase c : {tCase{"Trus_2D_", 7, "1 1", "1 0"}, tCase{"Trus_3D_", 8, "1 1 1", "1 0 0"},
                        tCase{"Fram_3D_", 3, "1 1 1 1 1 1", "1 0 0"}, tCase{"Fram_2D_", 2, "1 1 1", "1 0"}}) {
    SCOPED_TRACE(c.medm);
    const bool fFram = std::string(c.medm).rfind("Fram", 0) == 0;
    // The length of the text tells the dimension: "1 0" has 3 characters and needs two zeros for
    // node 1, "1 0 0" has 5 and needs three.
    const std::string zero = std::string(c.coor).size() == 3 ? "0 0" : "0 0 0";
    const std::string dat = std::string(":PARM\nLinrStat ") + c.medm + " 64 0 1 1\nT\nkN m s C\n:PLOT\nNone\n" +
                            ":NODE\n2\n::COOR 1.0\n1 " + zero + "\n2 " + c.coor + "\n::RSTR\n1 " + c.rstr + "\n2 " +
                            c.rstr + "\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1.0 0.3 0 0 0\n" +
                            ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n:BARR\n1 BarrMatrAnls\n1 " +
                            (fFram ? "BarrFram" : "BarrTrus") + " 1 0 0\n::CONN\n1 1 2 1" + (fFram ? " 0" : "") +
                            "\n0\n::END\n:END\n";
    const tRun r = RunVorel(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(r.File("model.lis").rfind(Banner(c.iMedm) + "\n\nT\n\nUNITS\n", 0), 0u) << r.File("model.lis");
    // For media 7, 8 and 3 the two banners must differ; only for Fram_2D_ are they the same, so
    // that case alone could not tell which number was printed.
    EXPECT_EQ(r.Out.rfind(Banner(2), 0), 0u) << r.Out;
  }
}
