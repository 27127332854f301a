/*
 * Computes the constitutive matrices from one material row, each law being a plain function with
 * the same signature so that a material can hold it as a pointer. The isotropic laws write their
 * entries directly into a cleared matrix. The transversely isotropic ones set up the matrix in the
 * material axes and rotate it into the global axes.
 */
#include "materials/ElasLaws.h"

namespace {

// Positions in a material row.
constexpr int pE = 0, pE2 = 1, pG12 = 3, pNu = 6, pNu23 = 8, pAxis = 9, pThck = 15;

void Clear(double* D, int n)
{
  for (int i = 0; i < n * n; ++i) D[i] = 0.0;
}

double ShearModulus(double E, double nu) { return E / (2.0 * (1.0 + nu)); }

// Upper-left 3x3 block of the plane-strain, axisymmetric and solid laws:
// k(1-nu) on the diagonal and k.nu off it, k = E/((1-2nu)(1+nu)).
void NormalBlock(double* D, int n, double E, double nu)
{
  // With E = 10 and nu = 0.25, k is 16, the diagonal 12 and the other entries 4. The factor grows
  // without limit as nu nears 0.5.
  const double k = E / ((1.0 - 2.0 * nu) * (1.0 + nu));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) D[i * n + j] = i == j ? k * (1.0 - nu) : k * nu;
}

// D = T.Dm.T^t for the in-plane rotation by the axis direction (c, s).
void RotatePlane(double* D, const double Dm[9], double c, double s)
{
  // T turns stresses from material to global axes and assumes c*c + s*s = 1. For an axis along y
  // (c = 0, s = 1) it swaps the normal directions, so the stiffness along the axis ends up in
  // D[4].
  const double T[9] = {c * c, s * s, -2.0 * c * s, s * s, c * c, 2.0 * c * s, c * s, -c * s, c * c - s * s};
  double A[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += T[i * 3 + k] * Dm[k * 3 + j];
      A[i * 3 + j] = sum;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += A[i * 3 + k] * T[j * 3 + k];
      D[i * 3 + j] = sum;
    }
}

}  // namespace

// E = 15 and nu = 0.25 give 16 on the diagonal, 4 beside it and a shear modulus of 6.
void ElasIsotPlanStrs(double* D, double* v, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu];
  Clear(D, 3);
  D[0] = D[4] = E / (1.0 - nu * nu);
  D[1] = D[3] = nu * E / (1.0 - nu * nu);
  D[8] = ShearModulus(E, nu);
  v[0] = v[1] = -nu / E;
  v[2] = 0.0;
}

void ElasIsotPlanStrn(double* D, double* v, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu];
  const double k = E / ((1.0 - 2.0 * nu) * (1.0 + nu));
  Clear(D, 3);
  D[0] = D[4] = k * (1.0 - nu);
  D[1] = D[3] = k * nu;
  D[8] = ShearModulus(E, nu);
  // Zero strain across the plane gives sigma_z = nu (sx + sy): 30 for stresses of 100 and 20 at nu
  // = 0.25.
  v[0] = v[1] = nu;
  v[2] = 0.0;
}

void ElasIsotAxisSymm(double* D, double*, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu];
  Clear(D, 4);
  NormalBlock(D, 4, E, nu);
  D[15] = ShearModulus(E, nu);
}

void ElasIsotTridimns(double* D, double*, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu];
  Clear(D, 6);
  NormalBlock(D, 6, E, nu);
  const double G = ShearModulus(E, nu);
  // The diagonal entries of rows 3 to 5, at 6 * row + row.
  D[21] = D[28] = D[35] = G;
}

void ElasIsotAxisShel(double* D, double*, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu], t = prop[pThck];
  const double C = E * t / (1.0 - nu * nu);
  const double G = ShearModulus(E, nu);
  Clear(D, 5);
  D[0] = D[6] = C;
  D[1] = D[5] = nu * C;
  // Bending is the membrane stiffness times t*t/12; the zeros left by Clear keep the two
  // uncoupled.
  D[12] = D[18] = t * t / 12.0 * C;
  D[13] = D[17] = nu * t * t / 12.0 * C;
  D[24] = 0.8333333333333334 * t * G;
}

void ElasIsotFramShel(double* D, double*, const double* prop)
{
  const double E = prop[pE], nu = prop[pNu], t = prop[pThck];
  const double C = E * t / (1.0 - nu * nu);
  const double G = ShearModulus(E, nu);
  Clear(D, 8);
  D[0] = D[9] = C;
  D[1] = D[8] = nu * C;
  D[18] = t * G;
  D[27] = D[36] = t * t / 12.0 * C;
  D[28] = D[35] = nu * t * t / 12.0 * C;
  D[45] = t * t / 12.0 * t * G;
  // The factor 5/6 is the usual shear correction of a rectangular section.
  D[54] = D[63] = 0.8333333333333334 * t * G;
}

void ElasTisoPlanStrs(double* D, double* v, const double* prop)
{
  const double E1 = prop[pE], E2 = prop[pE2], G12 = prop[pG12], nu12 = prop[pNu], nu23 = prop[pNu23];
  const double c = prop[pAxis], s = prop[pAxis + 1];
  // r is nu12 times the reverse ratio nu12 E2/E1, which keeps the matrix symmetric. E1 = 100, E2 =
  // 25 and nu12 = 0.4 give r = 0.04.
  const double r = (E2 / E1) * nu12 * nu12;
  const double q = 1.0 / (1.0 - r);
  const double Dm[9] = {E1 * q, nu12 * E2 * q, 0.0, nu12 * E2 * q, E2 * q, 0.0, 0.0, 0.0, G12};
  RotatePlane(D, Dm, c, s);
  v[0] = -(c * c * nu12 / E1 + s * s * nu23 / E2);
  v[1] = -(s * s * nu12 / E1 + c * c * nu23 / E2);
  v[2] = 2.0 * c * s * (nu23 / E2 - nu12 / E1);
}

void ElasTisoPlanStrn(double* D, double* v, const double* prop)
{
  const double E1 = prop[pE], E2 = prop[pE2], G12 = prop[pG12], nu12 = prop[pNu], nu23 = prop[pNu23];
  const double c = prop[pAxis], s = prop[pAxis + 1];
  const double r = (E2 / E1) * nu12 * nu12;
  // With equal moduli and ratios this becomes the isotropic plane strain factor. The denominator
  // must stay positive.
  const double q = 1.0 / ((1.0 - nu23) - 2.0 * r);
  const double Dm12 = nu12 * E2 * q;
  const double Dm[9] = {(1.0 - nu23) * E1 * q, Dm12, 0.0, Dm12, (1.0 - r) * E2 * q / (1.0 + nu23), 0.0, 0.0, 0.0, G12};
  RotatePlane(D, Dm, c, s);
  const double p = (E2 / E1) * nu12;
  v[0] = s * s * nu23 + c * c * p;
  v[1] = c * c * nu23 + s * s * p;
  v[2] = 2.0 * c * s * (p - nu23);
}
