// Strains and stresses evaluated at the element nodes (AddNodalStrs, which
// feeds the nodal averaging of the GiD results): a single element is built
// in process from its blocks, given a linear displacement field, and its
// nodal sums compared with the field's constant strain and stress; nodes
// on the axis of an axisymmetric element give finite hoop strains.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/Reader.h"
#include "continuum/BodyElas.h"
#include "continuum/BodyGrup.h"
#include "materials/MateGrup.h"
#include "materials/MateLinrElas.h"
#include "nodes/NodeSet.h"
#include "sections/AttrGrup.h"

namespace {

struct tOneElem {
  std::unique_ptr<cNodeSet> Nodes;
  std::unique_ptr<cMateLinrElas> Mate;
  std::unique_ptr<cAttrGrup> Attr;
  std::unique_ptr<cBodyElas> Body;
};

// A unit square Quad 4 element (nodes (r0,0), (r0+1,0), (r0+1,1), (r0,1))
// of E = 1000, nu = 0.25 in the medium iMedm, with GiD averaging tables.
tOneElem Build(int32_t iMedm, double r0)
{
  ResetGlobals();
  ResetAttrGlobals();
  ResetBodyGlobals();
  AnlsParm.iMedm = iMedm;
  AnlsParm.nLoads = 1;
  AnlsParm.iPlotType = 3;
  MediumSizes(iMedm, ModlSize.nUnknsPerNode, ModlSize.nDimns);
  std::ostringstream node;
  node << "4\n::COOR 1\n1 " << r0 << " 0\n2 " << r0 + 1 << " 0\n3 " << r0 + 1 << " 1\n4 " << r0 << " 1\n::END\n";
  std::string first(1, '\n');  // the count pass starts on the header line
  first += node.str();
  std::istringstream s1(first), s2(node.str());
  cReader r1(s1), r2(s2);
  bool fError = false;
  cNodeSet::CountNodeBlock(r1, fError, 1);
  fNodeUsed.assign(4, 0);
  tOneElem m;
  m.Nodes = std::make_unique<cNodeSet>(true, 0);
  m.Nodes->ReadNodeBlock(r2);

  MateGrup[0].nMates = 1;
  MateGrup[0].MateType = "ElasLinrIsot";
  ModlSize.nMateGrups = 1;
  m.Mate = std::make_unique<cMateLinrElas>(0);
  std::istringstream sm("1 1000 0.25 0 0 0\n");
  cReader rm(sm);
  m.Mate->ReadMate(rm, 1);

  AttrGrupParm[0] = {1, 0, "Thick", 0};
  ModlSize.nAttrGrups = 1;
  m.Attr = std::make_unique<cAttrGrup>(0, m.Mate.get());
  std::istringstream sa("1 1 0.5\n");
  cReader ra(sa);
  m.Attr->ReadAttr(ra, 1);

  BodyGrupParm[0].nElems = 1;
  BodyGrupParm[0].nNodesPerElem = 4;
  BodyGrupParm[0].GeomKywd = "Quad";
  BodyGrupParm[0].iGeom = 2;
  ModlSize.nMaxmElemNumb = 1;
  CreateBodyNumbTables();
  m.Body = std::make_unique<cBodyElas>(0, 0, *m.Nodes, m.Attr.get(), m.Mate.get(), nullptr);
  std::istringstream sb("::CONN\n1 1 2 3 4 1\n0\n::END\n");
  cReader rb(sb);
  m.Body->ReadGrupData(rb);
  m.Nodes->NumberEquations();
  return m;
}

// Puts u_d = G[d][0] x + G[d][1] y into the node set's displacements.
void SetDisp(cNodeSet& ns, const double G[2][2])
{
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t d = 0; d < 2; ++d)
      ns.DispData()[static_cast<std::size_t>(d) * 4 + i] = G[d][0] * ns.Coor(0, i) + G[d][1] * ns.Coor(1, i);
}

}  // namespace

TEST(BodyNodalStrs, PlaneStressNodesCarryTheConstantField)
{
  tOneElem m = Build(iMedmPlanStrs, 0.0);
  const double G[2][2] = {{0.002, 0.001}, {0.0005, -0.001}};
  SetDisp(*m.Nodes, G);
  m.Body->AddNodalStrs();
  // Strains E11 E22 E12 *E33, then stresses S11 S22 S12 at every node.
  const double c = 1000.0 / (1 - 0.0625), e11 = 0.002, e22 = -0.001, g12 = 0.0015;
  const double s11 = c * (e11 + 0.25 * e22), s22 = c * (e22 + 0.25 * e11);
  const double want[7] = {e11, e22, g12 / 2, -0.25 / 1000 * (s11 + s22), s11, s22, 400.0 * g12};
  ASSERT_EQ(m.Nodes->nNodalStrsCmpns(), 7);
  for (int32_t i = 0; i < 4; ++i)
    for (int c7 = 0; c7 < 7; ++c7) EXPECT_NEAR(m.Nodes->NodalStrs()[i * 7 + c7], want[c7], 1e-12) << i << " " << c7;
}

TEST(BodyNodalStrs, AxisymmetricNodesOnTheAxisHaveFiniteHoopStrain)
{
  tOneElem m = Build(iMedmAxisSymm, 0.0);
  const double G[2][2] = {{0.003, 0.0}, {0.0, -0.001}};  // u_r = 0.003 r, u_z = -0.001 z
  SetDisp(*m.Nodes, G);
  m.Body->AddNodalStrs();
  // Listed strains Err Ezz Erz Ett at each node: on the axis (nodes 1, 4)
  // the hoop strain u_r / r is taken as du_r/dr, which the field makes equal.
  ASSERT_EQ(m.Nodes->nNodalStrsCmpns(), 8);
  for (int32_t i = 0; i < 4; ++i) {
    const double* q = &m.Nodes->NodalStrs()[i * 8];
    EXPECT_NEAR(q[0], 0.003, 1e-12) << i;
    EXPECT_NEAR(q[1], -0.001, 1e-12) << i;
    EXPECT_NEAR(q[2], 0.0, 1e-12) << i;
    EXPECT_NEAR(q[3], 0.003, 1e-12) << i;
  }
}
