#pragma once
// Numerical integration rules over the reference domains of the element
// kinds: points point-major (point g's p natural coordinates at g*p ...) and
// weights. The values are the decimal constants the rules are defined by;
// the two 9- and 27-point rules compute sqrt(0.6) at run time. Point orders
// are fixed (results are stored and listed per point in rule order): the
// quadrilateral rules follow the node order of the 9-node quadrilateral, the
// hexahedron rules tensor order with xi varying fastest.
//
// tRule pairs a rule with its point count and parametric dimension; a caller
// sizes the arrays from it and fills them once.
#include <cstdint>

using tGausRule = void (*)(double* pnts, double* wgts);

struct tRule {
  tGausRule Fill = nullptr;
  int32_t nPnts = 0;
  int32_t nDimn = 0;  // parametric dimension p
};

void GausLine1(double* pnts, double* wgts);
void GausLine2(double* pnts, double* wgts);
void GausLine3(double* pnts, double* wgts);
void GausLine4(double* pnts, double* wgts);
void GausTria1(double* pnts, double* wgts);
void GausTria3(double* pnts, double* wgts);
void GausTria4(double* pnts, double* wgts);
void GausTria6(double* pnts, double* wgts);
void GausQuad4(double* pnts, double* wgts);
void GausQuad9(double* pnts, double* wgts);
void GausTetr1(double* pnts, double* wgts);
void GausTetr4(double* pnts, double* wgts);
void GausHexa8(double* pnts, double* wgts);
void GausHexa27(double* pnts, double* wgts);

inline constexpr tRule RuleLine1{GausLine1, 1, 1}, RuleLine2{GausLine2, 2, 1}, RuleLine3{GausLine3, 3, 1},
    RuleLine4{GausLine4, 4, 1}, RuleTria1{GausTria1, 1, 2}, RuleTria3{GausTria3, 3, 2}, RuleTria4{GausTria4, 4, 2},
    RuleTria6{GausTria6, 6, 2}, RuleQuad4{GausQuad4, 4, 2}, RuleQuad9{GausQuad9, 9, 2}, RuleTetr1{GausTetr1, 1, 3},
    RuleTetr4{GausTetr4, 4, 3}, RuleHexa8{GausHexa8, 8, 3}, RuleHexa27{GausHexa27, 27, 3};
