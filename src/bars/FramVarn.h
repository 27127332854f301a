#pragma once
// Element mathematics of the plane frame variants: the tapered bar
// ("BarrTapr" with a Rvar or Hvar section), the bar with flexible end
// connections ("BarrFlex", Flex section) and the Winkler foundation of a
// prismatic "BarrFram" bar.
//
// Stateless functions; local DOFs (u_I, v_I, th_I, u_J, v_J, th_J); the
// matrices are 6 x 6 by rows and come out full and symmetric. Stiffness
// products rows (SP) are those of the section group:
//   Rvar (E, hI, hJ, b); Hvar (E, hI, hJ, bf, tf, tw), hI and hJ the clear
//   web heights; Flex (EA, EI, r_I, r_J), r = 1 rigid, 0 hinge; prismatic
//   sections with an elastic support (EA1, .., EI3, k1, k2, k33, e).
//
// Tapered bar. With x from node I and I^(x) = I(x)/I_I the relative inertia,
// the bending terms come from F0 = int 1/I^, F1 = int x/I^, F1p = int (L-x)/I^,
// F2 = int x(L-x)/I^, G1 = int x^2/I^ and G2 = int x^2(L-x)/I^ over the bar;
// the axial term from Fa = int 1/A^ (A^ = A(x)/A_I). For a small taper
// (Rvar |alpha| < 0.01, Hvar |(1+beta) a L| < 1e-4) 1/I^ is replaced by its
// second-order expansion; otherwise the integrals are exact, evaluated
// without loss of precision for tapers of any size. At zero taper they are
// those of a prismatic bar (Fa = L, xBar = L/2) and the matrix is the
// Euler-Bernoulli one.
#include <cstdint>

struct tTaprBarr {
  double L = 0.0;
  double EA = 0.0;    // E*A at node I
  double EI = 0.0;    // E*I at node I
  double Fa = 0.0;    // int dx / A^
  double xBar = 0.0;  // int x dx / A^ divided by Fa (axial load split)
  double F0 = 0.0, F1 = 0.0, F1p = 0.0, F2 = 0.0, G1 = 0.0, G2 = 0.0;
  // The taper itself, for values along the bar at t = x/L:
  // A^ = 1 + cA*t, I^ = (1 + cI*t)^2 * (1 + dI*t).
  double cA = 0.0, cI = 0.0, dI = 0.0;
};

// int_0^1 t^n (1 + c t)^(-m) dt for n = 0..3, m = 1..3 and c > -1.
double FramIntgRatl(int32_t n, int32_t m, double c);

// Integrals of a tapered bar of length L. fHvar: Hvar section, else Rvar.
tTaprBarr FramTaprIntg(bool fHvar, const double* SP, double L);

// Local stiffness of a tapered bar.
void FramStifTapr(const tTaprBarr& t, double* K);

// Adds the equivalent nodal loads of uniform intensities pa (along x) and
// pt (along y2) on a tapered bar to f (6 values).
void FramLoadTapr(const tTaprBarr& t, double pa, double pt, double* f);

// Local stiffness of a bar of length L with flexible end connections.
void FramStifFlex(double L, const double* SP, double* K);

// Adds the equivalent nodal loads of uniform intensities pa and pt on a bar
// with flexible end connections to f.
void FramLoadFlex(double L, const double* SP, double pa, double pt, double* f);

// Adds the consistent Winkler foundation terms (k1 axial at offset e, k2
// transverse, k33 rotational, all per unit length; SP[6..9]) to K.
void FramStifWink(double L, const double* SP, double* K);
