// The progress dialog of the workstation analysis (resource 1 of the library): a fixed text on
// what to do when the analysis hangs, "Analysiere :" and the current step (control 103), and a
// hidden "Ok".
#pragma once

#include "owl/module.h"

namespace kvi::sysprobe {

constexpr int kFortschrittsDialog = 1;
// The control of the current step's text.
constexpr int kSchrittText = 103;

// The library's resources, as it registers them when it is loaded.
LibraryResources FortschrittRessourcen();

}  // namespace kvi::sysprobe
