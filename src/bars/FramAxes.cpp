/*
 * Builds the length and the orthonormal local axes of a bar from its end coordinates. FramLoclAxes
 * normalises the bar direction, then picks y2 and y3 by a plane rule, by the horizontal rule or
 * from the section's vector V, and returns a status. FramCalcAxes wraps it and turns a failing
 * status into the end of the process, so its callers can use L and R without a check.
 */
#include "bars/FramAxes.h"

#include <cmath>
#include <iostream>

#include "base/ErrorExit.h"

namespace {

constexpr double PI = 3.141592653589793;

void Cross(const double* a, const double* b, double* c)
{
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Stores the three axis vectors as the columns of R (by rows).
void StoreColumns(const double* x, const double* y2, const double* y3, double* R)
{
  for (int k = 0; k < 3; ++k) {
    R[3 * k + 0] = x[k];
    R[3 * k + 1] = y2[k];
    R[3 * k + 2] = y3[k];
  }
}

}  // namespace

int32_t FramLoclAxes(int32_t nDimns, const double* xI, const double* xJ, const double* XZpl,
                     double& L, double* R)
{
  double d[3] = {0.0, 0.0, 0.0};
  for (int32_t k = 0; k < nDimns && k < 3; ++k) d[k] = xJ[k] - xI[k];
  L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(L > TOL1)) return iAxesShort;
  const double x[3] = {d[0] / L, d[1] / L, d[2] / L};

  if (nDimns == 2) {
    R[0] = x[0]; R[1] = -x[1]; R[2] = 0.0;
    R[3] = x[1]; R[4] = x[0];  R[5] = 0.0;
    R[6] = 0.0;  R[7] = 0.0;   R[8] = 1.0;
    return iAxesOk;
  }

  double y2[3], y3[3];
  if (XZpl == nullptr) {
    const double s = std::sqrt(x[0] * x[0] + x[1] * x[1]);
    // s is the horizontal part of the unit axis and a divisor below, so a vertical bar needs its
    // own branch. A bar along (0.6, 0, 0.8) has s = 0.6, y2 = (0, 1, 0) and y3 = (-0.8, 0, 0.6).
    if (s > 1e-10) {
      y2[0] = -x[1] / s; y2[1] = x[0] / s; y2[2] = 0.0;
      y3[0] = -(x[0] * x[2]) / s; y3[1] = -(x[1] * x[2]) / s; y3[2] = s;
    } else {
      // Bar along global axis 3.
      const double sp = std::sqrt(x[0] * x[0] + x[2] * x[2]);
      y2[0] = -(x[0] * x[1]) / sp; y2[1] = sp; y2[2] = -(x[1] * x[2]) / sp;
      y3[0] = -x[2] / sp; y3[1] = 0.0; y3[2] = x[0] / sp;
    }
  } else {
    const double V[3] = {XZpl[0], XZpl[1], XZpl[2]};
    double xV[3];
    Cross(x, V, xV);
    // A zero V fails here as well. V is not normalised first, so the limit applies to its given
    // length.
    if (std::fabs(xV[0]) + std::fabs(xV[1]) + std::fabs(xV[2]) < 1e-10) return iAxesAlgn;
    // Rodrigues' rotation of V about the bar axis.
    const double th = XZpl[3] * PI / 180.0;
    const double c = std::cos(th), s = std::sin(th);
    const double xdV = x[0] * V[0] + x[1] * V[1] + x[2] * V[2];
    double Vr[3];
    for (int k = 0; k < 3; ++k) Vr[k] = V[k] * c + xV[k] * s + x[k] * xdV * (1.0 - c);
    double w[3];
    Cross(Vr, x, w);
    // Turning V about x keeps its angle to x, so n equals the length of x cross V and is not zero
    // after the test above.
    const double n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    for (int k = 0; k < 3; ++k) y2[k] = w[k] / n;
    // This order puts y3 on the side of the turned V: x = (1, 0, 0), V = (0, 0, 1) and Theta = 0
    // give y2 = (0, 1, 0) and y3 = V.
    Cross(x, y2, y3);
  }
  StoreColumns(x, y2, y3, R);
  return iAxesOk;
}

void FramCalcAxes(int32_t nDimns, const double* xI, const double* xJ, const double* XZpl,
                  int32_t iElem, double& L, double* R)
{
  const int32_t st = FramLoclAxes(nDimns, xI, xJ, XZpl, L, R);
  if (st == iAxesShort) {
    std::cerr << "ERROR: Bar length smaller than TOL1." << std::endl;
    ExitDirect(ExitCode::NotAvailable);
  }
  if (st == iAxesAlgn) {
    std::cerr << "ERROR: Vector V aligned with bar axis [" << iElem << "].\n";
    ExitDirect(ExitCode::AxisAligned);
  }
}
