#pragma once
// Reference factorisation for the benchmarks: the six-column interleave the
// program used before the block kernels (the plain term order is the tests'
// oracle, FactorPlain in tests/solver/SkylTestUtil.h). Both give the same
// bits as FactorSkyline.
//
// Also the generated profiles of the benchmarks (MakeMesh): a 2D mesh has 2
// DOFs per node and couples the nodes of each cell of the grid (a plane
// truss with diagonals); a 3D mesh has 3 DOFs per node and couples the 8
// nodes of each cell. Nodes are numbered X slowest. The matrix is
// symmetric, random and diagonally dominant.
#include <cstdint>
#include <string>
#include <vector>

void FactorSixColumn(double* a, const int32_t* D, int32_t n);

struct tMesh {
  std::string Name;
  int32_t n = 0;
  std::vector<int32_t> D;
  std::vector<double> A;  // assembled matrix, kept unfactorised
  int64_t nMadd = 0;      // multiply-adds of the factorisation
};

tMesh MakeMesh(int nDim, int nx, int ny, int nz);
