/*
 * Builds the 6 x 6 local stiffness and the nodal loads of bars with varying depth or flexible
 * ends, and adds elastic foundation terms. For a tapered bar FramTaprIntg must run first: it
 * condenses the section row and the length into one tTaprBarr, which FramStifTapr and FramLoadTapr
 * both read. The flexible-end and foundation routines work straight from the section row with
 * closed formulas. FramStifTapr and FramStifFlex clear K before filling it, while FramStifWink and
 * the load routines add to what the caller passes in.
 */
#include "bars/FramVarn.h"

#include <cmath>

namespace {

inline void Put(double* K, int32_t i, int32_t j, double v)
{
  K[i * 6 + j] = v;
  K[j * 6 + i] = v;
}

inline void Add(double* K, int32_t i, int32_t j, double v)
{
  K[i * 6 + j] += v;
  // The test keeps a diagonal term from being added twice.
  if (i != j) K[j * 6 + i] += v;
}

// int_1^S s^p ds = (S^(p+1) - 1)/(p+1), log S for p = -1; lnS = log S.
double PowrIntg(int32_t p, double lnS)
{
  if (p == -1) return lnS;
  return std::expm1((p + 1) * lnS) / (p + 1);
}

// int_0^1 t^n / ((1 + c t)^2 (1 + d t)) dt with d = beta*c, 0 < beta < 1.
double HvarIntg(int32_t n, double c, double d, double beta)
{
  // For 0 < beta < 1, |d| is below |c|, so c alone decides.
  if (std::fabs(c) < 0.5 && std::fabs(d) < 0.5) {
    // Power series of the integrand: coefficient q_k of t^k is
    // sum_{i<=k} (i+1) (-c)^i (-d)^(k-i) = (-d) q_(k-1) + (k+1) (-c)^k.
    double q = 0.0, pc = 1.0, sum = 0.0;
    for (int32_t k = 0; k < 400; ++k) {
      q = -d * q + (k + 1) * pc;
      const double term = q / (n + k + 1);
      sum += term;
      if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
      pc *= -c;
    }
    return sum;
  }
  // Partial fractions: A/(1+ct) + B/(1+ct)^2 + C/(1+dt).
  const double om = 1.0 - beta;
  // With beta = 0.5 these are -2, 2 and 1; their sum is 1, the integrand's value at t = 0.
  const double A = -beta / (om * om), B = 1.0 / om, C = beta * beta / (om * om);
  return A * FramIntgRatl(n, 1, c) + B * FramIntgRatl(n, 2, c) + C * FramIntgRatl(n, 1, d);
}

// Q_n = int_0^1 t^n / I^(t) dt, n = 0..3, of the polynomial 1 + c1 t + c2 t^2.
void PolyIntg(double c1, double c2, double* Q)
{
  for (int32_t n = 0; n < 4; ++n) Q[n] = 1.0 / (n + 1) + c1 / (n + 2) + c2 / (n + 3);
}

}  // namespace

