// Sexagesimal forms of geographic angles, in degrees:
//  - decimal degrees;
//  - degrees, whole minutes and seconds (D, M integers; S seconds with decimals);
//  - a degrees-and-minutes number: degrees x 100 + minutes with decimals
//    (40 degrees 25 minutes 30 seconds is 4025.5), negative in the southern and
//    western hemispheres.
// Whole parts allow for binary rounding: a value within a relative 1e-9 below the
// next whole number counts as that number.
#pragma once

// |g| split into whole degrees, whole minutes and seconds (the sign is dropped).
void GradosDecimalesAGMS(double g, int* D, int* M, double* S);
// |D| + M / 60 + S / 3600.
void GMSAGradosDecimales(double* g, int D, int M, double S);
// A degrees-and-minutes number to decimal degrees; within 0.0001 of 0 gives 0.
void GradosMinutosAGradosDecimales(double* g, double gm);
// Decimal degrees to a degrees-and-minutes number; within 0.0001 of 0 gives 0.
void GradosDecimalesAGradosMinutos(double* gm, double g);
// |gm| as whole degrees, whole minutes and seconds.
void GradosMinutosAGMS(double gm, int* D, int* M, double* S);
// D x 100 + M + S / 60.
void GMSAGradosMinutos(double* gm, int D, int M, double S);
