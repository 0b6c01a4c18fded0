// The update file of a workstation (server root + "\sys\update.txt"): the workstation analysis
// writes it, the office page of the setup wizard reads its office list and writes the offices
// chosen for the changeover, and the installer script reads both. Its sections and keys are
// named here once.
#pragma once

namespace kvi::update_datei {

// The file below the server root.
inline constexpr char kPfad[] = "\\sys\\update.txt";

// Section "Allgemein": the results of the analysis.
inline constexpr char kAllgemein[] = "Allgemein";
inline constexpr char kBusConvertOk[] = "BusConvertOk";
inline constexpr char kConvertModus[] = "ConvertModus";
inline constexpr char kSpeechDB[] = "SpeechDB";
inline constexpr char kSysCheck[] = "SysCheck";
inline constexpr char kDatenbank[] = "Datenbank";
inline constexpr char kWbtrcall[] = "WBTRCALL";
inline constexpr char kOpenSpeechJobs[] = "OpenSpeechJobs";

// The offices that passed the checks: their number and their names under "0", "1", ...
inline constexpr char kBueroinformationen[] = "Bueroinformationen";
inline constexpr char kAnzahlBueros[] = "AnzahlBueros";
inline constexpr char kBueros[] = "Bueros";

// The section of each office (named after it): its folders and their sizes.
inline constexpr char kBausteinPfad[] = "BausteinPfad";
inline constexpr char kDatenPfad[] = "DatenPfad";
inline constexpr char kBeteilPfad[] = "BeteilPfad";
inline constexpr char kGroesseBausteinPfad[] = "GroesseBausteinPfad";
inline constexpr char kGroesseDatenPfad[] = "GroesseDatenPfad";
inline constexpr char kGroesseTextPfad[] = "GroesseTextPfad";
inline constexpr char kGroesseBeteilPfad[] = "GroesseBeteilPfad";
inline constexpr char kGroesseDotPfad[] = "GroesseDotPfad";
inline constexpr char kSpeicherGesamt[] = "SpeicherGesamt(kB)";

// The offices chosen on the setup wizard's office page, under "0", "1", ... and their number
// (kAnzahlBueros).
inline constexpr char kConvBueros[] = "ConvBueros";

}  // namespace kvi::update_datei
