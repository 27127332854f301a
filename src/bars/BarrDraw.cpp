#include "bars/BarrDraw.h"

#include <cmath>
#include <iostream>

#include "bars/BarrBase.h"
#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"

namespace {

// End points, projected length and angle (degrees) of a bar on the page.
struct tBarrLine {
  double xI = 0.0, yI = 0.0, xJ = 0.0, yJ = 0.0;
  double L = 0.0, a = 0.0;
};

tBarrLine MakeLine(double xI, double yI, double xJ, double yJ)
{
  tBarrLine b{xI, yI, xJ, yJ, 0.0, 0.0};
  b.L = std::sqrt((xJ - xI) * (xJ - xI) + (yJ - yI) * (yJ - yI));
  if (b.L > 1e-10) {
    b.a = std::acos((xJ - xI) / b.L) * 57.29577951308232;
    if (yJ < yI) b.a = -b.a;
  }
  return b;
}

int32_t NodeI(const cBarrBase& g, int32_t e) { return g.Connectivity()[2 * static_cast<std::size_t>(e)]; }
int32_t NodeJ(const cBarrBase& g, int32_t e) { return g.Connectivity()[2 * static_cast<std::size_t>(e) + 1]; }

// The undeformed line of element e; with disp, the nodes moved by scale
// times the loading's displacements.
tBarrLine ElemLine(const cBarrBase& g, const cNodeSet& nodes, int32_t e, int32_t iLoad = -1, double scale = 0.0)
{
  const int32_t i = NodeI(g, e), j = NodeJ(g, e);
  const auto at = [&](int32_t c, int32_t n) {
    return nodes.Coor(c, n) + (iLoad >= 0 ? scale * nodes.Disp(iLoad, c, n) : 0.0);
  };
  return MakeLine(at(0, i), at(1, i), at(0, j), at(1, j));
}

// The frame group's distributed-load set of loading iLoad, or nullptr.
const cDstrSet* DstrSetOfLoad(const cBarrBase& g, int32_t iLoad)
{
  const auto* f = dynamic_cast<const cBarrFramElas*>(&g);
  if (!f) return nullptr;
  for (const cDstrSet& s : f->DstrSets())
    if (s.Load() == iLoad && s.Prepared()) return &s;
  return nullptr;
}

bool IsTruss(const cBarrBase& g) { return BarrGrupParm[g.Grup()].iBarrType == 0; }

// The constant or linear diagram line of one element from its stored
// values at the ends: N as (-N_I, N_J), V and M as (I, -J) of the end
// forces, frame stresses as stored (negated with fNegt), truss values as
// stored. M is labelled with magnitudes, stresses with the stored values.
void DiagLine(std::ostream& os, const tBarrLine& b, int32_t iCmpn, bool fTruss, bool fLoaded, double vI, double vJ,
              int32_t fNegt)
{
  double dI = vI, dJ = vJ;
  if (!fTruss) {
    if (iCmpn == 0) dI = -vI;
    else if (iCmpn <= 2) dJ = -vJ;
    else if (fNegt == 1) dI = -vI, dJ = -vJ;
  }
  // Truss values are one per element; N and V of a frame element without
  // a load along it are constant, M and the stresses vary linearly.
  if (fTruss || (!fLoaded && iCmpn <= 1)) {
    os << "(" << dI << ") " << b.L << " uu " << dI << " uv " << b.a << " " << b.xI << " uu " << b.yI
       << " uu drawBarrUnifDstr\n";
    return;
  }
  const double lI = iCmpn == 2 ? std::fabs(dI) : iCmpn >= 3 ? vI : dI;
  const double lJ = iCmpn == 2 ? std::fabs(dJ) : iCmpn >= 3 ? vJ : dJ;
  os << "(" << lI << ") (" << lJ << ") " << b.L << " uu " << dI << " uv " << dJ << " uv " << b.a << " " << b.xI
     << " uu " << b.yI << " uu drawBarrLinrDstr\n";
}

}  // namespace

void DrawBarrTrace(const cBarrBase& g, std::ostream& os)
{
  const cNodeSet& nodes = g.NodeSet();
  os << "%\n% Element trace - list of coordinates\n";
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const tBarrLine b = ElemLine(g, nodes, e);
    os << b.xI << " uu " << b.yI << " uu " << b.xJ << " uu " << b.yJ << " uu " << "1 1.2 drawBarr\n";
  }
}

