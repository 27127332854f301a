#pragma once
// Elasticity laws of the linear elastic material, one per medium and
// symmetry. Each law fills the constitutive matrix D (stored by rows, square,
// every entry written) from one material row of sixteen properties:
//   0 E (E1), 1 E2, 3 G12, 6 nu (nu12), 8 nu23, 9..11 unit symmetry axis,
//   12 rho, 13 alpha, 14 T0, 15 thickness.
// The plane laws also write v (three values): plane stress gives the
// out-of-plane strain eps_z = v.sigma, plane strain the out-of-plane stress
// sigma_z = v.sigma. The other laws leave v untouched.
//
// Sizes of D: plane laws 3x3 (sx, sy, txy), axisymmetric 4x4, three-
// dimensional 6x6, axisymmetric shell 5x5, frame shell 8x8.

// A law: D (out), v (out), material row (in).
using tElasLaw = void (*)(double* D, double* v, const double* prop);

void ElasIsotPlanStrs(double* D, double* v, const double* prop);
void ElasIsotPlanStrn(double* D, double* v, const double* prop);
void ElasIsotAxisSymm(double* D, double* v, const double* prop);
void ElasIsotTridimns(double* D, double* v, const double* prop);
void ElasIsotAxisShel(double* D, double* v, const double* prop);
void ElasIsotFramShel(double* D, double* v, const double* prop);
void ElasTisoPlanStrs(double* D, double* v, const double* prop);
void ElasTisoPlanStrn(double* D, double* v, const double* prop);
