// KaViUnfU_Unfall_Profile: the user profile "UNFALL.INI" of the accident letters, which the host
// reads. Every call writes the section "TEXTE" (the two text folders of the user and the number
// of texts); mode 1 switches the text replacement on, mode 2 off, mode 0 writes the replacement
// pairs. Items: 0 mode, 1 the integer field of the number of texts; in mode 0 items 1 to 64 are
// also the 32 pairs of text fields (1, 2), (3, 4), ..., (63, 64).
#include "common/modes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/user_folder/user_folder.h"
#include "common/gate.h"
#include "winapi/profile.h"

namespace kvi::unfall {

namespace {

// A bare file name: the profile lies in the Windows folder, where the host reads it.
constexpr const char* kProfil = "UNFALL.INI";
constexpr int kPaare = 32;
constexpr int kPaarText = 27;  // 26 characters and the terminator

// A write of the profile that failed (a folder without the right to write, a disk full) is said
// naming the file, and the call changes nothing; its result stays 0, the answer the host
// expects of the profile's modes.
bool Geschrieben(CKVI_Window* mask, BOOL ergebnis) {
  if (ergebnis) return true;
  char ordner[260] = "";
  GetWindowsDirectoryA(ordner, sizeof ordner);
  Verweigern(mask,
             std::string("Das Benutzerprofil ") + ordner + "\\" + kProfil +
                 " kann nicht geschrieben werden. Es wurde nichts geändert.",
             kDone, "Fehler");
  return false;
}

bool Schreiben(CKVI_Window* mask, const char* abschnitt, const char* schluessel,
               const std::string& wert) {
  return Geschrieben(mask,
                     WritePrivateProfileStringA(abschnitt, schluessel, wert.c_str(), kProfil));
}

// The section "TEXTE": the folders "UFADO" and "PSCHADEN" of the user and the number of texts.
// Every call writes it anew from the mask, before what its mode writes.
bool TexteSchreiben(CKVI_Window* mask, const Args& args) {
  const std::string ordner = BenutzerOrdner();
  return Schreiben(mask, "TEXTE", "UFADO", ordner + "\\UFADO") &&
         Schreiben(mask, "TEXTE", "PSCHADEN", ordner + "\\PSCHADEN") &&
         Schreiben(mask, "TEXTE", "ANZTEXTE",
                   std::to_string(MaskenKennzahl(mask, 0, args.Field(1))));
}

// Mode 0: the pairs "first text,second text" under the keys "0", "1", ... of the section
// "ERSETZ", a pair equal to one written before skipped (an empty pair is written once, as ",");
// a pair that differs from another only behind its 51st character is a pair of its own. The first
// pair's first item is the field of the number of texts, no replacement text: the pairs that are
// written begin with items 3 and 4. Keys of earlier calls beyond those written stay.
int PaareSchreiben(CKVI_Window* mask, const Args& args) {
  if (!TexteSchreiben(mask, args)) return kDone;
  std::vector<std::string> geschrieben;
  for (int paar = 1; paar < kPaare; ++paar) {
    const std::string wert = ReadText(mask, 0, args.Field(1 + 2 * paar), kPaarText) + "," +
                             ReadText(mask, 0, args.Field(2 + 2 * paar), kPaarText);
    if (std::find(geschrieben.begin(), geschrieben.end(), wert) != geschrieben.end()) continue;
    if (!Schreiben(mask, "ERSETZ", std::to_string(geschrieben.size()).c_str(), wert)) return kDone;
    geschrieben.push_back(wert);
  }
  return kDone;
}

// Modes 1 and 2: the marker "ERSETZ" of the section "MERKER", "1" on or "0" off; the result is
// that of the write (not 0 when written, 0 after a failure, which is said).
int MerkerSchreiben(CKVI_Window* mask, const Args& args, const char* wert) {
  if (!TexteSchreiben(mask, args)) return kDone;
  const BOOL ergebnis = WritePrivateProfileStringA("MERKER", "ERSETZ", wert, kProfil);
  Geschrieben(mask, ergebnis);
  return ergebnis;
}
int ErsetzenEin(CKVI_Window* mask, const Args& args) {
  return MerkerSchreiben(mask, args, "1");
}
int ErsetzenAus(CKVI_Window* mask, const Args& args) {
  return MerkerSchreiben(mask, args, "0");
}

// Any other mode: the section "TEXTE" alone.
int NurTexte(CKVI_Window* mask, const Args& args) {
  TexteSchreiben(mask, args);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfU_Unfall_Profile(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  // A profile that can not be written is said naming the file, and the call answers 0 as the
  // host expects of a write that failed.
  static constexpr Mode<MaskHandler> kModes[] = {
      {0,
       unfall::PaareSchreiben,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet ein nicht geschriebenes Profil und gibt 0"},
       kFailed},
      {1,
       unfall::ErsetzenEin,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet ein nicht geschriebenes Profil und gibt 0"},
       kFailed},
      {2,
       unfall::ErsetzenAus,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet ein nicht geschriebenes Profil und gibt 0"},
       kFailed},
      {kAnyOtherMode,
       unfall::NurTexte,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet ein nicht geschriebenes Profil und gibt 0"},
       kFailed},
  };

  return RunMode(mask, args, kModes);
}
