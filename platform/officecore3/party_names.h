// Names of the office's clients and parties (MAND2) as the masks show them.
#pragma once

class CKVI_IsamKavi;

extern "C" {
// The full name of party `party` into `buffer` (`size` bytes, cut and closed with a NUL): with
// `form` 2 the first name, a blank and the name; with any other form the name, ", " and the
// first name. A part that is empty is left out with its separator. Returns 0, or the status of
// the read (4 no such party; the buffer then holds "").
int GetM2FullName(CKVI_IsamKavi* database, char* buffer, int party, int reserved, int form,
                  int size = 200);
}
