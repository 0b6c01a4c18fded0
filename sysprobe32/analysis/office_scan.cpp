/*
 * Walks the offices numbered in the system ini, tests their folders and records paths, sizes and
 * open speech jobs in the update file. BuerosPruefen drives the scan: OrdnerPruefen looks at the
 * ini and the disk without writing, PfadeEintragen then writes the office's section, and
 * SpeicherGesamt reads the sizes back from that same file. The update file is therefore shared
 * state as well as output, and an office's sizes must be in it before the total is taken. An
 * office that fails a folder test is skipped and the scan goes on, while a refused number ends it.
 */
#include "sysprobe32/analysis/office_scan.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "owl/owl.h"
#include "sheetcore/setup/update_file.h"
#include "sysprobe32/analysis/profile_values.h"
#include "sysprobe32/progress/progress_dialog.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace kvi::sysprobe {
namespace {

namespace ud = update_datei;

constexpr std::size_t kBueroName = 50;  // office names of at most 49 characters
constexpr Zaehlbereich kBueroNummern{0, 999};
constexpr std::size_t kSprachauftrag = 2184;
// Byte offset of the job status inside a record; the status is read there as a 32-bit integer.
constexpr std::size_t kAuftragsStatus = 106;

void Schreiben(const std::string& file, const std::string& section, const char* key,
               const std::string& value) {
  UpdateSchreiben(section.c_str(), key, value, file);
}

bool IstOrdner(const std::string& folder) {
  const DWORD attribute = GetFileAttributesA(folder.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first
  // comparison a missing path would pass as a folder.
  return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY);
}

// The four folders of the office are named and exist. The current folder of the process is
// never changed: a folder that exists can be entered on this platform.
bool OrdnerPruefen(const std::string& office, const std::string& sysIni) {
  for (const char* key : {"DB_ADDRESS", "DB_DATA", "DB_TEMPLATE", "DB_TEMP"}) {
    const std::string folder = Lesen(office.c_str(), key, sysIni, kPfad);
    if (folder.empty() || !IstOrdner(folder)) return false;
  }
  return true;
}

// One folder of the office's path record: its name, then the locked-file test, then its size.
// False on a file in use ("SysCheck" = "-1").
bool PfadEintragen(HWND dialog, const std::string& office, const std::string& folder,
                   const char* pathKey, const char* sizeKey, const std::string& updateFile) {
  Schreiben(updateFile, office, pathKey, folder);
  if (GesperrteDatei(dialog, folder)) {
    Schreiben(updateFile, ud::kAllgemein, ud::kSysCheck, "-1");
    return false;
  }
  Schreiben(updateFile, office, sizeKey, std::to_string(OrdnerGroesse(folder)));
  return true;
}

// Records templates, data and addresses in that order and stops at the first folder with a file in
// use. What was written up to then stays in the office's section, so a section alone does not mean
// that the office passed.
bool PfadeEintragen(HWND dialog, const std::string& office, const std::string& sysIni,
                    const std::string& updateFile, const ClientId& clientId) {
  const std::string vorlagen = Lesen(office.c_str(), "DB_TEMPLATE", sysIni, kPfad);
  const std::string daten = Lesen(office.c_str(), "DB_DATA", sysIni, kPfad);
  const std::string adressen = Lesen(office.c_str(), "DB_ADDRESS", sysIni, kPfad);
  if (!PfadEintragen(dialog, office, vorlagen, ud::kBausteinPfad, ud::kGroesseBausteinPfad,
                     updateFile) ||
      !PfadEintragen(dialog, office, daten, ud::kDatenPfad, ud::kGroesseDatenPfad, updateFile))
    return false;
  // Runs only once the data folder has passed the locked-file test, since the job file lies in
  // that folder.
  SprachauftraegePruefen(daten + "\\SPJOBS.KVI", updateFile, clientId);
  return PfadEintragen(dialog, office, adressen, ud::kBeteilPfad, ud::kGroesseBeteilPfad,
                       updateFile);
}

// The total of the office's folder sizes in kB: the five size keys of its section read through
// the gate as whole numbers (a missing key as 0), summed and divided by 1024, all in 64 bits. A
// size that is no number is refused.
Geprueft<long> SpeicherGesamt(const std::string& office, const std::string& updateFile) {
  uint64_t summe = 0;
  for (const char* key : {ud::kGroesseBausteinPfad, ud::kGroesseDatenPfad, ud::kGroesseTextPfad,
                          ud::kGroesseBeteilPfad, ud::kGroesseDotPfad}) {
    // This file writes no size for the text and dot paths, so these normally count as 0. Sizes of
    // 150, 2048 and 1000 bytes sum to 3198, and the division below cuts that to 3 kB.
    const Geprueft<long> wert = AnzahlLesen(Lesen(office.c_str(), key, updateFile, 32),
                                            "Die Größe eines Ordners", {0, LONG_MAX});
    if (!wert) return wert;
    summe += static_cast<uint64_t>(*wert);
  }
  return static_cast<long>(summe / 1024);
}

}  // namespace

