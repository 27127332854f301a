// :ATTR and :BODY end to end: the listing and result tables with their exact
// texts, and every refusal of both passes and of the group constructor with
// its message and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

// A plate 2 x 1 of two Quad 4 elements, nodes 1-3 at y = 0, 4-6 at y = 1;
// held at x = 0, pulled at x = 2 in loading 1 (and pushed up in loading 2).
std::string Plate(const std::string& medm, const std::string& attr, const std::string& body, int nLoads = 1,
                  const std::string& more = "")
{
  // The other tests edit or extend this text, so its wording matters. The plain plate holds "64 0
  // 1 1" exactly once, with the last number being nLoads, and the "::END" of the node block stands
  // directly before ":MATE"; ConstraintEquationsTieBodyNodes searches for both. Nodes 3 and 6 get
  // equal forces in direction 1, so loading 1 is symmetric about y = 0.5.
  std::string s = ":PARM\nLinrStat " + medm + " 64 0 1 " + std::to_string(nLoads) +
                  "\nPlate\nkN m s C\n:NODE\n6\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n4 0 1\n5 1 1\n6 2 1\n"
                  "::RSTR\n1 1 1\n4 1 1\n0\n::BCNF " + std::to_string(nLoads) + " 4\n1\n3 1 5\n6 1 5\n0\n";
  // The ::BCNF header above already announces nLoads loadings, so the list of the second one must
  // follow when nLoads is 2. Other values add nothing here.
  if (nLoads == 2) s += "2\n3 2 1\n6 2 1\n0\n";
  // The blocks go in the order material, attributes, body, and `more` last, before the closing
  // ":END". An empty string simply leaves its block out, which is how the refusal cases drop :ATTR
  // or :BODY.
  s += "::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n" + attr + body + more + ":END\n";
  return s;
}

// The group header holds the group number, the number of sets, the material group number, the
// stress flag and the label of the value column. The row after it holds the set number, the
// material number and the thickness: set 1, material 1, 0.5.
const std::string Attr1 = ":ATTR\n1\n1 1 1 0 Thick\n1 1 0.5\n";
// The second line gives the number of groups and the element type. The group line holds the group
// number, geometry, nodes per element, attribute group and density flag. A record is an element
// number, its nodes counterclockwise and its attribute set, and a single 0 closes the list.
const std::string Body1 = ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n11 1 2 5 4 1\n12 2 3 6 5 1\n0\n::END\n";

// Line (from 1) of the first occurrence of mark.
int LineOf(const std::string& text, const std::string& mark)
{
  // Only the first occurrence counts, so a mark must be long enough to be unique up to its place.
  // "::END" alone would find the end of the node block, while "::END\n:END" finds the end of the
  // body block.
  const std::size_t p = text.find(mark);
  EXPECT_NE(p, std::string::npos) << mark;
  // EXPECT_NE does not stop the function, so a missing mark arrives here as npos. Capping it at
  // the text's size keeps the iterator in range; the result is then the last line, next to the
  // failure already reported. A mark at the very start has no newline before it and gives 1.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(p, text.size())), '\n'));
}

// Sets s flush right in w columns, as Right("X1", 12) gives ten blanks and "X1"; a longer text
// comes back whole. The comparison is made in int because w - s.size() is unsigned and would wrap
// to a huge count for a text wider than w. A newline at the end of s counts as one of the w
// characters.
std::string Right(const std::string& s, int w) { return std::string(w > int(s.size()) ? w - s.size() : 0, ' ') + s; }

}  // namespace

