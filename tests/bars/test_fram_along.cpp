// The deflected shape along a frame element (FramAlong.h) against the
// closed-form shapes of beam theory: cantilevers under a tip load and a
// tip moment, a simply supported beam under a uniform load, a Timoshenko
// cantilever, a free thermal bow, an axial bar with a temperature rise, a
// tapered cantilever and a space cantilever bent, sheared and twisted.
// The internal forces are written by hand in the section convention (the
// part beyond x acting on the part before it).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bars/FramAlong.h"
#include "bars/FramVarn.h"
#include "bars/IntrForc.h"

namespace {

constexpr double L = 4.0, EA = 2.0e6, EI = 3.0e4, GJ = 1.5e4;

// a + b*t + c*t^2 + d*t^3 in t = x/L.
tBarrPoly Poly(double a, double b = 0.0, double c = 0.0, double d = 0.0)
{
  tBarrPoly p;
  p.c[0] = a;
  p.c[1] = b;
  p.c[2] = c;
  p.c[3] = d;
  return p;
}

std::vector<double> Stations(int n)
{
  std::vector<double> xi;
  for (int k = 0; k <= n; ++k) xi.push_back(static_cast<double>(k) / n);
  return xi;
}

struct tCase {
  std::string Name;
  int nDimns = 2;
  tIntrForc F;
  std::vector<double> dI, dJ;  // local end displacements
  std::function<void(tFramAlong&)> Setup;
  // Expected local displacement (component c) and rotation at x.
  std::function<double(int, double)> U, Th;
};

std::vector<tCase> Cases()
{
  std::vector<tCase> cs;
  const double P = 10.0, q = 6.0, M0 = 8.0, kap = 2.0e-4, eT = 3.0e-5, GAs = 5.0e4;
  {
    // Fixed at I, a transverse force P at J: V = P, M = P(L - x).
    tCase c{"cantilever, tip force", 2, {}, {0, 0, 0}, {0, P * L * L * L / (3 * EI), P * L * L / (2 * EI)}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[1] = Poly(P);
    c.F.S[2] = Poly(P * L, -P * L);
    c.U = [=](int k, double x) { return k == 1 ? P * x * x * (3 * L - x) / (6 * EI) : 0.0; };
    c.Th = [=](int k, double x) { return k == 2 ? P * x * (2 * L - x) / (2 * EI) : 0.0; };
    cs.push_back(c);
  }
  {
    // Fixed at I, a moment M0 at J: a circular arc of curvature M0/EI.
    tCase c{"cantilever, tip moment", 2, {}, {0, 0, 0}, {0, M0 * L * L / (2 * EI), M0 * L / EI}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[2] = Poly(M0);
    c.U = [=](int k, double x) { return k == 1 ? M0 * x * x / (2 * EI) : 0.0; };
    c.Th = [=](int k, double x) { return k == 2 ? M0 * x / EI : 0.0; };
    cs.push_back(c);
  }
  {
    // Simply supported, q downwards: V = -qL/2 + qx, M = qx(L - x)/2.
    const double th0 = -q * L * L * L / (24 * EI);
    tCase c{"simply supported, uniform load", 2, {}, {0, 0, th0}, {0, 0, -th0}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[1] = Poly(-q * L / 2, q * L);
    c.F.S[2] = Poly(0, q * L * L / 2, -q * L * L / 2);
    c.U = [=](int k, double x) {
      return k == 1 ? -q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI) : 0.0;
    };
    c.Th = [=](int k, double x) { return k == 2 ? -q * (L * L * L - 6 * L * x * x + 4 * x * x * x) / (24 * EI) : 0.0; };
    cs.push_back(c);
  }
  {
    // The tip force on a Timoshenko beam: the shear strain P/(G As) adds
    // a straight part to the deflection, not to the rotation.
    const double vJ = P * L * L * L / (3 * EI) + P * L / GAs;
    tCase c{"Timoshenko cantilever", 2, {}, {0, 0, 0}, {0, vJ, P * L * L / (2 * EI)}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[1] = Poly(P);
    c.F.S[2] = Poly(P * L, -P * L);
    c.Setup = [=](tFramAlong& b) { b.Flex2 = 1.0 / GAs; };
    c.U = [=](int k, double x) { return k == 1 ? P * x * x * (3 * L - x) / (6 * EI) + P * x / GAs : 0.0; };
    c.Th = [=](int k, double x) { return k == 2 ? P * x * (2 * L - x) / (2 * EI) : 0.0; };
    cs.push_back(c);
  }
  {
    // A free thermal curvature between two supports: v = kap x (x - L)/2.
    tCase c{"thermal bow", 2, {}, {0, 0, -kap * L / 2}, {0, 0, kap * L / 2}, {}, {}, {}};
    c.F.nForc = 3;
    c.Setup = [=](tFramAlong& b) { b.KapzT = kap; };
    c.U = [=](int k, double x) { return k == 1 ? kap * x * (x - L) / 2 : 0.0; };
    c.Th = [=](int k, double x) { return k == 2 ? kap * (2 * x - L) / 2 : 0.0; };
    cs.push_back(c);
  }
  {
    // Tension P and a temperature rise: u = (P/EA + eT) x.
    tCase c{"axial bar", 2, {}, {0, 0, 0}, {(P / EA + eT) * L, 0, 0}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[0] = Poly(P);
    c.Setup = [=](tFramAlong& b) { b.EpsT = eT; };
    c.U = [=](int k, double x) { return k == 0 ? (P / EA + eT) * x : 0.0; };
    c.Th = [](int, double) { return 0.0; };
    cs.push_back(c);
  }
  {
    // A Rvar cantilever whose height doubles (I^ = (1 + t)^3) under a tip
    // force: v(L) = P L^3/EI * int_0^1 (1 - s)^2/(1 + s)^3 ds
    // = P L^3/EI * (ln 2 - 1/2).
    const double vJ = P * L * L * L / EI * (std::log(2.0) - 0.5);
    tCase c{"tapered cantilever", 2, {}, {0, 0, 0}, {0, vJ, 0}, {}, {}, {}};
    c.F.nForc = 3;
    c.F.S[1] = Poly(P);
    c.F.S[2] = Poly(P * L, -P * L);
    c.U = [=](int k, double x) { return k == 1 && x == L ? vJ : NAN; };
    c.Th = [](int, double) { return NAN; };
    cs.push_back(c);
  }
  {
    // A space cantilever: a force -P along y3 at J (Vz = -P, My = P(L - x),
    // w'' = -My/EI2), a force P along y2 (as in 2D, bending about y3 with
    // EI3 = 2 EI) and a torque T (twist T/GJ).
    const double T = 3.0, EI3 = 2 * EI;
    tCase c{"space cantilever", 3, {}, {0, 0, 0, 0, 0, 0}, {}, {}, {}, {}};
    c.dJ = {0, P * L * L * L / (3 * EI3), -P * L * L * L / (3 * EI), T * L / GJ, P * L * L / (2 * EI), P * L * L / (2 * EI3)};
    c.F.nForc = 6;
    c.F.S[1] = Poly(P);
    c.F.S[2] = Poly(-P);
    c.F.S[3] = Poly(T);
    c.F.S[4] = Poly(P * L, -P * L);
    c.F.S[5] = Poly(P * L, -P * L);
    c.Setup = [=](tFramAlong& b) { b.EI3 = EI3; };
    c.U = [=](int k, double x) {
      const double b = x * x * (3 * L - x) / 6;
      return k == 1 ? P * b / EI3 : k == 2 ? -P * b / EI : 0.0;
    };
    c.Th = [=](int k, double x) {
      const double r = P * x * (2 * L - x) / 2;
      return k == 0 ? T * x / GJ : k == 1 ? r / EI : r / EI3;
    };
    cs.push_back(c);
  }
  return cs;
}

}  // namespace

TEST(FramAlong, ClosedFormShapes)
{
  tTaprBarr tapr;
  tapr.cA = 1.0;
  tapr.cI = tapr.dI = 1.0;
  for (const tCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    tFramAlong b;
    b.nDimns = c.nDimns;
    b.L = L;
    b.EA = EA;
    b.EI2 = b.EI3 = EI;
    b.GJ = GJ;
    if (c.Name == "tapered cantilever") b.pTapr = &tapr;
    if (c.Setup) c.Setup(b);
    b.pForc = &c.F;
    b.dI = c.dI.data();
    b.dJ = c.dJ.data();
    const std::vector<double> xi = Stations(c.Name == "tapered cantilever" ? 64 : 5);
    std::vector<double> U(xi.size() * 3), Th(xi.size() * 3);
    FramAlongElem(b, xi, U.data(), Th.data());
    double scale = 0.0;
    for (double v : c.dJ) scale = std::fmax(scale, std::fabs(v));
    for (std::size_t k = 0; k < xi.size(); ++k) {
      const double x = xi[k] * L;
      for (int j = 0; j < 3; ++j) {
        // In 2D the components are (u, v, 0) and (0, 0, th).
        const int cu = c.nDimns == 2 && j == 2 ? -1 : j;
        const int ct = c.nDimns == 2 ? (j == 2 ? 2 : -1) : j;
        const double wantU = cu < 0 ? 0.0 : c.U(cu, x);
        const double wantTh = ct < 0 ? 0.0 : c.Th(ct, x);
        if (!std::isnan(wantU)) {
          EXPECT_NEAR(U[k * 3 + j], wantU, 1e-12 * scale) << "x = " << x << " u" << j;
        }
        if (!std::isnan(wantTh)) {
          EXPECT_NEAR(Th[k * 3 + j], wantTh, 1e-12 * scale) << "x = " << x << " th" << j;
        }
      }
    }
  }
}

// The deflection meets node J's whatever the forces: an end that turns on
// its own (a released or flexible connection at node I) shows as the
// fitted rigid rotation, and the shape stays that of the forces.
TEST(FramAlong, ReleasedEndTurnsOnItsOwn)
{
  // A propped cantilever's mirror: pinned at I, the tip force P at J, and
  // node J held so that the element is a simply supported beam with the
  // moment M = P(L - x) of a cantilever: the same curvature, shifted by a
  // rigid rotation that brings v(L) to 0.
  const double P = 10.0;
  tIntrForc F;
  F.nForc = 3;
  F.S[1] = Poly(P);
  F.S[2] = Poly(P * L, -P * L);
  const std::vector<double> dI{0, 0, 0}, dJ{0, 0, 0};
  tFramAlong b;
  b.L = L;
  b.EA = EA;
  b.EI3 = EI;
  b.pForc = &F;
  b.dI = dI.data();
  b.dJ = dJ.data();
  const std::vector<double> xi = Stations(8);
  std::vector<double> U(xi.size() * 3), Th(xi.size() * 3);
  FramAlongElem(b, xi, U.data(), Th.data());
  const double a = -P * L * L / (3 * EI);  // the rigid rotation
  for (std::size_t k = 0; k < xi.size(); ++k) {
    const double x = xi[k] * L;
    EXPECT_NEAR(U[k * 3 + 1], a * x + P * x * x * (3 * L - x) / (6 * EI), 1e-15) << x;
    EXPECT_NEAR(Th[k * 3 + 2], a + P * x * (2 * L - x) / (2 * EI), 1e-15) << x;
  }
}
