// The folder of the current user that the accident masks keep their texts and work files in:
// the folder of kind 4 of the office core (KVI_GetPath, one per installation) and the user's
// short name.
#pragma once

#include <string>

namespace kvi::unfall {

// The user's folder as a Windows path without closing separator, made when missing (an
// existing folder is fine).
std::string BenutzerOrdner();

}  // namespace kvi::unfall
