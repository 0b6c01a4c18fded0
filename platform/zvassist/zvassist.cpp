/*
 * Two exported calls hand their own name and number pair to one helper, which looks up the
 * scripted status first, journals the call together with it and returns it; window and database
 * are not used.
 */
#include "zvassist/zvassist.h"

#include <string>

#include "winapi/services.h"

namespace {

int Relation(const char* name, int32_t first, int32_t second) {
  const int status = kvi::ScriptedStatus(name);
  kvi::RecordServiceCall(name, {std::to_string(first), std::to_string(second)},
                         std::to_string(status));
  return status;
}

}  // namespace

extern "C" int KVI_NewRelationZv(TWindow*, CKVI_IsamKavi*, int32_t first, int32_t second) {
  return Relation("KVI_NewRelationZv", first, second);
}

extern "C" int KVI_ChangeZvPfute(TWindow*, CKVI_IsamKavi*, int32_t first, int32_t second) {
  return Relation("KVI_ChangeZvPfute", first, second);
}
