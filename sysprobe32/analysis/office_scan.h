// The office scan of the workstation analysis: every installed office of the system ini checked
// (its four folders there, no data file in use by another process), its folders and their sizes
// recorded in the update file, its open speech jobs looked for, and the offices that passed
// listed under "Bueros".
#pragma once

#include <cstdint>
#include <string>

#include "sysprobe32/engine/engine_binding.h"

namespace kvi::sysprobe {

// The size in bytes of every file below `folder` (a Windows path), subfolders included, hidden
// files too; links are not followed.
uint64_t OrdnerGroesse(const std::string& folder);

// The first file `folder` + "\*.KVI" that another process holds open is shown (box owned by
// `dialog`); true when there is one.
bool GesperrteDatei(HWND dialog, const std::string& folder);

// "OpenSpeechJobs" = "1" when the speech-job file `file` holds a job whose status is 4, 16 or 32.
void SprachauftraegePruefen(const std::string& file, const std::string& updateFile,
                            const ClientId& clientId);

// Step text "Ermittele Anzahl der Bürogemeinschaften und deren Größe", then the scan over the
// offices 0 to "LastOfficeNumber" of `sysIni`; writes the offices that passed and their number
// into `updateFile`. Always succeeds.
bool BuerosPruefen(HWND dialog, const std::string& sysIni, const std::string& updateFile,
                   const ClientId& clientId);

}  // namespace kvi::sysprobe
