#pragma once
// Checks that stop a run whose numbers are no longer finite, so that an
// overflow (a force of 1e308, a product of huge input values) never ends in
// a results file of inf and nan with status 0. Each check writes one
// "ERROR: " line naming the first item found (bar, node and DOF, loading)
// and ends the run: input-derived geometry with code 5000, the equation
// system and the results with code 1004.
//
// They work on what every model has (the bar groups' lengths and results,
// the node set's equation numbers, displacements and reactions, the skyline
// system), so they hold for every element group without change.
#include <cstdint>
#include <memory>
#include <vector>

class cBarrBase;
class cNodeSet;
class cAssmTarg;
struct tEnvlVals;

// The length and direction of every bar, after the bar geometry.
void CheckBarrGeomFinite(const std::vector<std::unique_ptr<cBarrBase>>& pBarrGrup);
// The assembled matrix and load vectors, before the factorisation.
void CheckSystemFinite(const cNodeSet& nodes, cAssmTarg& Targ);
// Displacements (after the node set took them), reactions and bar results.
void CheckRsltFinite(const cNodeSet& nodes, const std::vector<std::unique_ptr<cBarrBase>>& pBarrGrup);
// Reactions, again after the body groups added their internal forces.
void CheckReacFinite(const cNodeSet& nodes);
// The nodal averages of the body strains and stresses (a sum of finite
// values may overflow). The body groups check their point values
// themselves, the spring groups their forces.
void CheckNodalStrsFinite(const cNodeSet& nodes);
// The envelope values (a factor of 1e300 on a force of 1e10 overflows),
// before the envelope file.
void CheckEnvlFinite(const std::vector<tEnvlVals>& vals);
