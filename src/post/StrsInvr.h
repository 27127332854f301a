#pragma once
// Invariants of a stress state as a continuum group lists it: the von Mises
// equivalent stress and the three principal stresses.
//
// The listed components by medium (iMedm, AnlsParm.h): plane stress S11 S22
// S12 (S33 = 0); plane strain S11 S22 S12 S33; axisymmetric Srr Szz Srz Stt
// (the hoop stress is the third principal direction); solids S11 S22 S33
// S12 S23 S31.
#include <cstdint>

// The full symmetric tensor T (by rows, 3 x 3) of the listed components s.
void StrsTensor(int32_t iMedm, const double* s, double* T);

// sqrt(((s1-s2)^2 + (s2-s3)^2 + (s3-s1)^2)/2) written in components.
double VonMises(const double* T);

// The eigenvalues of T, largest first: S1 >= S2 >= S3.
void PrincStrs(const double* T, double* S);
