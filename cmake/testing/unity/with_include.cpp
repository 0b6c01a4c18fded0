// A source that compiles only with its own include folder (own_include/).
#include "own_value.h"

int WithInclude() {
  return kOwnValue;
}
