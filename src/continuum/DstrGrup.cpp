/*
 * Turns loads distributed over element sides into nodal forces and adds them to the global load
 * vectors. A first pass, CountDstrBlock, records the group headers and side counts, from which the
 * constructor picks the integration rule and sizes all arrays; ReadDstrSides then reads and checks
 * the sides. AssmDstrLoad gathers each side's equations and coordinates into work arrays, has
 * CalcSideLoad integrate the nodal forces there, and scatters them to the load vector and, when
 * kept, the reactions. The work arrays hold one side at a time.
 */
#include "continuum/DstrGrup.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "base/ErrorExit.h"
#include "base/Reader.h"
#include "continuum/SideNode.h"
#include "base/TablAlloc.h"
#include "nodes/Assemble.h"
#include "nodes/DenseKernels.h"
#include "nodes/NodeSet.h"

tDstrGrupParm DstrGrupParm[nMaxmSideGrups];
uint8_t fNonUnifLoad = 0;

namespace {

// The position of a keyword is its load type code, so the order has to agree with the iLoad...
// constants; ListDstrGrup also indexes this table to print the type.
const char* const LoadKywds[] = {"HYDR", "LEVL", "LINR", "PROJ", "UNIF"};

int32_t LoadTypeCode(const std::string& w)
{
  for (int32_t i = 0; i < 5; ++i)
    if (w == LoadKywds[i]) return i;
  // An unknown keyword reaches the default branch of the switch in ReadDstrSides, which reports
  // it.
  return -1;
}

// c must not be the same array as a or b, because c[0] is written before a[0] and b[0] are read.
void Cross(const double* a, const double* b, double* c)
{
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

void CountDstrBlock(cReader& rd)
{
  const int32_t n = rd.Int("the number of distributed load groups");
  if (n > nMaxmSideGrups) {
    std::cout << "ERROR: number of distr. load groups [" << n << "] greater than 'nMaxmSideGrups' ("
              << nMaxmSideGrups << ").";
    ErrorExit(ExitCode::InputData);
  }
  ModlSize.nDstrGrups = n > 0 ? n : 0;
  if (n < 1) return;
  rd.SkipLine();
  for (int32_t k = 0; k < n; ++k) {
    const int32_t g = rd.Int("the distributed load group number");
    const int32_t iLoad = rd.Int("the loading number of a distributed load group");
    const std::string geom = rd.Word("the side geometry");
    const int32_t nNodes = rd.Int("the number of nodes per side");
    const double refr = rd.Real("the reference coordinate");
    const int32_t iDir = rd.Int("the reference coordinate axis");
    if (g < 1 || g > n) {
      std::cout << "ERROR, distr. load group number [" << g << "] outside range.";
      ErrorExit(ExitCode::InputData);
    }
    // Stored by group number, so groups may come in any order. Loading and axis numbers count from
    // 1 in the input and from 0 in the record.
    tDstrGrupParm& p = DstrGrupParm[g - 1];
    p.iLoad = iLoad - 1;
    p.GeomKywd = geom;
    p.nNodesPerSide = nNodes;
    p.RefrCoor = refr;
    p.iCoorDir = iDir - 1;
    p.iGeom = SideGeomCode(geom);
    if (p.iGeom < 0) {
      std::cout << "ERROR: side geometry [" << geom << "] not implemented.\n";
      ErrorExit(ExitCode::InputData);
    }
    rd.SkipLine();
    int32_t nSides = 0;
    for (;;) {
      if (rd.Int("a side number of a distributed load group") == 0) break;
      rd.Word("the coordinate system of a side load");
      const std::string type = rd.Word("the load type of a side load");
      rd.SkipLine();
      ++nSides;
      // One flag for all groups: a single varying load anywhere raises the rule of every group, so
      // the whole block has to be counted before the first cDstrGrup is constructed.
      if (type == "LINR" || type == "HYDR" || type == "LEVL") fNonUnifLoad = 1;
    }
    p.nSides = nSides;
  }
}

void ResetDstrGlobals()
{
  for (auto& r : DstrGrupParm) r = tDstrGrupParm();
  // CountDstrBlock only ever sets this flag, so without the reset a varying load would still
  // affect the next model.
  fNonUnifLoad = 0;
}

cDstrGrup::cDstrGrup(int32_t iGrup, cNodeSet& nodes)
    : Nodes(nodes),
      iGrup(iGrup),
      iLoad(DstrGrupParm[iGrup].iLoad),
      iCoorDir(DstrGrupParm[iGrup].iCoorDir),
      nSides(DstrGrupParm[iGrup].nSides),
      p(GeomDimn(DstrGrupParm[iGrup].iGeom)),
      nNodesPerSide(DstrGrupParm[iGrup].nNodesPerSide),
      nSideDofs(0),
      nDimns(ModlSize.nDimns),
      nLoads(AnlsParm.nLoads),
      iMedm(AnlsParm.iMedm),
      RefrCoor(DstrGrupParm[iGrup].RefrCoor)
{
  const tDstrGrupParm& r = DstrGrupParm[iGrup];
  Shap = SideShapOrExit(r.iGeom, nNodesPerSide);
  // A side has fewer natural coordinates than the model has coordinates:
  // edges in plane and axisymmetric models, faces or edges in solids.
  if (p >= nDimns) {
    std::cout << "ERROR: side geometry [" << r.GeomKywd << "] of distributed load group [" << iGrup + 1
              << "] needs a three-dimensional medium.\n";
    ErrorExit(ExitCode::InputData);
  }
  // The radius of an axisymmetric model and a varying intensity each raise the degree of the
  // integrand. On a 2-node edge either one takes the rule from RuleLine1 to RuleLine2, and both
  // together to RuleLine3; a 3-node edge reacts to the radius only.
  const bool fAxis = iMedm == iMedmAxisSymm, fNonUnif = fNonUnifLoad != 0;
  tRule rule;
  switch (r.iGeom) {
    case iGeomLine:
      if (nNodesPerSide == 2)
        rule = fNonUnif ? (fAxis ? RuleLine3 : RuleLine2) : (fAxis ? RuleLine2 : RuleLine1);
      else
        rule = fAxis ? RuleLine3 : RuleLine2;
      break;
    // The 3-node triangle keeps a single point only while all loads are uniform or projected, as
    // its shape functions are then the only varying factor.
    case iGeomTria: rule = nNodesPerSide == 3 && !fNonUnif ? RuleTria1 : RuleTria4; break;
    default: rule = nNodesPerSide == 9 ? RuleQuad9 : RuleQuad4; break;
  }
  nGausPnts = rule.nPnts;
  FillRule(rule, Pnts, Wgts);

  const std::size_t n = static_cast<std::size_t>(nNodesPerSide), nd = static_cast<std::size_t>(nDimns);
  nSideDofs = nNodesPerSide * nDimns;
  // Coordinates, equations and loads of a side are stored by component, then node: component c of
  // node k is at c * n + k.
  SideCoor.assign(nd * n, 0.0);
  AllocTabl(Sides, static_cast<uint64_t>(nSides), tDstrSide(), "the sides of a side-load group");
  SideEqn.assign(nd * n, 0);
  SideDofCode.assign(nd * n, 0);
  AllocTabl(Conn, static_cast<uint64_t>(nSides) * n, 0, "the sides of a side-load group");
  N.assign(n, 0.0);
  dN.assign(static_cast<std::size_t>(p) * n, 0.0);
  Tang.assign(static_cast<std::size_t>(p) * nd, 0.0);
  SideLoad.assign(nd * n, 0.0);
}

// Faults in the sides are reported and collected in fErr, so one run shows them all before it
// ends. Only more sides than were counted stop the reading at once, since Sides and Conn have no
// room for them.
void cDstrGrup::ReadDstrSides(cReader& rd)
{
  bool fErr = false;
  if (iLoad < 0 || iLoad >= nLoads) {
    std::cout << "ERROR: loading number [" << iLoad + 1 << "] outside allowed range.\n";
    fErr = true;
  }
  bool fRefrAxis = false;  // a side uses the reference axis iCoorDir
  // The list runs to its closing 0, where the first pass ended its count (a
  // repeated block may hold fewer sides, not more).
  int32_t s = 0;
  for (;; ++s) {
    if (rd.Int("a side number of a distributed load group") == 0) break;
    if (s == static_cast<int32_t>(Sides.size()))
      rd.Fail("more sides in distributed load group [" + std::to_string(iGrup + 1) + "] than in the first reading (" +
              std::to_string(Sides.size()) + ").");
    tDstrSide& d = Sides[s];
    // Clears what an earlier reading left, such as LevlRefr and LevlGrad, which are read for LEVL
    // sides only.
    d = tDstrSide();
    const std::string syst = rd.Word("the coordinate system of a side load");
    const std::string type = rd.Word("the load type of a side load");
    const int32_t d1 = rd.Int("the load direction");
    const int32_t d2 = rd.Int("the second load direction");
    d.q = rd.Real("the load intensity");
    d.iDir = d1 - 1;
    d.iDir2 = d2 - 1;
    d.cSyst = syst[0];
    d.iLoadType = LoadTypeCode(type);
    const bool fSyst = syst == "L" || syst == "G";
    d.fLocl = syst == "L" ? 1 : 0;
    if (!fSyst) {
      std::cout << "ERROR: uniform load with unacceptable coordinate system [" << syst << "]\n";
      fErr = true;
    }
    // Local directions: the normal, and in two dimensions the tangent.
    const bool fLoclDir = d1 == 1 || (nDimns == 2 && d1 == 2);
    switch (d.iLoadType) {
      case iLoadUNIF:
        // A global direction may be any model axis; a local one only the normal or, in two
        // dimensions, the tangent.
        if (d1 < 1 || d1 > nDimns || (d.fLocl && !fLoclDir)) {
          std::cout << "ERROR: uniform load with direction [" << d1 << "] not implemented\n";
          fErr = true;
        }
        break;
      case iLoadPROJ:
        if (d1 < 1 || d1 > nDimns) {
          std::cout << "ERROR: projected load with unacceptable direction [" << d1 << "]\n";
          // In two dimensions d2 is not checked: CalcSideLoad takes 1 as projection along the
          // first axis and any other value as along the second.
          fErr = true;
        } else if (nDimns == 3 && (d2 < 1 || d2 > 3)) {
          // The projection is taken along the axis iDir2.
          std::cout << "ERROR: projected load with unacceptable direction [" << d2 << "]\n";
          fErr = true;
        }
        break;
      case iLoadLINR:
      case iLoadHYDR:
        // These types measure from RefrCoor along the group's axis, whose range is checked once
        // after the list and only if such a side occurred.
        fRefrAxis = true;
        if (!(d1 == 1 || d.fLocl) || (d.fLocl && !fLoclDir)) {
          std::cout << "ERROR: " << (d.iLoadType == iLoadLINR ? "linear" : "hydrostatic") << " load with direction ["
                    << d1 << "] or coordinate system [" << syst << "] not implemented\n";
          fErr = true;
        }
        break;
      case iLoadLEVL:
        // LEVL lines carry two more values ahead of the node numbers, so they must be read here.
        // The level is measured along the side's own axis d2, not the group's iCoorDir.
        d.LevlRefr = rd.Real("the reference level of a LEVL load");
        d.LevlGrad = rd.Real("the gradient of a LEVL load");
        if (d1 < 1 || d1 > nDimns || d2 < 1 || d2 > nDimns || (d.fLocl && !fLoclDir)) {
          std::cout << "ERROR: level load with directions [" << d1 << ", " << d2 << "] not implemented\n";
          fErr = true;
        }
        break;
      default:
        std::cout << "ERROR: distributed load type not implemented.\n";
        fErr = true;
        break;
    }
    int32_t* c = &Conn[static_cast<std::size_t>(s) * nNodesPerSide];
    if (!ReadSideNodes(rd, Nodes.nNodes(), nNodesPerSide, c, s + 1, "a node number of a loaded side")) fErr = true;
  }
  // A repeated block may be shorter. The arrays keep their first size, and the loops over sides
  // stop at nSides.
  nSides = s;
  if (fRefrAxis && (iCoorDir < 0 || iCoorDir >= nDimns)) {
    std::cout << "ERROR: reference coordinate axis [" << iCoorDir + 1 << "] outside allowed range.\n";
    fErr = true;
  }
  if (fErr) {
    std::cerr << "ERROR: problems reading distributed loads.\n";
    ErrorExit(ExitCode::InputData);
  }
  std::cout << "\n\n" << ">=============================================== " << "Distributed Loads [ "
            << ModlSize.nDstrGrups << " ]\n\n";
  ListDstrGrup(std::cout);
}

void cDstrGrup::NotVerified()
{
  std::cout << "**Error: implementation was not verified.\n";
  ErrorExit(ExitCode::InputData);
}

// Adds the forces of side s to SideLoad; the caller has to fill SideCoor and zero SideLoad first.
// The tangents are not normalised: their length carries the Jacobian, so lengths and areas come
// out of the vectors themselves.
void cDstrGrup::CalcSideLoad(int32_t s)
{
  const tDstrSide& d = Sides[s];
  const int32_t n = nNodesPerSide;
  const double* x = SideCoor.data();
  for (int32_t g = 0; g < nGausPnts; ++g) {
    Shap(&Pnts[static_cast<std::size_t>(g) * p], N.data(), dN.data());
    for (int32_t a = 0; a < p; ++a)
      for (int32_t c = 0; c < nDimns; ++c) {
        double sum = 0.0;
        for (int32_t k = 0; k < n; ++k) sum += dN[a * n + k] * x[c * n + k];
        Tang[a * nDimns + c] = sum;
      }
    const double* t1 = &Tang[0];
    const double* t2 = p == 2 ? &Tang[nDimns] : nullptr;
    double w = Wgts[g];
    // The first coordinate is the radius. Without a factor 2 pi the forces are per radian, as the
    // element stiffness is.
    if (iMedm == iMedmAxisSymm) {
      double r = 0.0;
      InterpNodal(N.data(), x, n, 1, &r);
      w *= r;
    }
    double X[3] = {0.0, 0.0, 0.0};
    InterpNodal(N.data(), x, n, nDimns, X);
    switch (d.iLoadType) {
      // Acts only below the reference coordinate and takes the sign of the depth: q = 10 and
      // reference 5 give -30 at coordinate 2 and 0 at 7.
      case iLoadHYDR: w *= d.q * std::min(0.0, X[iCoorDir] - RefrCoor); break;
      // Here q is the intensity at the reference level: q = 10, gradient -2 and level 5 give 14 at
      // coordinate 3.
      case iLoadLEVL: w *= d.q + d.LevlGrad * (X[d.iDir2] - d.LevlRefr); break;
      // Unlike HYDR this acts on both sides of the reference coordinate and changes sign there.
      case iLoadLINR: w *= d.q * (X[iCoorDir] - RefrCoor); break;
      case iLoadPROJ:
      case iLoadUNIF: w *= d.q; break;
      default:
        std::cout << "ERROR: load type not implemented.";
        ErrorExit(ExitCode::InputData);
    }
    // Tested before fLocl, so the force of a projected load follows the global axis iDir whatever
    // the coordinate system.
    if (d.iLoadType == iLoadPROJ) {
      double P = 0.0;
      if (nDimns == 2) {
        // Extent of the edge across the projection axis. An edge from (0,0) to (4,3) with t1 = (2,
        // 1.5), projected along the second axis, gives 2, and with weights summing to 2 the length
        // 4.
        P = std::fabs(d.iDir2 == 0 ? t1[1] : t1[0]);
      } else {
        if (p != 2) NotVerified();
        double c[3];
        Cross(t1, t2, c);
        // A component of t1 x t2 is the face area seen along that axis; the absolute value makes
        // it independent of the node order.
        P = std::fabs(c[d.iDir2]);
      }
      for (int32_t k = 0; k < n; ++k) SideLoad[d.iDir * n + k] += P * w * N[k];
    } else if (d.fLocl == 1) {
      double V[3] = {0.0, 0.0, 0.0};
      if (d.iDir == 0) {
        if (nDimns == 2) {
          // The tangent turned clockwise, with its length kept. An edge from (0,0) to (4,0) has t1
          // = (2, 0) and V = (0, -2); with q = 3 and a single weight 2 each node gets 6 * -2 * 0.5
          // = -6, in total q times the length. Reversing the nodes reverses the load.
          V[0] = t1[1], V[1] = -t1[0];
        } else {
          if (p != 2) NotVerified();
          // The factors are in the order t2, t1, so a positive intensity acts against t1 x t2, and
          // the node order of the face decides the sign.
          Cross(t2, t1, V);
        }
      } else {
        V[0] = t1[0], V[1] = t1[1];
      }
      for (int32_t c = 0; c < nDimns; ++c)
        for (int32_t k = 0; k < n; ++k) SideLoad[c * n + k] += w * V[c] * N[k];
    } else {
      // Global loads count per unit of true length or area, whatever the node order: the edge from
      // (0,0) to (4,3) has Jm = 2.5 and, with weights summing to 2, length 5, where PROJ along the
      // second axis uses 4.
      double Jm = 0.0;
      if (p == 1) {
        Jm = std::sqrt(VectDot(t1, t1, nDimns));
      } else {
        double c[3];
        Cross(t1, t2, c);
        Jm = std::sqrt(VectDot(c, c, 3));
      }
      for (int32_t k = 0; k < n; ++k) SideLoad[d.iDir * n + k] += Jm * w * N[k];
    }
  }
}

// LoadVecs holds one vector of nEquations values per loading, one after the other; the group adds
// to the vector of its own loading only.
void cDstrGrup::AssmDstrLoad(int32_t nEquations, double* LoadVecs)
{
  const int32_t n = nNodesPerSide;
  const cConstrEqs* pc = Nodes.pConstrEqs();
  double* F = LoadVecs + static_cast<std::size_t>(iLoad) * nEquations;
  for (int32_t s = 0; s < nSides; ++s) {
    const int32_t* c = SideConn(s);
    Nodes.GetElemEqIdLay(nDimns, n, c, SideEqn.data(), SideDofCode.data(), 0);
    Nodes.GetElemCoor(n, c, SideCoor.data(), 0);
    // CalcSideLoad adds point by point, so forces of the previous side would otherwise be carried
    // over.
    std::fill(SideLoad.begin(), SideLoad.end(), 0.0);
    CalcSideLoad(s);
    if (pc) {
      AssembleElemLoad(F, SideLoad.data(), SideEqn.data(), SideDofCode.data(), pc, nSideDofs);
    } else {
      // Equation numbers count from 1; a smaller number has no row in F, and its force is left out
      // of the load vector.
      for (int32_t j = 0; j < nSideDofs; ++j)
        if (SideEqn[j] >= 1) F[SideEqn[j] - 1] += SideLoad[j];
    }
    if (Nodes.HasReac()) {
      if (pc) {
        std::cout << "\nERROR: Reactions not implemented for constraint eqns.";
        ErrorExit(ExitCode::NotAvailable);
      }
      // Taken off at every degree of freedom of the side, with or without an equation, so that
      // applied loads are balanced against the internal forces added later by the elements.
      for (int32_t d = 0; d < nDimns; ++d)
        for (int32_t k = 0; k < n; ++k) Nodes.Reac(iLoad, Nodes.DofIndx(d, c[k])) -= SideLoad[d * n + k];
    }
  }
}

void cDstrGrup::ListDstrGrup(std::ostream& os) const
{
  const tDstrGrupParm& r = DstrGrupParm[iGrup];
  os << ">------------------------------------- " << "Group " << iGrup + 1 << " : " << nNodesPerSide << "-node "
     << r.GeomKywd << " [ " << nSides << " ]\n\n";
  os << " Loading: " << iLoad + 1 << " RefrCoor: " << RefrCoor << " iCoorDir: " << iCoorDir + 1 << "\n\n";
  os << (p == 1 ? " iEdge" : " iFace") << "  Syst  Type  iDir        q";
  for (int32_t k = 1; k <= nNodesPerSide; ++k) os << std::setw(5) << "N" << k;
  os << '\n';
  // Sides are labelled by their position in the list, as the number read from the input is not
  // kept. The two extra LEVL values shift the node columns of their line.
  for (int32_t s = 0; s < nSides; ++s) {
    const tDstrSide& d = Sides[s];
    os << std::setw(6) << s + 1 << std::setw(6) << d.cSyst << "  "
       << (d.iLoadType >= 0 && d.iLoadType < 5 ? LoadKywds[d.iLoadType] : "????") << std::setw(6) << d.iDir + 1
       << std::setw(9) << d.q;
    if (d.iLoadType == iLoadLEVL) os << std::setw(9) << d.LevlRefr << std::setw(9) << d.LevlGrad;
    const int32_t* c = SideConn(s);
    for (int32_t k = 0; k < nNodesPerSide; ++k) os << std::setw(6) << c[k] + 1;
    os << '\n';
  }
  os << '\n';
}

// The list points into this group's Conn, Pnts and Wgts instead of copying them, so it may be used
// only while the group exists and these arrays are not resized.
tSideList cDstrGrup::SideList() const
{
  tSideList l;
  l.GrupName = "distributed load group";
  l.iGrup = iGrup;
  l.nNodesPerSide = nNodesPerSide;
  l.p = p;
  for (int32_t s = 0; s < nSides; ++s) l.Labels.push_back(s + 1);
  l.Conn = Conn.data();
  l.Shap = Shap;
  l.Pnts = &Pnts;
  l.Wgts = &Wgts;
  return l;
}
