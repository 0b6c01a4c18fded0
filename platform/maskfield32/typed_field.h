// Typed fields: a field whose host type code is 27 holds a typed value, and the host reports the
// code of that value beside the field's information block. The moves of maskfield32.h read and
// write the value itself.
#pragma once

#include "maskfield32/maskfield32.h"

// The code of the value the field holds: KVI_TYPE_DATE, KVI_TYPE_LONG or KVI_TYPE_DOUBLE; 0 for a
// field of text, a list or a flag, and for a field the mask does not have.
unsigned short FeldWertTyp(CKVI_Window* mask, int level, int field);
