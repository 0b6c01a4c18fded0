// The library's instance handle, its one module object and its dialog templates: the wizard
// pages 1000 to 1005. The module object is created when the library is attached to a process and
// deleted when it is detached.
#pragma once

#include "owl/owl.h"

namespace kvi::setup {

constexpr int kVorlageSeite = 1000;       // the general text page
constexpr int kVorlageSymbole = 1001;     // the icon list
constexpr int kVorlageBueros = 1002;      // the office selection
constexpr int kVorlageClient = 1003;      // the database client
constexpr int kVorlageKriterien = 1004;   // the euro criteria, plain dialog
constexpr int kVorlageKriterien6 = 1005;  // the euro criteria in the wizard frame

// The library's module object (null before the library is attached).
TModule* SetupModul();
// The resources of the library, as it registers them when it is attached.
LibraryResources SetupRessourcen();

}  // namespace kvi::setup
