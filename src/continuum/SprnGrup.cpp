/*
 * Reads groups of distributed springs, integrates a stiffness matrix for each side, adds it to the
 * global matrix and later prints the forces the springs exert on their nodes. CountSprnBlock has
 * to run before a cSprnGrup is built, because the constructor takes its sizes and integration rule
 * from SprnGrupParm and fLevlSprn. ReadSprnSides then fills the side records and the connectivity.
 * Assembly and force listing both go through FormSide, which gathers one side into shared work
 * arrays and calls CalcSideStiff, so these arrays describe only the side formed last.
 */
#include "continuum/SprnGrup.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "continuum/SideNode.h"
#include "nodes/Assemble.h"
#include "nodes/DenseKernels.h"
#include "nodes/NodeReach.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"

tSprnGrupParm SprnGrupParm[nMaxmSideGrups];
uint8_t fLevlSprn = 0;

// Sizes the groups without interpreting their springs: a side line is only counted and looked at
// for the LEVL keyword. Constants and node numbers are left to ReadSprnSides.
void CountSprnBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of spring groups");
  // Checked before a record is written, since SprnGrupParm has a fixed length.
  if (n > nMaxmSideGrups) {
    std::cout << "ERROR: number of distrib. spring groups [" << n << "] greater than 'nMaxmSideGrups' ("
              << nMaxmSideGrups << ").";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nSprnGrups = n > 0 ? n : 0;
  if (n < 1) return;
  rd.SkipLine();
  for (int32_t k = 0; k < n; ++k) {
    const int32_t g = rd.Int("the spring group number");
    const std::string geom = rd.Word("the side geometry");
    const int32_t nNodes = rd.Int("the number of nodes per side");
    const int32_t iDir = rd.Int("the coordinate axis of level-dependent springs");
    if (g < 1 || g > n) {
      std::cout << "ERROR, distrib. spring group number [" << g << "] outside range.";
      ErrorExit(ExitCode::InputData);
    }
    tSprnGrupParm& p = SprnGrupParm[g - 1];
    p.GeomKywd = geom;
    p.nNodesPerSide = nNodes;
    // Not range-checked here, because the axis matters only to LEVL sides; an input of 0 becomes
    // -1, which ReadSprnSides accepts for a group with UNIF sides only.
    p.iCoorDir = iDir - 1;
    p.iGeom = SideGeomCode(geom);
    if (p.iGeom < 0) {
      std::cout << "ERROR: side geometry [" << geom << "] not implemented.\n";
      ErrorExit(ExitCode::InputData);
    }
    rd.SkipLine();
    int32_t nSides = 0;
    for (;;) {
      if (rd.Int("a side number of a spring group") == 0) break;
      const std::string rest = rd.Line("a side line of a spring group");
      ++nSides;
      // The flag is shared by all groups: one LEVL side anywhere changes the rule choice in every
      // group built afterwards. Once it is raised, the remaining lines need no search.
      if (fLevlSprn == 0) {
        const std::size_t b = rest.find_first_not_of(" \t\r");
        // The test for npos must come first, as compare throws when its start lies beyond the end
        // of the string.
        if (b != std::string::npos && rest.compare(b, 4, "LEVL") == 0) fLevlSprn = 1;
      }
    }
    p.nSides = nSides;
  }
}

void ResetSprnGlobals()
{
  for (auto& r : SprnGrupParm) r = tSprnGrupParm();
  fLevlSprn = 0;
}

