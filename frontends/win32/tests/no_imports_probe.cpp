// A program that imports nothing at all: the imports test must fail on it
// rather than pass for want of anything to check.

extern "C" int no_imports_entry() { return 0; }
