// The walk of mode 4 over the file master (STAMM): one file a call, moved into the calling mask
// through its transfer definition, so that the host writes the records of all files of a client
// in one run. The walk object travels between the calls in an integer field of the mask (as a
// handle, common/frame.h).
#pragma once

#include <cstdint>

#include "common/frame.h"

namespace kvi::zv::meldung {

// The walk object: the record and key buffers of STAMM and of the links of files to clients
// (CMCATOAD), and the client whose files the walk visits (0: every file).
class CKVI_BRIINIT {
 public:
  // Buffers as long as the dictionary's records; a table without a record length is reported
  // (14249) and leaves the object unusable (Gut() false).
  explicit CKVI_BRIINIT(CKVI_Window* mask);

  bool Gut() const { return stammLng > 0 && linkLng > 0; }

  Buffer stammSatz;
  Buffer stammSchluessel{256};
  int stammLng = 0;
  Buffer linkSatz;
  Buffer linkSchluessel{256};
  int linkLng = 0;
  int32_t mandant = 0;
};

}  // namespace kvi::zv::meldung
