// Everything libcostcalc32.so shows. The notary's fee tables, reductions, fee record and line
// operations are plain functions inside the library: the mask functions of the notary's cost
// masks call them, and the host stand-in reaches the tables through the library's static core.
// Nothing else leaves the library (it is compiled with hidden visibility).
#pragma once
