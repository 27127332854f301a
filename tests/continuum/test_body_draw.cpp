// The outline routines of the body drawings: every kind's boundary walked
// backwards from the last corner, side nodes before the corner that starts
// their side. Node k of the test element sits at (k+1, 10(k+1)), so that
// each written point names its node.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "continuum/ElemDraw.h"

TEST(BodyDraw, OutlineNodeOrders)
{
  using tEdge = void (*)(std::ostream&, int32_t, int32_t, const double*, const double*);
  const struct {
    const char* Kind;
    tEdge Edge;
    int32_t nNodes, nVrtxs;
    std::vector<int> Order;  // nodes from 1, as written
  } cases[] = {
      {"Tria 3", DrawEdge2, 3, 3, {3, 2, 1}},
      {"Quad 4", DrawEdge2, 4, 4, {4, 3, 2, 1}},
      {"Quad 5", DrawEdge2, 5, 4, {4, 3, 2, 1}},
      {"Tria 6", DrawEdge3, 6, 3, {6, 3, 5, 2, 4, 1}},
      {"Quad 8", DrawEdge3, 8, 4, {8, 4, 7, 3, 6, 2, 5, 1}},
      {"Quad 9", DrawEdge3, 9, 4, {8, 4, 7, 3, 6, 2, 5, 1}},
      {"Tria 10", DrawEdge4, 10, 3, {9, 8, 3, 7, 6, 2, 5, 4, 1}},
  };
  for (const auto& c : cases) {
    std::vector<double> coor(2 * static_cast<std::size_t>(c.nNodes)), vals(static_cast<std::size_t>(c.nNodes));
    for (int k = 0; k < c.nNodes; ++k) coor[k] = k + 1, coor[c.nNodes + k] = 10 * (k + 1), vals[k] = 0.5 * k;
    std::ostringstream plain, shaded, expPlain, expShaded;
    c.Edge(plain, c.nNodes, c.nVrtxs, coor.data(), nullptr);
    c.Edge(shaded, c.nNodes, c.nVrtxs, coor.data(), vals.data());
    for (int n : c.Order) {
      expPlain << n << " uu " << 10 * n << " uu ";
      expShaded << n << " uu " << 10 * n << " uu " << 0.5 * (n - 1) << " ";
    }
    EXPECT_EQ(plain.str(), expPlain.str()) << c.Kind;
    EXPECT_EQ(shaded.str(), expShaded.str()) << c.Kind;
  }
}