double FramIntgRatl(int32_t n, int32_t m, double c)
{
  // The series avoids dividing nearly cancelling terms by c^(n+1) when c is small. At c = 0 it
  // stops at k = 1 with 1/(n+1).
  if (std::fabs(c) < 0.5) {
    // sum_k binom(k+m-1, m-1) (-c)^k / (n+k+1)
    double sum = 0.0, pc = 1.0;
    for (int32_t k = 0; k < 400; ++k) {
      const double coef = m == 1 ? 1.0 : m == 2 ? k + 1.0 : (k + 1.0) * (k + 2.0) / 2.0;
      const double term = coef * pc / (n + k + 1);
      sum += term;
      if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
      pc *= -c;
    }
    return sum;
  }
  // s = 1 + c t: c^-(n+1) int_1^(1+c) (s-1)^n s^-m ds, (s-1)^n expanded.
  static const double Binm[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  const double lnS = std::log1p(c);
  double sum = 0.0;
  // Binm limits n to 3. For n = m = 1 and c = 1 the loop gives -log 2 + 1 = 0.307.
  for (int32_t j = 0; j <= n; ++j) {
    const double sgn = (n - j) % 2 == 0 ? 1.0 : -1.0;
    sum += sgn * Binm[n][j] * PowrIntg(j - m, lnS);
  }
  return sum / std::pow(c, n + 1);
}

tTaprBarr FramTaprIntg(bool fHvar, const double* SP, double L)
{
  tTaprBarr t;
  t.L = L;
  const double E = SP[0], hI = SP[1], hJ = SP[2];
  double Q[4];
  double alphA = 0.0, alphX = 0.0;  // axial tapers of Fa and of xBar
  if (!fHvar) {
    const double b = SP[3];
    t.EA = E * b * hI;
    t.EI = E * b * hI * hI * hI / 12.0;
    const double alph = (hJ - hI) / hI;
    // At the limit of 0.01 the first dropped term, 10 alph^3 t^3, is at most 1e-5.
    if (std::fabs(alph) < 0.01) {
      PolyIntg(-3.0 * alph, 6.0 * alph * alph, Q);
    } else {
      for (int32_t n = 0; n < 4; ++n) Q[n] = FramIntgRatl(n, 3, alph);
    }
    alphA = alphX = alph;
    t.cI = t.dI = alph;
  } else {
    const double bf = SP[3], tf = SP[4], tw = SP[5];
    const double AI = 2.0 * bf * tf + tw * hI;
    const double h2 = hI + 2.0 * tf;
    t.EA = E * AI;
    // The full bf by h2 rectangle less the empty space beside the web.
    t.EI = E * (bf * h2 * h2 * h2 - (bf - tw) * hI * hI * hI) / 12.0;
    const double c = (hJ - hI) / (tf + hI);  // a*L
    const double beta = (tf + hI) * tw / (6.0 * tf * bf + (tf + hI) * tw);
    const double d = beta * c;
    if (std::fabs((1.0 + beta) * c) < 0.0001) {
      PolyIntg(-(2.0 * c + d), 3.0 * c * c + 2.0 * c * d + d * d, Q);
    } else {
      for (int32_t n = 0; n < 4; ++n) Q[n] = HvarIntg(n, c, d, beta);
    }
    alphA = tw * (hJ - hI) / AI;
    alphX = tw * (hJ - hI) / (2.0 * bf * tf + (tf + hI) * tw);
    t.cI = c;
    t.dI = d;
  }
  t.cA = alphA;
  const double L2 = L * L, L3 = L2 * L, L4 = L3 * L;
  // The Q[n] are in t = x/L, so each power of x, and dx itself, brings a factor L.
  t.F0 = L * Q[0];
  t.F1 = L2 * Q[1];
  t.F1p = L2 * (Q[0] - Q[1]);
  t.F2 = L3 * (Q[1] - Q[2]);
  t.G1 = L3 * Q[2];
  t.G2 = L4 * (Q[2] - Q[3]);
  t.Fa = L * FramIntgRatl(0, 1, alphA);
  t.xBar = L * FramIntgRatl(1, 1, alphX) / FramIntgRatl(0, 1, alphX);
  return t;
}

void FramStifTapr(const tTaprBarr& t, double* K)
{
  for (int32_t k = 0; k < 36; ++k) K[k] = 0.0;
  const double ka = t.EA / t.Fa;
  // The denominator is negative: a prismatic bar gives -L^4/12, hence k0 = -12 EI/L^4. The minus
  // signs below turn that into the usual 12 EI/L^3.
  const double k0 = t.EI / (t.F2 * t.F0 - t.F1p * t.F1);
  Put(K, 0, 0, ka);
  Put(K, 3, 3, ka);
  Put(K, 0, 3, -ka);
  Put(K, 1, 1, -k0 * t.F0);
  Put(K, 4, 4, -k0 * t.F0);
  Put(K, 1, 4, k0 * t.F0);
  Put(K, 1, 2, -k0 * t.F1);
  Put(K, 2, 4, k0 * t.F1);
  Put(K, 1, 5, -k0 * t.F1p);
  Put(K, 4, 5, k0 * t.F1p);
  Put(K, 2, 2, k0 * (t.F2 - t.L * t.F1));
  Put(K, 5, 5, k0 * (t.F2 - t.L * t.F1p));
  Put(K, 2, 5, -k0 * t.F2);
}

void FramLoadTapr(const tTaprBarr& t, double pa, double pt, double* f)
{
  const double L = t.L;
  const double D = t.F2 * t.F0 - t.F1p * t.F1;
  // For a prismatic bar s1 = -L/2 and s2 = L^2/12, the fixed-end values.
  const double s1 = (t.G2 * t.F0 - t.G1 * t.F1p) / (-2.0 * D);
  const double s2 = (t.G2 * t.F1 - t.G1 * t.F2) / (2.0 * D);
  f[0] += pa * t.xBar;
  f[3] += pa * (L - t.xBar);
  f[1] += -s1 * pt;
  f[2] += s2 * pt;
  f[4] += (s1 + L) * pt;
  // The node J terms follow from equilibrium: the forces add up to pt L, and the moments balance
  // about node I.
  f[5] += -(s1 * L + L * L / 2.0 + s2) * pt;
}

void FramStifFlex(double L, const double* SP, double* K)
{
  for (int32_t k = 0; k < 36; ++k) K[k] = 0.0;
  const double EA = SP[0], EI = SP[1], rI = SP[2], rJ = SP[3];
  // For ratios within 0..1, d stays between 3 and 4, so the divisions hold even with two hinges.
  const double d = 4.0 - rI * rJ;
  const double ea = EA / L;
  const double kv = 12.0 * EI / (L * L * L) * (rI + rJ + rI * rJ) / d;
  const double kI = 6.0 * EI / (L * L) * rI * (2.0 + rJ) / d;
  const double kJ = 6.0 * EI / (L * L) * rJ * (2.0 + rI) / d;
  Put(K, 0, 0, ea);
  Put(K, 3, 3, ea);
  Put(K, 0, 3, -ea);
  Put(K, 1, 1, kv);
  Put(K, 4, 4, kv);
  Put(K, 1, 4, -kv);
  Put(K, 1, 2, kI);
  Put(K, 2, 4, -kI);
  Put(K, 1, 5, kJ);
  Put(K, 4, 5, -kJ);
  // A hinge at I (rI = 0, rJ = 1) makes this 0 and the J term 3 EI/L.
  Put(K, 2, 2, 4.0 * EI / L * 3.0 * rI / d);
  Put(K, 5, 5, 4.0 * EI / L * 3.0 * rJ / d);
  Put(K, 2, 5, 2.0 * EI / L * 3.0 * rI * rJ / d);
}

void FramLoadFlex(double L, const double* SP, double pa, double pt, double* f)
{
  const double rI = SP[2], rJ = SP[3];
  const double d = 4.0 - rI * rJ;
  // Factors on the rigid-end moment m. With rI = 0 and rJ = 1, cJ = 1.5, so the J moment is pt
  // L^2/8 and the end forces are 3/8 and 5/8 of pt L.
  const double cI = 3.0 * rI * (2.0 - rJ) / d, cJ = 3.0 * rJ * (2.0 - rI) / d;
  const double m = pt * L * L / 12.0;
  f[0] += pa * L / 2.0;
  f[3] += pa * L / 2.0;
  f[1] += pt * L / 2.0 + (cI - cJ) * m / L;
  f[4] += pt * L / 2.0 - (cI - cJ) * m / L;
  f[2] += cI * m;
  f[5] -= cJ * m;
}

void FramStifWink(double L, const double* SP, double* K)
{
  const double k1 = SP[6], k2 = SP[7], k33 = SP[8], e = SP[9];
  // The axial springs act on u - e v', so their offset adds rotational stiffness e^2 k1 to k33.
  const double ke = k33 + e * e * k1;
  const double L2 = L * L, L3 = L2 * L;
  Add(K, 0, 0, k1 * L / 3.0);
  Add(K, 3, 3, k1 * L / 3.0);
  Add(K, 0, 3, k1 * L / 6.0);
  // These u-v coupling terms vanish when e = 0.
  Add(K, 0, 1, e * k1 / 2.0);
  Add(K, 1, 3, e * k1 / 2.0);
  Add(K, 0, 4, -e * k1 / 2.0);
  Add(K, 3, 4, -e * k1 / 2.0);
  Add(K, 0, 2, -e * k1 * L / 12.0);
  Add(K, 3, 5, -e * k1 * L / 12.0);
  Add(K, 0, 5, e * k1 * L / 12.0);
  Add(K, 2, 3, e * k1 * L / 12.0);
  // The k2 part comes from the cubic deflection shapes, the ke part from their slopes.
  Add(K, 1, 1, 13.0 * k2 * L / 35.0 + 6.0 * ke / (5.0 * L));
  Add(K, 4, 4, 13.0 * k2 * L / 35.0 + 6.0 * ke / (5.0 * L));
  Add(K, 1, 4, 9.0 * k2 * L / 70.0 - 6.0 * ke / (5.0 * L));
  Add(K, 1, 2, 11.0 * k2 * L2 / 210.0 + ke / 10.0);
  Add(K, 4, 5, -11.0 * k2 * L2 / 210.0 - ke / 10.0);
  Add(K, 1, 5, ke / 10.0 - 13.0 * k2 * L2 / 420.0);
  Add(K, 2, 4, 13.0 * k2 * L2 / 420.0 - ke / 10.0);
  Add(K, 2, 2, k2 * L3 / 105.0 + 2.0 * ke * L / 15.0);
  Add(K, 5, 5, k2 * L3 / 105.0 + 2.0 * ke * L / 15.0);
  Add(K, 2, 5, -(k2 * L3 / 140.0 + ke * L / 30.0));
}