// Adds up file sizes and calls itself for each subfolder. A folder that can't be listed counts as
// 0 bytes, which the caller can't tell from an empty one.
uint64_t OrdnerGroesse(const std::string& folder) {
  uint64_t summe = 0;
  WIN32_FIND_DATAA eintrag{};
  HANDLE suche = FindFirstFileExA((folder + "\\*.*").c_str(), FindExInfoStandard, &eintrag,
                                  FindExSearchNameMatch, nullptr, 0);
  if (suche == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = eintrag.cFileName;
    // Both entries are directories; following them would make the recursion endless.
    if (name == "." || name == "..") continue;
    // Has to come before the directory test, because a link to a folder carries both attributes
    // and would otherwise be entered and counted.
    if (eintrag.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;  // never followed
    if (eintrag.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      summe += OrdnerGroesse(folder + "\\" + name);
    else
      summe += (static_cast<uint64_t>(eintrag.nFileSizeHigh) << 32) | eintrag.nFileSizeLow;
  } while (FindNextFileA(suche, &eintrag));
  FindClose(suche);
  return summe;
}

bool GesperrteDatei(HWND dialog, const std::string& folder) {
  WIN32_FIND_DATAA eintrag{};
  HANDLE suche = FindFirstFileA((folder + "\\*.KVI").c_str(), &eintrag);
  if (suche == INVALID_HANDLE_VALUE) return false;
  bool gesperrt = false;
  do {
    const std::string datei = folder + "\\" + eintrag.cFileName;
    // Share mode 0 asks for sole access, so the open fails while another handle to the file
    // exists. Nothing is read; the handle is closed at once so that the test itself doesn't block
    // the file.
    HANDLE offen = CreateFileA(datei.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (offen != INVALID_HANDLE_VALUE) {
      CloseHandle(offen);
      // In a do-while loop this jumps to the condition, which fetches the next file.
      continue;
    }
    const std::string text =
        "Die Migration kann nicht gestartet werden, da die Datei\r\n\r\n" + datei +
        "\r\n\r\n von einem anderem Prozeß benutzt wird. Bitte überprüfen Sie, ob alle anderen "
        "Arbeitsplätze ausgeschaltet sind. Falls alle anderen Arbeitsplätze ausgeschaltet "
        "waren, beenden Sie bitte das Programm, fahren Sie Ihren Arbeitsplatz herunter und "
        "starten Sie den Server neu. ";
    MessageBoxA(dialog, text.c_str(), "Systemmeldung", MB_OK);
    gesperrt = true;
  } while (!gesperrt && FindNextFileA(suche, &eintrag));
  FindClose(suche);
  return gesperrt;
}

void SprachauftraegePruefen(const std::string& file, const std::string& updateFile,
                            const ClientId& clientId) {
  // The speech database entry is looked up in the update file, not in the system ini, so it must
  // have been carried over into the new update file before the scan starts.
  if (Lesen(ud::kAllgemein, ud::kSpeechDB, updateFile, kPfad).empty()) return;
  char position[kPositionsblock] = {};
  std::vector<unsigned char> satz(kSprachauftrag, 0);
  unsigned char schluessel[kSchluesselLaenge + 1] = {};
  if (EngineOperation(kOeffnen, position, file.c_str(), nullptr, nullptr, nullptr, 0, clientId) !=
      0)
    return;
  int operation = kErster;
  for (;;) {
    // Passed by address, so it is set to the full buffer size again before each call.
    auto laenge = static_cast<uint16_t>(satz.size());
    // Any status other than 0 ends the loop, the end of the records as well as a read error; the
    // file is closed below in both cases.
    if (EngineOperation(operation, position, nullptr, satz.data(), &laenge, schluessel, 3,
                        clientId) != 0)
      break;
    int32_t status = 0;
    // Offset 106 is no multiple of 4, so the value is copied out instead of being read through an
    // int32_t pointer.
    std::memcpy(&status, satz.data() + kAuftragsStatus, sizeof status);
    if (status == 4 || status == 16 || status == 32) {
      Schreiben(updateFile, ud::kAllgemein, ud::kOpenSpeechJobs, "1");
      // One open job is enough for the mark. The break leads to the close operation, which a
      // return here would skip.
      break;
    }
    operation = kNaechster;
  }
  EngineOperation(kSchliessen, position, nullptr, nullptr, nullptr, nullptr, 0, clientId);
}

// Returns false when the highest office number or a folder size is refused. Offices that are
// skipped don't change the result: a scan that lists none still returns true with the number 0.
bool BuerosPruefen(HWND dialog, const std::string& sysIni, const std::string& updateFile,
                   const ClientId& clientId) {
  SetDlgItemTextA(dialog, kSchrittText, "Ermittele Anzahl der Bürogemeinschaften und deren Größe");
  // An installation holds far fewer offices than a thousand; a larger number (or a text) is a
  // damaged ini, which would keep the scan running for hours.
  const Geprueft<long> letzte =
      ProfilAnzahl("Parameters", "LastOfficeNumber", 0, sysIni.c_str(),
                   "Die höchste Büronummer (LastOfficeNumber)", kBueroNummern);
  if (!letzte) {
    MessageBoxA(dialog, letzte.Fehler().Text().c_str(), "Systemmeldung", MB_OK);
    return false;
  }
  // Numbers the offices that passed without gaps, apart from their numbers in the ini: if 0 and 4
  // pass, they are listed as 0 and 1.
  int zaehler = 0;
  for (long i = 0; i <= *letzte; ++i) {
    const std::string buero =
        Lesen("InstalledOffice", std::to_string(i).c_str(), sysIni, kBueroName);
    // The order matters: PfadeEintragen is the first of the three to write, so an office without a
    // name or with a missing folder leaves no trace in the update file.
    if (buero.empty() || !OrdnerPruefen(buero, sysIni) ||
        !PfadeEintragen(dialog, buero, sysIni, updateFile, clientId))
      continue;
    const Geprueft<long> speicher = SpeicherGesamt(buero, updateFile);
    if (!speicher) {
      MessageBoxA(dialog, ("Büro " + buero + ": " + speicher.Fehler().Text()).c_str(),
                  "Systemmeldung", MB_OK);
      return false;
    }
    Schreiben(updateFile, buero, ud::kSpeicherGesamt, std::to_string(*speicher));
    Schreiben(updateFile, ud::kBueros, std::to_string(zaehler).c_str(), buero);
    ++zaehler;
  }
  // Written after the loop, so the number is absent when the scan was broken off.
  Schreiben(updateFile, ud::kBueroinformationen, ud::kAnzahlBueros, std::to_string(zaehler));
  return true;
}

}  // namespace kvi::sysprobe
