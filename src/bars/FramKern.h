#pragma once
// Element mathematics of the prismatic frame element ("BarrFram").
//
// Free functions without state, used by the frame bar group for assembly
// and for the end forces:
//   - the local stiffness with shear deformation (Timoshenko) and, in 3D,
//     the shear-centre offset;
//   - member end releases by static condensation of the matrix and of load
//     vectors;
//   - the transformation of matrices and vectors between local and global
//     directions with the bar's rotation R (see FramAxes.h), through the
//     dense block kernels;
//   - the prescribed-displacement load and the end forces S = K*d - f.
//
// Element DOFs: 2D (u, v, th) per node, 6 in all; 3D (u, v, w, thx, thy, thz)
// per node, 12 in all; node I first. u runs along the bar axis, v along y2,
// w along y3; thx, thy, thz turn about x, y2, y3. Element matrices are
// n x n by rows (n = 6 or 12), load and displacement vectors nVecs blocks of
// n values. Units are those of the model; no unit is assumed.
//
// Matrices returned by these functions are full and symmetric (both
// triangles). The release condensation reads only the upper triangle and
// leaves both triangles filled again.
#include <cstdint>

#include "bars/FramAxes.h"

// Positions in a stiffness-products row of a prismatic section.
enum : int32_t {
  iStifEA1 = 0,  // E*A1
  iStifSh2 = 1,  // shear factor listed under B2: 24(1+nu)*I3/B2, 0 without shear area
  iStifSh3 = 2,  // shear factor listed under B3: 24(1+nu)*I2/B3, 0 without shear area
  iStifGIT = 3,  // G*IT
  iStifEI2 = 4,  // E*I2
  iStifEI3 = 5,  // E*I3
};

// Number of element DOFs for nDimns 2 or 3.
inline int32_t FramElemDofs(int32_t nDimns) { return nDimns == 2 ? 6 : 12; }

// Local stiffness of a prismatic bar of length L. StifProd: the section's
// stiffness products (EA1, Sh2, Sh3, GIT, EI2, EI3, ...). 2D: Phi = Sh2/L^2
// when fShearDefr is set, else 0; bending uses EI3. 3D: Phi = Sh2/L^2 for
// bending in x-y2 (EI3), Sh3/L^2 for x-y3 (EI2), as they stand.
// ShearCntr: nullptr, or {y2Cv, y3Cv} of a section whose shear centre is
// offset (the group has section points and fShearCntr is set); in 3D the
// DOFs then refer to the shear-centre axis (FramShearCntrStif); not used in
// 2D. K: n*n values, overwritten, full symmetric.
void FramStifLocl(int32_t nDimns, double L, const double* StifProd, bool fShearDefr,
                  const double* ShearCntr, double* K);

// 3D only: replaces the full symmetric 12x12 K by T^T*K*T, where at each node
// the centroidal displacements are v = v_S - y3Cv*thx and w = w_S + y2Cv*thx
// (written out for the uncoupled prismatic matrix).
void FramShearCntrStif(double y2Cv, double y3Cv, double* K);

// Copies the upper triangle of the n x n matrix K into the lower one.
void FramFillLowr(int32_t n, double* K);

// Static condensation of the DOFs flagged 1 in RlseRow (n codes), in
// ascending DOF order. Reads only the upper triangle of K; afterwards the
// released rows and columns are zero and both triangles are filled. F holds
// nVecs load vectors of n values that are condensed alike (nVecs = 0 and
// F = nullptr: none). Returns false at a pivot |K(i,i)| < 1e-30 (rigid-body
// mode); K and F are then partly condensed.
bool FramCondRlse(int32_t n, const uint8_t* RlseRow, double* K, int32_t nVecs, double* F);

// Writes "ERROR: element has rigid body mode(s)." and ends the run
// through ErrorExit(1000): what a caller does when FramCondRlse fails.
[[noreturn]] void FramRigidBodyExit();

// K (n x n, full symmetric, local) becomes T*K*T^T, T block diagonal with
// one copy of R per 3 DOFs (per node in 2D; translations and rotations of
// each node in 3D): local to global.
void FramMatxGlob(int32_t n, const double* R, double* K);

// Each of the nVecs vectors of n values becomes T*V (local to global).
void FramVectGlob(int32_t n, const double* R, int32_t nVecs, double* V);

// Each of the nVecs vectors of n values becomes T^T*V (global to local).
void FramVectLocl(int32_t n, const double* R, int32_t nVecs, double* V);

// Prescribed-displacement load: p = Kg*dp is formed once and added to each
// of the nLoads load vectors in F (nLoads blocks of n values).
void FramAddPrscLoad(int32_t n, const double* Kg, const double* dp, int32_t nLoads, double* F);

// End forces in local directions, S = K*d - f for each of nLoads loadings:
// d, S nLoads blocks of n values; f the same or nullptr (no loads). K full.
void FramEndForc(int32_t n, const double* K, const double* d, const double* f, int32_t nLoads,
                 double* S);

// 3D only. ShearCntr as for FramStifLocl (nullptr: nothing is done): at both
// ends of every loading MT += y3Cv*Vy - y2Cv*Vz in the end forces S
// (nLoads blocks of 12), so that MT is the torque about the centroid axis.
void FramShearCntrTorq(const double* ShearCntr, int32_t nLoads, double* S);