void DrawBarrModl(const cBarrBase& g, std::ostream& os, int32_t iLoad)
{
  const cNodeSet& nodes = g.NodeSet();
  os << "%\n% Bar elements\n" << "txElem tyElem translate\n";
  DrawBarrTrace(g, os);

  os << "%\n% Element numbers\n" << "/Helvetica findfont\n" << "8 scalefont setfont\n";
  const int32_t iSectGrup = BarrGrupParm[g.Grup()].iSectGrup + 1;
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const tBarrLine b = ElemLine(g, nodes, e);
    os << "(b" << g.Grup() + 1 << "." << g.ElemNumbers()[e] << ") " << "(s" << iSectGrup << "."
       << g.Attributes()[e] + 1 << ") " << b.a << " " << b.L << " uu " << b.xI << " uu " << b.yI << " uu "
       << (IsTruss(g) ? "drawBarrTrusNumber" : "drawBarrNumber") << "\n";
  }

  os << "%\n% Distributed forces\n" << "gsave\n" << " 0.7 setlinewidth\n" << "/Helvetica findfont\n"
     << "7 scalefont setfont\n" << "0.2 1.0 0.2 setrgbcolor  % set color to green\n";
  if (const cDstrSet* s = DstrSetOfLoad(g, iLoad))
    for (int32_t e = 0; e < g.ElemCount(); ++e) {
      const tDstrElem* r = s->Mech(e);
      if (!r) continue;
      const tBarrLine b = ElemLine(g, nodes, e);
      for (int32_t k = 0; k < 2; ++k) {
        const double p = r->p[k];
        if (p == 0.0) continue;
        os << "(" << std::fabs(p) << ") " << p << " uq " << b.a << " " << b.L << " uu " << b.xI << " uu " << b.yI
           << (k == 0 ? " uu drawDstrForcAxial\n" : " uu drawDstrForc\n");
      }
    }
  os << "grestore\n" << "txElem -1 mul tyElem -1 mul translate\n";
}

void DrawBarrDiag(const cBarrBase& g, std::ostream& os, int32_t iLoad, int32_t iCmpn, int32_t fNegt, int32_t nStrd,
                  int32_t iOfst)
{
  if (iCmpn > 6) {
    std::cerr << "ERROR: 3D not implemented.";
    ExitDirect(ExitCode::PlotNotImpl);
  }
  const cNodeSet& nodes = g.NodeSet();
  const bool fTruss = IsTruss(g);
  const bool fFndt = !fTruss && BarrGrupParm[g.Grup()].fElasSupp != 0;
  const cDstrSet* set = fTruss ? nullptr : DstrSetOfLoad(g, iLoad);
  os << "%\n% Internal force diagram\n" << "txElem tyElem translate\n";
  os.precision(3);
  os << std::showpoint;
  const std::vector<double>& v = g.Rslt(iCmpn);
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const tBarrLine b = ElemLine(g, nodes, e);
    const std::size_t at = static_cast<std::size_t>(e) * nStrd + iOfst;
    const double vI = v[at], vJ = fTruss ? v[at] : v[at + 1];
    // Elements that carry a distributed load in this loading, and every
    // element on a foundation, have internal forces that vary along them.
    const bool fLoaded = fFndt || (set && set->Mech(e));
    if (!fTruss && fLoaded && iCmpn == 2) {
      const double VI = g.Rslt(1)[at], VJ = g.Rslt(1)[at + 1];
      const double L = b.L;
      const double q = (-VJ - VI) / L;
      if (q != 0.0) {
        const double MI = vI, MJ = -vJ;
        const double c1 = (2.0 * MI + MJ + q * L * L / 2.0) / 3.0;
        const double c2 = (2.0 * MJ + MI + q * L * L / 2.0) / 3.0;
        double xe = -1.0, Me = -1.0;
        if (!(VI * (-VJ) > 0.0)) {
          xe = ((MJ - MI) / L) / q + L / 2.0;
          if (0.0 < xe && xe < L) Me = ((L - xe) * q / 2.0 + (MJ - MI) / L) * xe + MI;
          else xe = Me = -1.0;
        }
        os << "(" << std::fabs(MI) << ") (" << std::fabs(MJ) << ") (" << std::fabs(Me) << ") " << MI << " uv " << c1
           << " uv " << c2 << " uv " << MJ << " uv " << b.a << " " << L << " uu " << xe << " uu " << Me << " uv "
           << b.xI << " uu " << b.yI << " uu drawBarrQuadDstr\n";
        continue;
      }
    }
    DiagLine(os, b, iCmpn, fTruss, fLoaded, vI, vJ, fNegt);
  }
  DrawBarrTrace(g, os);
  os << "txElem -1 mul tyElem -1 mul translate\n";
}

