#pragma once
// tBarrPoly: a real polynomial of degree at most 5 in the relative station
// t = x/L of a bar (0 at node I, 1 at node J), and its real roots on an
// interval.
//
// The internal forces of a bar under the distributed loads of the model are
// such polynomials: constant, linear, quadratic or cubic in t, and up to the
// fifth degree on a Winkler foundation, whose reaction follows the bar's
// cubic deflection. Working in t rather than x keeps the coefficients of
// one bar of comparable size.
//
// PolyRoots finds the roots by isolating them between the roots of the
// derivative (on each interval where the polynomial is monotone there is at
// most one root): degree 1 and 2 in closed form, higher degrees by
// bisection of the bracketed root to the last bit. Roots where the
// polynomial touches zero without changing sign may be missed; they are
// neither sign changes nor extremes of the function.
#include <cstdint>
#include <vector>

struct tBarrPoly {
  static constexpr int32_t nMaxmCoef = 6;
  double c[nMaxmCoef] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // c[k] multiplies t^k

  // Horner's scheme.
  double operator()(double t) const;
  // Highest k with c[k] != 0, 0 for a constant (the zero polynomial too).
  int32_t Degree() const;
  tBarrPoly Deriv() const;
  // Antiderivative that vanishes at t = 0; the term of degree 6 is dropped,
  // so the argument must be of degree 4 or less.
  tBarrPoly Integral() const;
};

tBarrPoly operator+(const tBarrPoly& a, const tBarrPoly& b);
tBarrPoly operator*(double s, const tBarrPoly& a);

// The roots of p in the open interval (a, b), ascending, appended to out.
// A polynomial that is identically zero has none.
void PolyRoots(const tBarrPoly& p, double a, double b, std::vector<double>& out);
