#include "bars/BarrPoly.h"

#include <algorithm>
#include <cmath>

double tBarrPoly::operator()(double t) const
{
  double v = c[nMaxmCoef - 1];
  for (int32_t k = nMaxmCoef - 2; k >= 0; --k) v = v * t + c[k];
  return v;
}

int32_t tBarrPoly::Degree() const
{
  for (int32_t k = nMaxmCoef - 1; k > 0; --k)
    if (c[k] != 0.0) return k;
  return 0;
}

tBarrPoly tBarrPoly::Deriv() const
{
  tBarrPoly d;
  for (int32_t k = 1; k < nMaxmCoef; ++k) d.c[k - 1] = k * c[k];
  return d;
}

tBarrPoly tBarrPoly::Integral() const
{
  tBarrPoly p;
  for (int32_t k = 0; k + 1 < nMaxmCoef; ++k) p.c[k + 1] = c[k] / (k + 1);
  return p;
}

tBarrPoly operator+(const tBarrPoly& a, const tBarrPoly& b)
{
  tBarrPoly s;
  for (int32_t k = 0; k < tBarrPoly::nMaxmCoef; ++k) s.c[k] = a.c[k] + b.c[k];
  return s;
}

tBarrPoly operator*(double f, const tBarrPoly& a)
{
  tBarrPoly s;
  for (int32_t k = 0; k < tBarrPoly::nMaxmCoef; ++k) s.c[k] = f * a.c[k];
  return s;
}

namespace {

void KeepIn(double r, double a, double b, std::vector<double>& out)
{
  if (r > a && r < b) out.push_back(r);
}

// The one root of p in (lo, hi), where p(lo) and p(hi) have opposite signs,
// by bisection until the interval cannot shrink further.
double Bisect(const tBarrPoly& p, double lo, double hi)
{
  const bool fRise = p(lo) < 0.0;
  for (int32_t i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    if (m <= lo || m >= hi) break;
    const double v = p(m);
    if (v == 0.0) return m;
    if ((v < 0.0) == fRise) lo = m;
    else hi = m;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

void PolyRoots(const tBarrPoly& p, double a, double b, std::vector<double>& out)
{
  const int32_t n = p.Degree();
  if (n == 0) return;
  if (n == 1) {
    KeepIn(-p.c[0] / p.c[1], a, b, out);
    return;
  }
  if (n == 2) {
    // The form that does not subtract nearly equal numbers: q = -(b +
    // sign(b) sqrt(D))/2, roots q/a and c/q.
    const double A = p.c[2], B = p.c[1], C = p.c[0];
    const double D = B * B - 4.0 * A * C;
    if (D < 0.0) return;
    const double q = -0.5 * (B + std::copysign(std::sqrt(D), B));
    double r[2] = {q / A, q != 0.0 ? C / q : 0.0};
    if (r[0] > r[1]) std::swap(r[0], r[1]);
    KeepIn(r[0], a, b, out);
    if (r[1] != r[0]) KeepIn(r[1], a, b, out);
    return;
  }
  // p is monotone between consecutive roots of p'; a sign change there
  // brackets exactly one root.
  std::vector<double> ends{a};
  PolyRoots(p.Deriv(), a, b, ends);
  ends.push_back(b);
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double lo = ends[i], hi = ends[i + 1];
    const double vl = p(lo), vh = p(hi);
    if (i > 0 && vl == 0.0) out.push_back(lo);
    if ((vl < 0.0 && vh > 0.0) || (vl > 0.0 && vh < 0.0)) out.push_back(Bisect(p, lo, hi));
  }
}