void DrawBarrDfrmTrus(const cBarrBase& g, std::ostream& os, int32_t iLoad, double scale)
{
  const cNodeSet& nodes = g.NodeSet();
  os << "%\n% Deformed configuration\n";
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const tBarrLine b = ElemLine(g, nodes, e, iLoad, scale);
    os << b.xI << " uu " << b.yI << " uu " << b.xJ << " uu " << b.yJ << " uu " << "1 0.5 drawBarr\n";
  }
}

void DrawBarrDfrmFram(const cBarrBase& g, std::ostream& os, int32_t iLoad, double scale)
{
  const cNodeSet& nodes = g.NodeSet();
  os << "%\n% Deformed configuration\n";
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const double a0 = ElemLine(g, nodes, e).a;
    const tBarrLine b = ElemLine(g, nodes, e, iLoad, scale);
    const double sThI = scale * nodes.Disp(iLoad, 2, NodeI(g, e));
    const double sThJ = scale * nodes.Disp(iLoad, 2, NodeJ(g, e));
    const double t = std::tan((a0 - b.a) * 3.14159265 / 180.0);
    // Offsets of the two inner control points of the curve from the
    // deformed chord, a third of its length from each end.
    const double tI = (sThI + t) * (b.L / 3.0) / (1.0 - sThI * t);
    const double tJ = (sThJ + t) * (b.L / 3.0) / (sThJ * t - 1.0);
    os << tI << " uu " << tJ << " uu " << b.a << " " << b.L << " uu " << b.xI << " uu " << b.yI
       << " uu drawBarrDfrm\n";
  }
}

void WriteBarrGidVals(const cBarrBase& g, std::ostream& os, int32_t iLoad)
{
  const int32_t iMedm = AnlsParm.iMedm;
  const bool fTruss = IsTruss(g);
  const int32_t nLoads = AnlsParm.nLoads;
  for (int32_t e = 0; e < g.ElemCount(); ++e) {
    const auto head = [&](int32_t k) {
      if (k == 0) os << g.ElemNumbers()[e] << "  ";
    };
    if (fTruss) {
      const double N = g.Rslt(0)[static_cast<std::size_t>(e) * nLoads + iLoad];
      if (iMedm == iMedmFram2D || iMedm == iMedmFram3D) {
        for (int32_t k = 0; k < 5; ++k) {
          head(k);
          os << N << (iMedm == iMedmFram2D ? "  0  0" : "  0 0 0  0 0 0   0  0 0 0  0 0 0") << "\n";
        }
      } else {
        // Truss and continuum media: one value at each of the two points.
        for (int32_t k = 0; k < 2; ++k) {
          head(k);
          os << N << "\n";
        }
      }
      continue;
    }
    const std::size_t at = (static_cast<std::size_t>(e) * nLoads + iLoad) * 2;
    const auto I = [&](int32_t c) { return g.Rslt(c)[at]; };
    const auto J = [&](int32_t c) { return g.Rslt(c)[at + 1]; };
    const double L = g.Lengths()[e];
    if (iMedm != iMedmFram2D && iMedm != iMedmFram3D) continue;
    for (int32_t k = 0; k < 5; ++k) {
      const double xi = k / 4.0;
      head(k);
      const double N = -I(0) + xi * (I(0) + J(0));
      if (iMedm == iMedmFram2D) {
        const double V = I(1) - xi * (I(1) + J(1));
        const double M = I(2) - xi * (I(2) + J(2)) - (I(1) + J(1)) * L * xi * (1.0 - xi) / 2.0;
        os << N << " " << V << " " << M << "\n";
        continue;
      }
      // The local axes y2 and y3 are the second and third columns of the
      // element's rotation (stored by rows).
      const double* R = &g.Directions()[static_cast<std::size_t>(e) * 9];
      const double y2[3] = {R[1], R[4], R[7]}, y3[3] = {R[2], R[5], R[8]};
      const double Vy = I(1) - xi * (I(1) + J(1));
      const double Vz = I(2) - xi * (I(2) + J(2));
      const double MT = I(3) - xi * (I(3) + J(3));
      const double My = I(4) + xi * L * I(2) - xi * xi * L * (I(2) + J(2)) / 2.0;
      const double Mz = I(5) - xi * L * I(1) + xi * xi * L * (I(1) + J(1)) / 2.0;
      os << N;
      for (int32_t c = 0; c < 3; ++c) os << " " << Vy * y2[c];
      for (int32_t c = 0; c < 3; ++c) os << " " << Vz * y3[c];
      os << " " << -MT;
      for (int32_t c = 0; c < 3; ++c) os << " " << -My * y3[c];
      for (int32_t c = 0; c < 3; ++c) os << " " << Mz * y2[c];
      os << "\n";
    }
  }
}
