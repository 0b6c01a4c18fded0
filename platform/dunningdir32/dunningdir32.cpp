// The directory has no function that the system calls; the library only has to be there.
#include "dunningdir32/dunningdir32.h"