cSprnGrup::cSprnGrup(int32_t iGrup, cNodeSet& nodes)
    : Nodes(nodes),
      iGrup(iGrup),
      iCoorDir(SprnGrupParm[iGrup].iCoorDir),
      nSides(SprnGrupParm[iGrup].nSides),
      p(GeomDimn(SprnGrupParm[iGrup].iGeom)),
      nNodesPerSide(SprnGrupParm[iGrup].nNodesPerSide),
      nSideDofs(0),
      nDimns(ModlSize.nDimns),
      nUnkns(ModlSize.nUnknsPerNode),
      iMedm(AnlsParm.iMedm)
{
  const tSprnGrupParm& r = SprnGrupParm[iGrup];
  Shap = SideShapOrExit(r.iGeom, nNodesPerSide);
  // Face springs of a plane model have no stiffness; three-dimensional
  // models are refused when their first side is assembled.
  if (nDimns == 2 && p != 1) {
    std::cout << "ERROR: side geometry [" << r.GeomKywd << "] of distributed spring group [" << iGrup + 1
              << "] has no spring stiffness in a two-dimensional model.\n";
    ErrorExit(ExitCode::InputData);
  }
  const bool fAxis = iMedm == iMedmAxisSymm, fLevl = fLevlSprn != 0;
  tRule rule;
  // On a two-node side the product of two shape functions has degree two. A coefficient varying
  // along the side adds one degree and the axisymmetric radius another, so with both the integrand
  // reaches degree four, beyond the degree three that two Gauss points integrate exactly.
  switch (r.iGeom) {
    case iGeomLine:
      if (nNodesPerSide == 2)
        rule = fLevl && fAxis ? RuleLine3 : RuleLine2;
      else
        rule = fLevl && fAxis ? RuleLine4 : RuleLine3;
      break;
    case iGeomTria: rule = nNodesPerSide == 3 && !fLevl ? RuleTria1 : RuleTria4; break;
    default: rule = nNodesPerSide == 9 ? RuleQuad9 : RuleQuad4; break;
  }
  nGausPnts = rule.nPnts;
  FillRule(rule, Pnts, Wgts);

  const std::size_t n = static_cast<std::size_t>(nNodesPerSide), nd = static_cast<std::size_t>(nDimns);
  nSideDofs = nNodesPerSide * nDimns;
  const std::size_t m = static_cast<std::size_t>(nSideDofs);
  SideCoor.assign(n * nd, 0.0);
  NodeCoef.assign(nd * n, 0.0);
  Sides.assign(static_cast<std::size_t>(nSides), tSprnSide());
  // The records hold nUnkns coefficients, of which FormSide reads the first nDimns, so nUnkns must
  // not be smaller than nDimns.
  for (tSprnSide& s : Sides) {
    s.SprnCoef.assign(static_cast<std::size_t>(nUnkns), 0.0);
    s.SprnGrad.assign(static_cast<std::size_t>(nUnkns), 0.0);
  }
  SideEqn.assign(m, 0);
  SideDofCode.assign(m, 0);
  Conn.assign(static_cast<std::size_t>(nSides) * n, 0);
  N.assign(n, 0.0);
  dN.assign(static_cast<std::size_t>(p) * n, 0.0);
  Tang.assign(nd, 0.0);
  Tj.assign(nd * nd, 0.0);
  SprnMatx.assign(nd * nd, 0.0);
  H.assign(m * nd, 0.0);
  Work.assign(m * nd, 0.0);
  SideStif.assign(m * m, 0.0);
  // Laid out for all loadings, although ListSprnForc fills and reads one loading's slice at a
  // time.
  SideDisp.assign(static_cast<std::size_t>(AnlsParm.nLoads) * m, 0.0);
}

// Input errors are collected in fErr so that one run reports as many as possible; the exit comes
// after the closing 0.
void cSprnGrup::ReadSprnSides(cReader& rd)
{
  bool fErr = false, fLevl = false;
  // The list runs to its closing 0, where the first pass ended its count (a
  // repeated block may hold fewer sides, not more).
  int32_t s = 0;
  for (;; ++s) {
    const int32_t numb = rd.Int("a side number of a spring group");
    if (numb == 0) break;
    // Must precede the access to Sides[s], since Sides and Conn have room only for the sides
    // counted in the first pass. Equality suffices because s grows by one.
    if (s == static_cast<int32_t>(Sides.size()))
      rd.Fail("more sides in spring group [" + std::to_string(iGrup + 1) + "] than in the first reading (" +
              std::to_string(Sides.size()) + ").");
    tSprnSide& d = Sides[s];
    d.iSideNumb = numb;
    // Records are reset because a repeated block reads into the same objects; otherwise a side
    // changed from LEVL to UNIF would keep its old level and gradients.
    d.iSprnType = iSprnUNIF;
    d.SprnLevl = 0.0;
    std::fill(d.SprnGrad.begin(), d.SprnGrad.end(), 0.0);
    const std::string type = rd.Word("the spring type");
    for (int32_t j = 0; j < nUnkns; ++j) d.SprnCoef[j] = rd.Real("a spring constant");
    if (type == "UNIF") {
      d.iSprnType = iSprnUNIF;
    } else if (type == "LEVL") {
      d.iSprnType = iSprnLEVL;
      fLevl = true;
      d.SprnLevl = rd.Real("the reference level of a LEVL spring");
      for (int32_t j = 0; j < nUnkns; ++j) d.SprnGrad[j] = rd.Real("a spring gradient");
    } else {
      // The node numbers are still read after an unknown type, as for a UNIF side, so the loop can
      // go on to later sides.
      std::cout << "ERROR: distributed spring type not implemented.\n";
      fErr = true;
    }
    int32_t* c = &Conn[static_cast<std::size_t>(s) * nNodesPerSide];
    if (!ReadSideNodes(rd, Nodes.nNodes(), nNodesPerSide, c, d.iSideNumb, "a node number of a spring side")) fErr = true;
  }
  // May be less than the first count. Sides and Conn keep their length, so loops over the sides
  // must stop at nSides, not at Sides.size().
  nSides = s;
  // FormSide uses iCoorDir as an index into the node coordinates of LEVL sides, so a bad axis must
  // stop the run here.
  if (fLevl && (iCoorDir < 0 || iCoorDir >= nDimns)) {
    std::cout << "ERROR: coordinate axis [" << iCoorDir + 1 << "] of level-dependent springs outside allowed range.\n";
    fErr = true;
  }
  if (fErr) {
    std::cerr << "ERROR: problems reading distributed springs.\n";
    ErrorExit(ExitCode::InputData);
  }
  std::cout << "\n\n" << ">=============================================== " << "Distributed Springs [ "
            << ModlSize.nSprnGrups << " ]\n\n";
  ListSprnGrup(std::cout);
}

