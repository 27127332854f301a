#pragma once
// Local axes of a two-node frame bar.
//
// From the coordinates of the two end nodes this computes the bar length L
// and the rotation R (nine doubles by rows) whose columns are the unit
// vectors of the local axes x (bar axis, from node I to node J), y2 and y3 in
// global components; R maps local components to global ones.
//
//   2D: y2 is x turned by +90 degrees in the plane, y3 the plane normal.
//   3D without a plane: y2 horizontal, y3 = x cross y2 pointing upward
//       (global axis 3); a bar along global axis 3 takes y2 = global axis 2.
//   3D with a plane row {Vx, Vy, Vz, Theta}: V is turned about the bar axis
//       by Theta (degrees); the local x-y3 plane contains the turned V.
//
// Stateless. FramLoclAxes reports failures by its return value;
// FramCalcAxes is the form used by the bar groups, which ends the process on
// a failure.
#include <cstdint>

// Smallest bar length accepted.
constexpr double TOL1 = 1e-10;

// Results of FramLoclAxes.
enum : int32_t {
  iAxesOk = 0,
  iAxesShort = 1,  // length not greater than TOL1
  iAxesAlgn = 2,   // plane vector V (nearly) parallel to the bar axis
};

// nDimns: 2 or 3; xI, xJ: nDimns coordinates each. XZpl: the section's plane
// row {Vx, Vy, Vz, Theta in degrees}, or nullptr for none (not used in 2D).
// Writes L and R[9] (by rows) and returns iAxesOk, or returns iAxesShort /
// iAxesAlgn leaving R unspecified.
int32_t FramLoclAxes(int32_t nDimns, const double* xI, const double* xJ, const double* XZpl,
                     double& L, double* R);

// As FramLoclAxes; on a failure writes "ERROR: Bar length smaller than
// TOL1." or "ERROR: Vector V aligned with bar axis [iElem]." to standard
// error and ends the process at once with status 1000 or 1001. iElem is the
// element's 0-based position in its group's list.
void FramCalcAxes(int32_t nDimns, const double* xI, const double* xJ, const double* XZpl,
                  int32_t iElem, double& L, double* R);
