/*
 * Writes the points and weights of fixed Gauss integration rules into arrays the caller has sized,
 * with the coordinates stored point by point. The weights of a rule add up to the size of its
 * natural domain: 2 for the line, 1/2 for the triangle, 4 for the quadrilateral, 1/6 for the
 * tetrahedron and 8 for the hexahedron.
 */
#include "continuum/GausRule.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double g2 = 0.5773502691896258;  // 1/sqrt(3)

void Set(double* dst, std::initializer_list<double> v)
{
  for (double x : v) *dst++ = x;
}

}  // namespace

void GausLine1(double* pnts, double* wgts)
{
  pnts[0] = 0.0;
  wgts[0] = 2.0;
}

void GausLine2(double* pnts, double* wgts)
{
  Set(pnts, {-g2, g2});
  Set(wgts, {1.0, 1.0});
}

void GausLine3(double* pnts, double* wgts)
{
  Set(pnts, {-0.7745966692414834, 0.0, 0.7745966692414834});
  Set(wgts, {0.5555555555555556, 0.8888888888888888, 0.5555555555555556});
}

void GausLine4(double* pnts, double* wgts)
{
  Set(pnts, {-0.8611363115940526, -0.33998104358485626, 0.33998104358485626, 0.8611363115940526});
  Set(wgts, {0.34785484513745385, 0.6521451548625461, 0.6521451548625461, 0.34785484513745385});
}

void GausTria1(double* pnts, double* wgts)
{
  Set(pnts, {1.0 / 3.0, 1.0 / 3.0});
  wgts[0] = 0.5;
}

void GausTria3(double* pnts, double* wgts)
{
  const double a = 1.0 / 6.0, b = 2.0 / 3.0;
  Set(pnts, {a, a, b, a, a, b});
  Set(wgts, {a, a, a});
}

void GausTria4(double* pnts, double* wgts)
{
  Set(pnts, {0.2, 0.2, 0.6, 0.2, 0.2, 0.6, 1.0 / 3.0, 1.0 / 3.0});
  // The negative centroid weight belongs to the rule: 3 * 0.2604167 - 0.28125 = 0.5.
  Set(wgts, {0.2604166666666667, 0.2604166666666667, 0.2604166666666667, -0.28125});
}

void GausTria6(double* pnts, double* wgts)
{
  const double a = 0.091576213509771, b = 0.816847572980459, c = 0.445948490915965, d = 0.10810301816807;
  Set(pnts, {a, a, b, a, a, b, c, d, c, c, d, c});
  const double w1 = 0.054975871827661, w2 = 0.1116907948390055;
  Set(wgts, {w1, w1, w1, w2, w2, w2});
}

void GausQuad4(double* pnts, double* wgts)
{
  Set(pnts, {-g2, -g2, g2, -g2, g2, g2, -g2, g2});
  Set(wgts, {1.0, 1.0, 1.0, 1.0});
}

void GausQuad9(double* pnts, double* wgts)
{
  const double s = std::sqrt(0.6);
  // Corners first, then side points, then the centre. The weights keep this order and are products
  // of two three-point line weights, such as 5/9 * 8/9 = 0.4938 for a side point.
  Set(pnts, {-s, -s, s, -s, s, s, -s, s, 0.0, -s, s, 0.0, 0.0, s, -s, 0.0, 0.0, 0.0});
  const double wc = 0.30864197530864196, ws = 0.49382716049382713;
  Set(wgts, {wc, wc, wc, wc, ws, ws, ws, ws, 0.7901234567901234});
}

void GausTetr1(double* pnts, double* wgts)
{
  Set(pnts, {0.25, 0.25, 0.25});
  wgts[0] = 1.0 / 6.0;
}

void GausTetr4(double* pnts, double* wgts)
{
  const double a = 0.5854101966249685, b = 0.13819660112501053;
  // The fourth volume coordinate is 1 minus the other three, so the last point completes the
  // symmetry: 1 - 3b = a.
  Set(pnts, {a, b, b, b, a, b, b, b, a, b, b, b});
  const double w = 1.0 / 24.0;
  Set(wgts, {w, w, w, w});
}

void GausHexa8(double* pnts, double* wgts)
{
  const double c[2] = {-g2, g2};
  int32_t g = 0;
  for (int32_t k = 0; k < 2; ++k)
    for (int32_t j = 0; j < 2; ++j)
      for (int32_t i = 0; i < 2; ++i, ++g) {
        // g equals i + 2j + 4k, so point 5 is (g2, -g2, g2) and starts at entry 15.
        Set(pnts + 3 * g, {c[i], c[j], c[k]});
        wgts[g] = 1.0;
      }
}

void GausHexa27(double* pnts, double* wgts)
{
  const double s = std::sqrt(0.6);
  const double c[3] = {-s, 0.0, s};
  const double w[3] = {0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
  int32_t g = 0;
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t j = 0; j < 3; ++j)
      for (int32_t i = 0; i < 3; ++i, ++g) {
        Set(pnts + 3 * g, {c[i], c[j], c[k]});
        // The first direction runs fastest; the centre is point 13 with weight (8/9)^3 = 0.7023.
        wgts[g] = w[k] * w[j] * w[i];
      }
}
