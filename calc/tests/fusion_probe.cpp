// Sums of products, which GCC fuses into one FMA instruction for x86-64-v3
// unless -ffp-contract=off forbids it; the build reads this file's object
// code to make sure the project's flags do forbid it.

namespace kvamel::calc::testing {

double product_plus(double a, double b, double c) { return a * b + c; }

double product_minus(double a, double b, double c) { return a * b - c; }

double minus_product_plus(double a, double b, double c) { return c - a * b; }

}  // namespace kvamel::calc::testing