TEST(BodyBlock, ListingOfAttributesAndConnectivity)
{
  // Set 2 is given before set 1, and the expected table has them in order of their numbers. The
  // label "Thick-mm" must come back as the heading of the value column.
  const std::string attr = ":ATTR\n1\n1 2 1 1 Thick-mm\n2 1 0.25\n1 1 0.5\n";
  tRun r = RunVorel(Plate("PlanStrs", attr, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 2\n::CONN\n11 1 2 5 4 2\n12 2 3 6 5 1\n0\n::END\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string lis = r.File("model.lis");
  // One text serves both checks below, so the listing and the console must show the same table,
  // blanks included.
  const std::string attrTable = "  Attr.  iMate  Thick-mm\n      1      1         0.5\n      2      1        0.25\n";
  EXPECT_NE(lis.find(">=============================================== Attributes [ 1 ]\n\n  Group 1\n" + attrTable),
            std::string::npos)
      << lis;
  // The console shows the table while reading.
  EXPECT_NE(r.Out.find(" ATTR,\n" + attrTable), std::string::npos) << r.Out;
  // A density flag of 2 is no density load.
  EXPECT_NE(lis.find("\n\n>=============================================== Groups of Elements [ 1 ]\n\n"
                     ">------------------------------------- Group 1 <-> Quad-4n [ 2 ]\n"
                     "   iAttrGrup   fDensLoad\n           1           0\n\n"
                     " Elem   N1   N2   N3   N4   Attr\n"
                     "   11    1    2    5    4      2\n"
                     "   12    2    3    6    5      1\n\n\n"),
            std::string::npos)
      << lis;
  // A body-only model: no cross-section, release or bar sections; the
  // results begin with the body results.
  EXPECT_EQ(lis.find("Cross-sections"), std::string::npos);
  // Searching backwards from position 0 can match only at the start of the file, so the result is
  // 0 exactly when model.out begins with this text.
  EXPECT_EQ(r.File("model.out").rfind(">=============================================== FINITE ELEMENT RESULTS\n\n"
                                      ">------------------------------------- Group - 1 (Quad)\n", 0),
            0u);
}

TEST(BodyBlock, GroupsInAnyOrderAndElementNumbersOverAllGroups)
{
  // Group 2 (triangles, attribute group 2) is given before group 1.
  const std::string attr = ":ATTR\n2\n2 1 1 0 T2\n1 1 0.2\n1 1 1 0 T1\n1 1 0.5\n";
  // Group 2 numbers its elements 7 and 9 and group 1 uses 4, so the numbers need be neither
  // consecutive nor increasing from group to group as read.
  const std::string body = ":BODY\n2 BodyGenrDisp\n2 Tria 3 2 0\n::CONN\n7 2 3 6 1\n9 2 6 5 1\n0\n::END\n"
                           "1 Quad 4 1 0\n::CONN\n4 1 2 5 4 1\n0\n::END\n";
  tRun r = RunVorel(Plate("PlanStrs", attr, body));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string lis = r.File("model.lis");
  const auto g1 = lis.find("Group 1 <-> Quad-4n [ 1 ]"), g2 = lis.find("Group 2 <-> Tria-3n [ 2 ]");
  ASSERT_NE(g1, std::string::npos) << lis;
  ASSERT_NE(g2, std::string::npos) << lis;
  // Group 1 was read last and must still be listed first: the listing goes by group number, not by
  // input order.
  EXPECT_LT(g1, g2);
  EXPECT_NE(lis.find("    7    2    3    6      1\n    9    2    6    5      1\n"), std::string::npos);
  // An element number of group 1 used again in group 2.
  const std::string twice = ":BODY\n2 BodyGenrDisp\n2 Tria 3 2 0\n::CONN\n4 2 3 6 1\n9 2 6 5 1\n0\n::END\n"
                            "1 Quad 4 1 0\n::CONN\n4 1 2 5 4 1\n0\n::END\n";
  tRun t = RunVorel(Plate("PlanStrs", attr, twice));
  // An exit status keeps only the low eight bits of the code: 5000 - 19 x 256 = 136. The full code
  // is checked in the console text.
  EXPECT_EQ(t.Status, 136);
  EXPECT_NE(t.Out.find("ERROR: repeated element [4] in connectivity list.\n\n  Error code = 5000\n"), std::string::npos)
      << t.Out;
}

TEST(BodyBlock, LargeGroupsListNoConnectivity)
{
  // 500 elements of one triangle each, repeated over the same three nodes
  // (two of them held, so that the triangles cannot turn).
  std::ostringstream conn;
  // Each record has an element number of its own, since a repeated one would be refused. Nodes 1,
  // 2, 4 run counterclockwise, and 1 and 4 are the held ones.
  for (int e = 1; e <= 500; ++e) conn << e << " 1 2 4 1\n";
  tRun r = RunVorel(Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Tria 3 1 0\n::CONN\n" + conn.str() + "0\n::END\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Two blank lines come straight after the row of flags, where the small groups of the tests
  // above have the heading " Elem   N1 ..." and their records.
  EXPECT_NE(r.File("model.lis").find("Group 1 <-> Tria-3n [ 500 ]\n   iAttrGrup   fDensLoad\n           1           0\n\n\n"),
            std::string::npos);
}

TEST(BodyBlock, ResultHeadersOfEveryMedium)
{
  // nStrs and nStrn count the stress and strain columns of the second heading line, 12 characters
  // each. The counts differ by medium: plane stress has three stresses and four strains, plane
  // strain four and three.
  struct {
    const char* Medm;
    int nStrs, nStrn;
    std::string Line2;
  } cases[] = {
      {"PlanStrs", 3, 4, " iLoad         S11         S22         S12         E11         E22         E12        *E33\n"},
      {"PlanStrn", 4, 3, " iLoad         S11         S22         S12        *S33         E11         E22         E12\n"},
      {"AxisSymm", 4, 4,
       " iLoad         Srr         Szz         Srz         Stt         Err         Ezz         Erz         Ett\n"},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Plate(c.Medm, Attr1, Body1, 2));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    // The first heading line ends each title over the last column of its part. "Coor" ends at 36 =
    // 12 for "  Elem Point" + 2 x 12 for the coordinates. The stress part has 6 more than its
    // columns for " iLoad", so plane stress takes 3 x 12 + 6 = 42. The strain title includes its
    // newline in the width and so ends one column early. The number of the first element, 11,
    // follows on a line of its own.
    const std::string head = Right("Coor", 36) + Right("Stress", 12 * c.nStrs + 6) +
                             Right("Engineering Strain\n", 12 * c.nStrn) + "  Elem Point" + Right("X1", 12) +
                             Right("X2", 12) + c.Line2 + "    11\n";
    EXPECT_NE(out.find(head), std::string::npos) << c.Medm << "\n" << out;
    // The second loading of a point starts under the first one.
    const auto lines = Tables::Lines(Tables::After(out, head), 2);
    ASSERT_EQ(lines.size(), 2u);
    // The second line leaves the point number and both coordinates blank, 12 + 2 x 12 = 36
    // characters, and then has the loading number in 6.
    EXPECT_EQ(lines[1].substr(0, 42), std::string(36, ' ') + "     2") << c.Medm;
    EXPECT_EQ(lines[0].substr(0, 12), "           1");
  }
}

TEST(BodyBlock, ResultHeaderOfSolids)
{
  const std::string dat =
      ":PARM\nLinrStat Tridimns 64 0 0 1\nCube\nkN m s C\n:NODE\n8\n::COOR 1\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n"
      "5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n::RSTR\n1 1 1 1\n2 1 1 1\n3 1 1 1\n4 1 1 1\n0\n::BCNF 1 1\n1\n7 3 1\n0\n"
      "::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n" + Attr1 +
      ":BODY\n1 BodyGenrDisp\n1 Hexa 8 1 0\n::CONN\n1 1 2 3 4 5 6 7 8 1\n0\n::END\n:END\n";
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  // The widths follow the plane case with three coordinates and six components: 12 + 3 x 12 = 48,
  // 6 x 12 + 6 = 78 and 6 x 12 = 72.
  const std::string head = Right("Coor", 48) + Right("Stress", 78) + Right("Engineering Strain\n", 72) +
                           "  Elem Point          X1          X2          X3 iLoad         "
                           "S11         S22         S33         S12         S23         S31         "
                           "E11         E22         E33         E12         E23         E31\n     1\n";
  const std::string out = r.File("model.out");
  EXPECT_NE(out.find(head), std::string::npos) << out;
  // Eight points, in tensor order: the third is (-g, g, -g) of the cube.
  const auto rows = Tables::Rows(Tables::After(out, head), 8);
  ASSERT_EQ(rows.size(), 8u);
  // The Gauss points of the unit cube lie at (1 -+ 1/sqrt 3) / 2, that is 0.21132 and 0.78868. The
  // third point tells the orders apart: in tensor order x1 runs fastest and the point is low in
  // x1, while in the order of the corner nodes it would be high in x1 as well.
  EXPECT_NEAR(rows[2][1], 0.21132, 1e-5);
  EXPECT_NEAR(rows[2][2], 0.78868, 1e-5);
  EXPECT_NEAR(rows[2][3], 0.21132, 1e-5);
}

TEST(BodyBlock, RefusalsOfBothPassesAndOfTheGroups)
{
  // A sound list for the cases whose fault lies elsewhere, so that the connectivity adds no
  // message of its own.
  const std::string conn2 = "::CONN\n1 1 2 5 4 1\n2 2 3 6 5 1\n0\n::END\n";
  // Some cases expect several messages from one run, because errors are gathered before the stop.
  // In the list with element 2 twice, the second record also names node 9 of 6 and set 2 of 1,
  // which makes three messages. The clockwise element 7 is a unit square mapped from the 2 x 2
  // reference square, so its determinant is -(1/2 x 1/2) = -0.25.
  struct {
    std::string Dat;
    std::string Message;
    int Code;
  } cases[] = {
      // first pass
      {Plate("PlanStrs", Attr1, ":BODY\n9 BodyGenrDisp\n"),
       "ERROR: number of element groups [9] greater than 'nMaxmElemGrups' (8).", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n2 Quad 4 1 0\n" + conn2),
       "ERROR, element group number [2] outside range.", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDsp\n1 Quad 4 1 0\n" + conn2),
       "ERROR: elemente type BodyGenrDsp not available.", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Pent 4 1 0\n" + conn2),
       "ERROR: element geometry [Pent] not implemented.\n", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n0\n::ENDS\n"),
       "\nERROR: missing '::END' or command not implemented in ':Elem'.", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 Shel4nQdBatt\n1 Quad 8 1 0\n" + conn2),
       "ERROR: shell element Shel4nQdBatt available only as a 4-node quadrilateral.\n", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n1 2 3 6 5 1\n0\n::END\n"),
       "ERROR: trying to read , check element numbering in element groups.\n", 5000},
      {Plate("PlanStrs", "", ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n" + conn2),
       "ERROR: trying to read , missing ATTR or SECT block.\n", 5000},
      {Plate("PlanStrs", ":ATTR\n6\n", ""), "ERROR: number of attributes groups 6 greater than 'nMaxmAttrGrups' (5).",
       5000},
      {Plate("PlanStrs", ":ATTR\n1\n1 1 1 2 Thick\n1 1 0.5\n", ""), "ERROR, stress flag 2 not implemented.", 5000},
      {Plate("PlanStrs", ":ATTR\n1\n0 1 3 0 Thick\n1 1 0.5\n", ""),
       "ERROR, Attributes group number 0 outside range.ERROR, material group number 3 outside range.\n", 5000},
      // group construction
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 6 1 0\n" + conn2),
       "ERROR: quadrilateral shape function not implemented.", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Line 2 1 0\n::CONN\n1 1 2 1\n0\n::END\n"),
       "ERROR: element geometry not implemented.", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Tetr 4 1 0\n::CONN\n1 1 2 5 4 1\n0\n::END\n"),
       "ERROR: element geometry [Tetr] of element group [1] needs a three-dimensional medium.\n", 5001},
      {Plate("Trus_2D_", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n" + conn2),
       "ERROR: medium description not implemented.", 5000},
      // second pass
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 2 0\n" + conn2),
       "ERROR, attribute group number 2 outside range.\n", 5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n2 1 2 5 4 1\n2 2 3 6 9 2\n0\n::END\n"),
       "ERROR: repeated element [2] in connectivity list.\n"
       "ERROR: element [2] with node connectivity outside allowed range.\n"
       "ERROR: section properties [2] outside allowed range.\n",
       5000},
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\nconn\n" + conn2),
       "ERROR: trying to read ':BODY::'", 5000},
      {Plate("PlanStrs", ":ATTR\n1\n1 1 1 0 Thick\n3 2 0.5\n", ""),
       "ERROR: Attribute set number [3] outside range.\nERROR: Attribute set [1] with material number [2] outside range.\n"
       "\n  Attr.  iMate  Thick\n      1      1         0.5\n",
       5000},
      // a plane-stress thickness that is not positive (a negative one
      // turned every reaction over)
      {Plate("PlanStrs", ":ATTR\n1\n1 1 1 0 Thick\n1 1 -0.5\n", Body1),
       "ERROR: attribute set [1] of attribute group [1] has the thickness [-0.5]; a plane-stress thickness must be "
       "positive.\n\n  Attr.  iMate  Thick\n      1      1        -0.5\n",
       5000},
      // an element numbered clockwise
      {Plate("PlanStrs", Attr1, ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n7 2 5 6 3 1\n0\n::END\n"),
       "ERROR: element [7] of element group [1] has a zero or negative Jacobian determinant [-0.25] at integration point "
       "[1].\n",
       5000},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(c.Dat);
    // The status is the code modulo 256, 136 for 5000 and 137 for 5001, so the text below has to
    // tell the full codes apart.
    EXPECT_EQ(r.Status, c.Code % 256) << c.Message << "\n" << r.Out;
    // The message must stand directly before the error code, which makes it the last one printed.
    // Messages that end in a newline of their own therefore have a blank line before the code.
    EXPECT_NE(r.Out.find(c.Message + "\n  Error code = " + std::to_string(c.Code) + "\n"), std::string::npos)
        << c.Message << "\n" << r.Out;
    // A refused input must stop before a results file exists.
    EXPECT_FALSE(r.Has("model.out"));
  }
}

TEST(BodyBlock, ConstraintEquationsTieBodyNodes)
{
  // The plate pulled symmetrically at x = 2: u1 of node 6 equals u1 of node
  // 3 in the free solution, so tying them by a constraint equation changes
  // nothing. The slave's stiffness and force go to its master.
  auto plate = [](const std::string& ceqn, const std::string& more, int fReac) {
    std::string s = Plate("PlanStrs", Attr1, Body1, 1, more);
    // The pattern is the 8 characters that Plate writes for one loading, and the third number
    // becomes the reaction flag. The solved runs need 0 here, since reactions together with
    // constraint equations are refused, as the last run shows. Were the pattern absent, replace
    // would throw on npos.
    s.replace(s.find("64 0 1 1"), 8, "64 0 " + std::to_string(fReac) + " 1");
    // Only the 5 characters of "::END" are replaced; ":MATE" in the pattern just picks the node
    // block's end. The equations thus land inside :NODE, and an empty ceqn leaves the text as it
    // was.
    s.replace(s.find("::END\n:MATE"), 5, ceqn + "::END");
    return s;
  };
  tRun free = RunVorel(plate("", "", 0));
  tRun tied = RunVorel(plate("::CEQN 1 1\n1 6 1 1 3 1 1.0\n", "", 0));
  ASSERT_EQ(free.Status, 0) << free.Out;
  ASSERT_EQ(tied.Status, 0) << tied.Out;
  const auto u0 = Tables::Rows(Tables::After(free.File("model.out"), "---- Loading 1"), 6);
  const auto u1 = Tables::Rows(Tables::After(tied.File("model.out"), "---- Loading 1"), 6);
  ASSERT_EQ(u0.size(), 6u);
  ASSERT_EQ(u1.size(), 6u);
  // Column 0 holds the node number, so the displacements start at column 1. The tolerance has an
  // absolute part of 1e-9 because the held nodes have zero displacement, where a purely relative
  // one would allow nothing.
  for (int i = 0; i < 6; ++i)
    for (int d = 1; d <= 2; ++d) EXPECT_NEAR(u1[i][d], u0[i][d], 1e-9 * (1 + std::fabs(u0[i][d]))) << i + 1 << " " << d;
  // Side loads with reactions and constraint equations stop at the first side.
  tRun r = RunVorel(plate("::CEQN 1 1\n1 6 1 1 3 1 1.0\n", ":DSTR\n1\n1 1 Line 2 0 1\n1 G UNIF 1 0 1.0 3 6\n0\n", 1));
  // 1000 - 3 x 256 = 232 is the status the process returns.
  EXPECT_EQ(r.Status, 1000 % 256) << r.Out;
  EXPECT_NE(r.Out.find("\nERROR: Reactions not implemented for constraint eqns.\n  Error code = 1000\n"), std::string::npos)
      << r.Out;
}

TEST(BodyBlock, ARecordThatLeavesItsLineIsExplainedOnce)
{
  // Three Quad 4 records (element number, 4 nodes, attribute set). One
  // number too few or too many puts every later record out of step: the
  // messages on standard output stay, standard error explains the first
  // faulty record and counts the errors that follow instead of pointing at
  // each.
  const std::string head = ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n";
  // One element number, four nodes and one attribute set make the six numbers of a Quad 4 record;
  // the count changes with the nodes per element.
  const std::string layout = "6 expected (element number, 4 nodes, attribute set)";
  const std::string further = " further errors in this list are not pointed at: they are likely to follow from the "
                              "record of element 11";
  struct tCase {
    const char* Name;
    std::string Conn;  // the list up to its "::END"
    std::string Out;   // standard output holds this
    std::vector<std::pair<std::string, std::string>> Err;  // per line: mark of the line, note ("@mark": its line)
  };
  // In the first case record 11 lacks one number and takes the 12 of the next line as its set. The
  // next records then read 2 3 6 5 1 13 and 1 2 5 4 1 0, giving the bad sets 13 and 0: one error
  // explained, two counted. In the second case the surplus 9 becomes an element number with nodes
  // 12 2 3 6 and set 5, then 1 follows with nodes 13 1 2 5 and set 4. Record 11 itself reads well
  // there, so all four errors are counted as further ones.
  const tCase cases[] = {
      {"first record short", "11 1 2 5 1\n12 2 3 6 5 1\n13 1 2 5 4 1\n0\n",
       "ERROR: section properties [12] outside allowed range.\nERROR: section properties [13] outside allowed "
       "range.\nERROR: section properties [0] outside allowed range.\n\nERROR: in ':BODY', an element number of the "
       "connectivity list [::END] is not an integer number.\n\n  Error code = 5000",
       {{"11 1 2 5 1", "element 11 of group 1 has 5 numbers on its line, " + layout + "; the record continues on line @12 2"},
        {"::END\n:END", "2" + further},
        {"::END\n:END", ":BODY an element number of the connectivity list [::END]"}}},
      {"first record long", "11 1 2 5 4 1 9\n12 2 3 6 5 1\n13 1 2 5 4 1\n0\n",
       "ERROR: element [9] with node connectivity outside allowed range.\nERROR: section properties [5] outside "
       "allowed range.\nERROR: element [1] with node connectivity outside allowed range.\nERROR: section properties "
       "[4] outside allowed range.\n\nERROR: in ':BODY', more elements in the connectivity lists than the first "
       "reading counted.",
       {{"11 1 2 5 4 1 9", "element 11 of group 1 has more numbers on its line than the " + layout +
                               "; the next record begins on the same line"},
        {"13 1 2", "4" + further},
        {"13 1 2", ":BODY an element number of the connectivity list [1]"}}},
      // the short record takes the closing 0 and the run stops on "::END"
      {"last record two short", "11 1 2 5 4 1\n12 2 3 6 5 1\n13 1 2 5\n0\n",
       "ERROR: element [13] with node connectivity outside allowed range.\n\nERROR: in ':BODY', the attribute set "
       "number of an element [::END] is not an integer number.",
       {{"13 1 2 5", "element 13 of group 1 has 4 numbers on its line, " + layout + "; the record continues on line @0\n::END\n:END"},
        {"::END\n:END", ":BODY the attribute set number of an element [::END]"}}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dat = Plate("PlanStrs", Attr1, head + c.Conn + "::END\n");
    const tRun r = RunVorel(dat);
    EXPECT_EQ(r.Status, 136);
    EXPECT_NE(r.Out.find(c.Out), std::string::npos) << r.Out;
    std::string err;
    // The pair is taken by value because note is rewritten below while the cases are const.
    for (auto [mark, note] : c.Err) {
      const std::size_t at = note.find('@');
      if (at != std::string::npos) note = note.substr(0, at) + std::to_string(LineOf(dat, note.substr(at + 1)));
      err += "model.dat:" + std::to_string(LineOf(dat, mark)) + ": " + note + "\n";
    }
    // Equality, not a search: standard error must hold these lines in this order and nothing else,
    // which is what proves that the later errors are not pointed at one by one.
    EXPECT_EQ(r.Err, err);
  }
}
