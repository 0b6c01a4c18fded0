// KVI_AssocQueryString: the shell's association query, with the flag that initialises it
// without CLSID remapping and the arguments in the shell's order.
#include "owl/shell.h"
#include "sysutil32/exports.h"

int32_t KVI_AssocQueryString(const char* association, const char* extra, char* out, uint32_t* size,
                             int kind) {
  return AssocQueryStringA(ASSOCF_INIT_NOREMAPCLSID, kind, association, extra, out, size);
}
