// The database decision of the workstation analysis: the engine loaded and asked for its
// versions, and the database setting code "Datenbank" of the update file derived from its
// answer or, when no engine can be loaded, from the user's answers about the installation.
#pragma once

#include <string>

#include "sysprobe32/engine/engine_binding.h"

namespace kvi::sysprobe {

// The database setting codes of "Allgemein"/"Datenbank".
enum class Datenbank {
  kEinzelplatzV6 = 1,         // local engine 6 from revision 15, a single workstation
  kLokalV7 = 2,               // local engine 7
  kLokalV6Netz = 3,           // local engine 6 from revision 15, no single workstation
  kUnbrauchbar = 5,           // no engine recognised, or none that can be used
  kServerV6 = 6,              // server engine 6 from revision 15
  kServerV7 = 7,              // server engine 7, revisions 0 to 49
  kServerV7Neu = 8,           // server engine 7 from revision 50
  kPeerToPeer = 9,            // no module; a peer-to-peer network
  kNovellOderNtMitV615 = 10,  // no module; a NOVELL or Windows NT server with Btrieve 6.15
};

// Step text "Initialisiere Pervasive.SQL/Btrieve" in control 103 of `dialog`, then the
// decision: writes "Datenbank", "WBTRCALL" and "SysCheck" into `updateFile` as the engine and the
// user answer; every box is owned by `dialog`. True when the analysis goes on.
bool CheckDatabase(HWND dialog, const char* probePath, const std::string& updateFile,
                   const ClientId& clientId);

}  // namespace kvi::sysprobe