void cSprnGrup::FormSide(int32_t s)
{
  const int32_t* c = SideConn(s);
  Nodes.GetElemEqIdLay(nDimns, nNodesPerSide, c, SideEqn.data(), SideDofCode.data(), 1);
  Nodes.GetElemCoor(nNodesPerSide, c, SideCoor.data(), 1);
  // CalcSideStiff adds each integration point to SideStif, so it has to start from zero.
  std::fill(SideStif.begin(), SideStif.end(), 0.0);
  const tSprnSide& d = Sides[s];
  for (int32_t j = 0; j < nDimns; ++j)
    for (int32_t k = 0; k < nNodesPerSide; ++k) {
      double kd = d.SprnCoef[j];
      // With constant 100, gradient 20 and reference level 5, a node at coordinate 8 gets 100 + (8
      // - 5) * 20 = 160, and a node at the level itself gets 100. Nothing keeps the value from
      // turning negative on the other side of the level.
      if (d.iSprnType == iSprnLEVL)
        kd = d.SprnCoef[j] + (SideCoor[static_cast<std::size_t>(k) * nDimns + iCoorDir] - d.SprnLevl) * d.SprnGrad[j];
      NodeCoef[static_cast<std::size_t>(j) * nNodesPerSide + k] = kd;
    }
  CalcSideStiff();
}

// Uses the SideEqn and SideDofCode gathered by FormSide, so it must follow FormSide for the same
// s.
void cSprnGrup::CheckProfile(int32_t s, const cAssmTarg& Targ) const
{
  const cConstrEqs* pc = Nodes.pConstrEqs();
  // Calls f(e) for every equation a side DOF reaches.
  auto forEqns = [&](auto f) {
    for (int32_t j = 0; j < nSideDofs; ++j) {
      // A positive entry is an equation number. A slave DOF stores its constraint as a negative
      // number, so -3 means constraint 2, and it reaches the equations of its masters. Other DOFs
      // reach none.
      if (SideEqn[j] >= 1) {
        f(SideEqn[j]);
      } else if (SideDofCode[j] == iDofSlav && pc) {
        const int32_t ce = -SideEqn[j] - 1;
        for (int32_t t = 0; t < pc->nBetas(ce); ++t)
          if (pc->iMastEqn(ce)[t] >= 1) f(pc->iMastEqn(ce)[t]);
      }
    }
  };
  // Testing each equation against the smallest one is enough for skyline storage, where a column
  // reaching up to row m holds all rows from m to its diagonal. If no equation is reached, m stays
  // at INT32_MAX, the second walk does nothing and the side passes.
  int32_t m = INT32_MAX;
  forEqns([&](int32_t e) { m = std::min(m, e); });
  bool fFits = true;
  forEqns([&](int32_t e) {
    if (!Targ.HoldsTerm(m, e)) fFits = false;
  });
  if (!fFits) {
    std::cout << "ERROR: side [" << Sides[s].iSideNumb << "] of distributed spring group [" << iGrup + 1
              << "] does not lie on a body element.\n";
    ErrorExit(ExitCode::InputData);
  }
}

