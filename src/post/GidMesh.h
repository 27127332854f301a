#pragma once
// <name>.post.msh: the mesh of the GiD results, so that <name>.post.res
// opens on its own in the post-processor. One MESH block per element group
// (bar groups first, then body groups); the first holds the coordinates of
// all nodes. Bars are "Linear" elements of two nodes; body kinds that the
// mesh format lacks (Tria 10, Quad 5) are written with their corners only.
// When bars and bodies share a model, the results file holds the body
// results only and bar numbers may repeat body numbers, so the bars are
// then numbered after the largest body element number.
#include <string>
#include <vector>

class cBarrBase;
class cElemBase;
class cNodeSet;

void WriteGidMesh(const std::string& fileName, const cNodeSet& nodes, const std::vector<const cBarrBase*>& bars,
                  const std::vector<cElemBase*>& bodies);
