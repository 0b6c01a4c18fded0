// The walk of mode 4 over the file master (STAMM): one file a call, moved into the calling mask
// through its transfer definition, so that the host writes the records of all files of a client
// in one run. The walk object travels between the calls in an integer field of the mask (as a
// handle, common/field_moves.h).
#pragma once

#include <cstdint>

#include "common/mask_function.h"
#include "common/record.h"

namespace kvi::zv::meldung {

// The walk object: the records of STAMM and of the links of files to clients (CMCATOAD), and
// the client whose files the walk visits (0: every file).
class CKVI_BRIINIT {
 public:
  // Records of the dictionary's lengths; a table without a record length is reported (14249)
  // and leaves the object unusable (Gut() false).
  explicit CKVI_BRIINIT(CKVI_Window* mask);

  bool Gut() const { return stamm.Length() > 0 && link.Length() > 0; }

  Record stamm;
  Record link;
  int32_t mandant = 0;
};

}  // namespace kvi::zv::meldung