// The profile check stands between forming and adding, so that no term is added at a place the
// storage does not hold.
void cSprnGrup::AssmSprnStiff(cAssmTarg& Targ)
{
  const cConstrEqs* pc = Nodes.pConstrEqs();
  for (int32_t s = 0; s < nSides; ++s) {
    FormSide(s);
    CheckProfile(s, Targ);
    AssembleElemStiffAny(Targ, SideStif.data(), SideEqn.data(), SideDofCode.data(), pc, nSideDofs);
  }
}

// Sums w L H D H^T over the integration points, with D = diag(kt, kn) and H mapping the tangential
// and normal directions to the side DOFs. SideCoor, NodeCoef and a cleared SideStif must be set
// beforehand.
void cSprnGrup::CalcSideStiff()
{
  const int32_t n = nNodesPerSide;
  for (int32_t g = 0; g < nGausPnts; ++g) {
    Shap(&Pnts[static_cast<std::size_t>(g) * p], N.data(), dN.data());
    for (int32_t c = 0; c < nDimns; ++c) {
      double sum = 0.0;
      for (int32_t k = 0; k < n; ++k) sum += dN[k] * SideCoor[static_cast<std::size_t>(k) * nDimns + c];
      Tang[c] = sum;
    }
    double w = Wgts[g];
    // The first coordinate is the radius. No factor 2 pi is applied, so an axisymmetric stiffness
    // is per radian.
    if (iMedm == iMedmAxisSymm) {
      double r = 0.0;
      for (int32_t k = 0; k < n; ++k) r += N[k] * SideCoor[static_cast<std::size_t>(k) * nDimns];
      w *= r;
    }
    if (nDimns != 2) {
      std::cout << "ERROR: transformation matrix Tj not implemented.";
      ErrorExit(ExitCode::InputData);
    }
    // L is the length per unit of natural coordinate: a straight two-node side of length 4 has L =
    // 2, as xi spans 2. Zero length would divide by zero below; AssmBodyGrups has CheckSides
    // refuse such sides before assembly.
    const double L = std::sqrt(Tang[0] * Tang[0] + Tang[1] * Tang[1]);
    const double cx = Tang[0] / L, cy = Tang[1] / L;
    // By rows; the first column is the unit tangent, the second the normal, which is the tangent
    // turned 90 degrees counterclockwise. Reversing the node order flips both, but the stiffness
    // stays the same because each direction enters twice.
    Tj[0] = cx, Tj[1] = -cy, Tj[2] = cy, Tj[3] = cx;
    double kt = 0.0, kn = 0.0;
    for (int32_t k = 0; k < n; ++k) {
      kt += N[k] * NodeCoef[k];
      kn += N[k] * NodeCoef[n + k];
    }
    SprnMatx[0] = kt, SprnMatx[1] = 0.0, SprnMatx[2] = 0.0, SprnMatx[3] = kn;
    // Block b = N_k I of node k becomes b Tj^T: row 0 gives the tangential,
    // row 1 the normal displacement.
    for (int32_t k = 0; k < n; ++k) {
      // For a side along y (cx = 0, cy = 1) the x row becomes (0, -N) and the y row (N, 0): x
      // motion is resisted by the normal spring and y motion by the tangential one.
      double* hx = &H[static_cast<std::size_t>(2 * k) * 2];
      double* hy = &H[static_cast<std::size_t>(2 * k + 1) * 2];
      hx[0] = N[k] * Tj[0], hx[1] = N[k] * Tj[1];
      hy[0] = N[k] * Tj[2], hy[1] = N[k] * Tj[3];
    }
    MatxAddBtDB(w * L, H.data(), SprnMatx.data(), SideStif.data(), Work.data(), 2, nSideDofs);
  }
}

void cSprnGrup::ListSprnGrup(std::ostream& os) const
{
  const tSprnGrupParm& r = SprnGrupParm[iGrup];
  os << ">------------------------------------- " << "Group " << iGrup + 1 << " : " << nNodesPerSide << "-node "
     << r.GeomKywd << " [ " << nSides << " ]\n\n";
  os << " iCoorDir: " << iCoorDir + 1 << "\n\n";
  os << (p == 1 ? " iEdge" : " iFace") << "  Type";
  for (int32_t d = 1; d <= nUnkns; ++d) os << std::setw(8) << "K" << d;
  for (int32_t k = 1; k <= nNodesPerSide; ++k) os << std::setw(5) << "N" << k;
  os << std::setw(9) << "w0";
  for (int32_t d = 1; d <= nUnkns; ++d) os << std::setw(8) << "nu" << d;
  os << '\n';
  for (int32_t s = 0; s < nSides; ++s) {
    const tSprnSide& d = Sides[s];
    os << std::setw(6) << d.iSideNumb << (d.iSprnType == iSprnLEVL ? "  LEVL" : "  UNIF");
    for (int32_t j = 0; j < nUnkns; ++j) os << std::setw(9) << d.SprnCoef[j];
    const int32_t* c = SideConn(s);
    for (int32_t k = 0; k < nNodesPerSide; ++k) os << std::setw(6) << c[k] + 1;
    // The w0 and nu columns stay blank for UNIF sides.
    if (d.iSprnType == iSprnLEVL) {
      os << std::setw(9) << d.SprnLevl;
      for (int32_t j = 0; j < nUnkns; ++j) os << std::setw(9) << d.SprnGrad[j];
    }
    os << '\n';
  }
  os << '\n';
}

