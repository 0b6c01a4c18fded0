#include "accident32/user_folder/user_folder.h"

#include "officecore3/parameters.h"
#include "officecore3/session.h"

namespace kvi::unfall {

std::string BenutzerOrdner() {
  // KVI_GetPath ends with its separator: the user's name follows it directly.
  char benutzer[16] = {};
  KVI_GetUser(benutzer);
  const std::string ordner = std::string(KVI_GetPath(4)) + benutzer;
  MakeDir(ordner.c_str());
  return ordner;
}

}  // namespace kvi::unfall
