// The enforcement assistant of the suite: the relations of a garnishee to an enforcement file.
// Both calls open the assistant's own dialogs; here they are recorded in the user-interface
// journal and answer the status that the service script gives under their names (0 without).
#pragma once

#include <cstdint>

class CKVI_IsamKavi;
class TWindow;

extern "C" {
// A new garnishee relation between `first` and `second`.
int KVI_NewRelationZv(TWindow* window, CKVI_IsamKavi* database, int32_t first, int32_t second);
// Changes the garnishee relation between `first` and `second`.
int KVI_ChangeZvPfute(TWindow* window, CKVI_IsamKavi* database, int32_t first, int32_t second);
}
