// A strip 10 wide with a hole of radius 1 in its middle, pulled along x:
// a quarter of it, x from 0 to 15 and y from 0 to 5, the hole's centre at
// the origin. Three mapped patches of 8-node quadrilaterals, fine at the
// hole. Mesh it with:  gmsh -2 platehole.geo -o platehole.msh
r = 1;   // hole radius
w = 5;   // half the width
l = 15;  // half the length
c = r * Sqrt(0.5);
Point(1) = {0, 0, 0};
Point(2) = {r, 0, 0};
Point(3) = {c, c, 0};
Point(4) = {0, r, 0};
Point(5) = {w, 0, 0};
Point(6) = {w, w, 0};
Point(7) = {0, w, 0};
Point(8) = {l, 0, 0};
Point(9) = {l, w, 0};
Circle(1) = {2, 1, 3};
Circle(2) = {3, 1, 4};
Line(3) = {2, 5};
Line(4) = {5, 6};
Line(5) = {6, 3};
Line(6) = {4, 7};
Line(7) = {7, 6};
Line(8) = {5, 8};
Line(9) = {8, 9};
Line(10) = {9, 6};
Curve Loop(1) = {3, 4, 5, -1};
Plane Surface(1) = {1};
Curve Loop(2) = {-5, -7, -6, -2};
Plane Surface(2) = {2};
Curve Loop(3) = {8, 9, 10, -4};
Plane Surface(3) = {3};
// 10 elements across the hole's quarter, 10 out from it (finest at the
// hole), 8 along the rest of the strip.
Transfinite Curve{1, 2, 4, 7} = 6;
Transfinite Curve{3, 6} = 11 Using Progression 1.25;
Transfinite Curve{5} = 11 Using Progression 0.8;
Transfinite Curve{8, 10} = 9;
Transfinite Curve{9} = 6;
Transfinite Surface{1, 2, 3};
Recombine Surface{1, 2, 3};
Mesh.ElementOrder = 2;
Mesh.SecondOrderIncomplete = 1;
Physical Surface("plate") = {1, 2, 3};
Physical Curve("hole") = {1, 2};
Physical Curve("bottom") = {3, 8};   // y = 0, a line of symmetry
Physical Curve("left") = {6};        // x = 0, a line of symmetry
Physical Curve("end") = {9};         // x = 15, pulled
Physical Point("A") = {4};           // the top of the hole
