// KaViUnfU_Unfall_Profile: the user profile "UNFALL.INI" of the accident letters, which the host
// reads. Every call writes the section "TEXTE" (the two text folders of the user and the number
// of texts); mode 1 switches the text replacement on, mode 2 off, mode 0 writes the replacement
// pairs. Items: 0 mode, 1 the integer field of the number of texts; in mode 0 items 1 to 64 are
// also the 32 pairs of text fields (1, 2), (3, 4), ..., (63, 64).
#include "common/modes.h"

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
constexpr int kPaarText = 27;           // 26 characters and the terminator
constexpr std::size_t kVergleich = 51;  // characters of a pair compared with those written

// The section "TEXTE": the folders "UFADO" and "PSCHADEN" of the user and the number of texts.
void TexteSchreiben(CKVI_Window* mask, const Args& args) {
  const std::string ordner = BenutzerOrdner();
  WritePrivateProfileStringA("TEXTE", "UFADO", (ordner + "\\UFADO").c_str(), kProfil);
  WritePrivateProfileStringA("TEXTE", "PSCHADEN", (ordner + "\\PSCHADEN").c_str(), kProfil);
  WritePrivateProfileStringA(
      "TEXTE", "ANZTEXTE", std::to_string(MaskenKennzahl(mask, 0, args.Field(1))).c_str(), kProfil);
}

// Mode 0: the pairs "first text,second text" under the keys "0", "1", ... of the section
// "ERSETZ", a pair whose first 51 characters repeat a pair written before skipped (an empty
// pair is written once, as ","). Keys of earlier calls beyond those written stay.
int PaareSchreiben(CKVI_Window* mask, const Args& args) {
  std::vector<std::string> geschrieben;
  for (int paar = 0; paar < kPaare; ++paar) {
    const std::string wert = ReadText(mask, 0, args.Field(1 + 2 * paar), kPaarText) + "," +
                             ReadText(mask, 0, args.Field(2 + 2 * paar), kPaarText);
    const std::string anfang = wert.substr(0, kVergleich);
    bool wiederholt = false;
    for (const std::string& vorher : geschrieben) wiederholt |= vorher == anfang;
    if (wiederholt) continue;
    const std::string schluessel = std::to_string(geschrieben.size());
    WritePrivateProfileStringA("ERSETZ", schluessel.c_str(), wert.c_str(), kProfil);
    geschrieben.push_back(anfang);
  }
  return kDone;
}

// Modes 1 and 2: the marker "ERSETZ" of the section "MERKER", "1" on or "0" off; the result is
// that of the write (not 0 when written).
int ErsetzenEin(CKVI_Window*, const Args&) {
  return WritePrivateProfileStringA("MERKER", "ERSETZ", "1", kProfil);
}
int ErsetzenAus(CKVI_Window*, const Args&) {
  return WritePrivateProfileStringA("MERKER", "ERSETZ", "0", kProfil);
}

}  // namespace

}  // namespace kvi::unfall

KVI_EXPORT int KaViUnfU_Unfall_Profile(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, unfall::PaareSchreiben, {Nahme::Nichts}, kFailed},  // profile/modes.cpp
      {1, unfall::ErsetzenEin, {Nahme::Nichts}, kFailed},     // profile/modes.cpp
      {2, unfall::ErsetzenAus, {Nahme::Nichts}, kFailed},     // profile/modes.cpp
  };
  // Every call writes the section "TEXTE" anew from the mask.
  static constexpr Erklaerung kTexte{Nahme::Nichts};
  const int texte = Guarded(mask, args, kTexte, kFailed, [&] {
    unfall::TexteSchreiben(mask, Args(args));
    return kDone;
  });
  if (texte != kDone) return texte;
  return RunMode(mask, args, kModes);
}
