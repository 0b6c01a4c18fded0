// The counters of a hand-over of claim positions (KaViZvDTAMB), kept from one call to the next in
// an integer field of the mask as a handle of the registry of carried objects; the call that
// ends the run releases them.
#pragma once

#include <cstdint>

struct CKVI_ZAEHLER_DTAMB {
  int32_t durchgang = 0;   // 0 the claims, 1 the interest
  int32_t ausgegeben = 0;  // interest positions handed out
  int32_t katalogA = 0;    // claims of catalogue 17, 19 or 20 seen
  int32_t katalogB = 0;    // claims of catalogue 28 seen
  int32_t sonstige = 0;    // other claims seen
  int32_t zeilen = 0;      // list lines, taken at the first call that finds 0 here
  char rueckstandBeginn[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