// The side matrices are not kept after assembly, so each is formed again here, once per loading.
// The displacements must already be in the node set.
void cSprnGrup::ListSprnForc(std::ostream& os)
{
  const tSprnGrupParm& r = SprnGrupParm[iGrup];
  const int32_t nLoads = AnlsParm.nLoads, m = nSideDofs;
  os << ">------------------------------------- " << "Group " << iGrup + 1 << " : " << nNodesPerSide << "-node "
     << r.GeomKywd << " [ " << nSides << " ]\n";
  os.precision(8);
  std::vector<double> sum(static_cast<std::size_t>(nDimns));
  for (int32_t l = 0; l < nLoads; ++l) {
    os << " ---- Loading " << l + 1 << "\n iEdge  Node";
    for (int32_t d = 1; d <= nDimns; ++d) os << "          " << "   F" << d;
    os << '\n';
    std::fill(sum.begin(), sum.end(), 0.0);
    for (int32_t s = 0; s < nSides; ++s) {
      FormSide(s);
      Nodes.GetElemDisp(nDimns, nNodesPerSide, SideConn(s), SideDisp.data(), 1, l, l + 1);
      const double* u = &SideDisp[static_cast<std::size_t>(l) * m];
      for (int32_t k = 0; k < nNodesPerSide; ++k) {
        os << std::setw(6) << Sides[s].iSideNumb << std::setw(6) << SideConn(s)[k] + 1;
        for (int32_t d = 0; d < nDimns; ++d) {
          // The spring pulls its node back: F = -K u.
          const int32_t i = k * nDimns + d;
          const double f = -VectDot(&SideStif[static_cast<std::size_t>(i) * m], u, m) + 0.0;  // no "-0"
          sum[d] += f;
          // The sum is tested as well, since finite forces can still add up to an overflow.
          if (!std::isfinite(f) || !std::isfinite(sum[d])) {
            std::cout << "\nERROR: the force of loading [" << l + 1 << "] at node [" << SideConn(s)[k] + 1
                      << "] of side [" << Sides[s].iSideNumb << "] of spring group [" << iGrup + 1
                      << "] is not finite." << std::endl;
            ErrorExit(ExitCode::NotFinite);
          }
          os << std::setw(15) << f;
        }
        os << '\n';
      }
    }
    // A node shared by two sides has a row under each, carrying only that side's part; the sum
    // takes in both.
    os << std::setw(12) << "Sum";
    for (int32_t d = 0; d < nDimns; ++d) os << std::setw(15) << sum[d];
    os << "\n\n";
  }
}

void cSprnGrup::AddReach(tNodeReach& r) const
{
  // One bit per unknown: nUnkns = 2 gives binary 11. The shift needs nUnkns below 32.
  const uint32_t all = (1u << nUnkns) - 1;
  for (int32_t s = 0; s < nSides; ++s) {
    r.AddElem(tNodeReach::Sprn, iGrup + 1, Sides[s].iSideNumb);
    for (int32_t k = 0; k < nNodesPerSide; ++k) r.AddNode(SideConn(s)[k], 0u, all);
  }
}

// The list points into this object's Conn, Pnts and Wgts, so it must not be used after the group
// is destroyed or these vectors are resized.
tSideList cSprnGrup::SideList() const
{
  tSideList l;
  l.GrupName = "distributed spring group";
  l.iGrup = iGrup;
  l.nNodesPerSide = nNodesPerSide;
  l.p = p;
  // CheckSides takes its number of sides from Labels, so exactly the sides read in the second pass
  // are checked.
  for (int32_t s = 0; s < nSides; ++s) l.Labels.push_back(Sides[s].iSideNumb);
  l.Conn = Conn.data();
  l.Shap = Shap;
  l.Pnts = &Pnts;
  l.Wgts = &Wgts;
  return l;
}
