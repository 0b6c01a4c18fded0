// The two blocks that the dunning mask hands to a dunning application's run in integer fields:
// the claim balances (CKVI_FORD_MB) and the interest entries (CKVI_ZINS_MB) of the claims
// account. They travel as handles of the registry of carried objects (officecore3/carried.h);
// the run that ends the application releases them, and a handle that is missing, stale or of
// another type counts as no block. Each entry array is sized, so no index reaches outside it.
#pragma once

#include <cstdint>
#include <vector>

// One claim of the claim-balance block.
struct FordMbEintrag {
  uint16_t lfdNr = 0;     // entry number of the claim in the claims account
  uint16_t tag1 = 0;      // first day number (claim date)
  uint16_t tag2 = 0;      // second day number
  double restBetrag = 0;  // remaining amount of the claim
};

// The claim-balance block: the claims with their remaining amounts, the interest arrears and
// the two amounts of damages for delay.
struct CKVI_FORD_MB {
  std::vector<FordMbEintrag> eintraege;
  char kennung[2] = {' ', ' '};  // '1' first: the interest arrears become a claim line
  double zinsRueckstand = 0;
  uint16_t zinsRueckstandTag = 0;
  double schaden1 = 0;
  uint16_t schaden1Tag = 0;
  double schaden2 = 0;
  uint16_t schaden2Tag = 0;
};

// One interest entry of the interest block.
struct ZinsMbEintrag {
  uint16_t lfdNr = 0;      // entry number of the interest entry in the claims account
  double kapital = 0;      // principal
  uint16_t beginn = 0;     // start day number
  uint16_t ende = 0;       // end day number
  uint16_t forderung = 0;  // entry number of the claim it belongs to
};

struct CKVI_ZINS_MB {
  std::vector<ZinsMbEintrag> eintraege;
};
