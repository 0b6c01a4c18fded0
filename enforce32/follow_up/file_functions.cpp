// Small functions of the enforcement masks: the invoice numbers of a claims account, the file
// number for the document history, the office designation, the payment purpose, the next record
// of a file-bound table, the garnishee relation, a party's full name and the refusal of
// sub-files.
#include <cstring>
#include <source_location>
#include <string>
#include <vector>

#include "claims32/claims32.h"
#include "common/gate.h"
#include "common/guard.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "history32/history32.h"
#include "officecore3/officecore3.h"
#include "zvassist/zvassist.h"

namespace kvi::zv {

namespace {

// Items: 0 field with the claims account (32-bit), 1 target field. "RN:" and the invoice
// numbers of the account's claims, the last character made a blank.
int RechnungenHolen(CKVI_Window* mask, const Args& args) {
  std::vector<char> text(4096, '\0');
  std::strcpy(text.data(), "RN:");
  CKVI_FORD forderungen(mask, mask->KVI_ReturnDatabasePointer(),
                        MaskenKennzahl(mask, 0, args.Field(0)));
  if (int status = forderungen.Forderungen_Schreiben(text.data(), static_cast<int>(text.size()));
      status != 0)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(kvi::tabelle::kMAND3, status).c_str());
  std::string rechnungen = text.data();
  rechnungen.back() = ' ';
  WriteText(mask, 0, args.Field(1), rechnungen);
  return kDone;
}

// Items: 0 target; 1 field with the designation code (its first character: "1" Rechtsanwalt, "2"
// Rechtsanwälte, "5" Rechtsanwältin, "6" Rechtsanwältinnen), 2 names, 3 street, 4 place, 5
// postal code, 6 addition.
int Kanzlei(CKVI_Window* mask, const Args& args) {
  const std::string code = ReadText(mask, 0, args.Field(1), 2);
  const char* titel = code == "1"   ? "Rechtsanwalt"
                      : code == "2" ? "Rechtsanwälte"
                      : code == "5" ? "Rechtsanwältin"
                      : code == "6" ? "Rechtsanwältinnen"
                                    : "";
  const std::string text =
      std::string(titel) + " " + ReadText(mask, 0, args.Field(2), 116) + " " +
      ReadText(mask, 0, args.Field(3), 51) + " " + ReadText(mask, 0, args.Field(4), 11) + ", " +
      ReadText(mask, 0, args.Field(5), 6) + " " + ReadText(mask, 0, args.Field(6), 51);
  WriteText(mask, 0, args.Field(0), text);
  return kDone;
}

// Items: 0 target, 1 file-number field (21 characters), 2 text field (301 characters).
int Zweck(CKVI_Window* mask, const Args& args) {
  WriteText(
      mask, 0, args.Field(0),
      "AZ:" + ReadText(mask, 0, args.Field(1), 21) + "   " + ReadText(mask, 0, args.Field(2), 301));
  return kDone;
}

// Items: 0 key number, 1 the mask's transfer definition, 2 data path. The record that follows
// the mask's one in that key (the key from byte 4 on, its byte 12 made 0) is moved into the mask
// when it belongs to the same file and party (bytes 4 to 11), with its 4 bytes at 12 made 0.
// Nothing is written to the table. A record shorter than 16 bytes has no 4 bytes at 12 to clear:
// such a table is refused.
int AktAzGegnerEinlesen(CKVI_Window* mask, const Args& args) {
  const std::string transfer = args.Text(1);
  char tabelle[12] = {};
  char satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, transfer.c_str(), tabelle, satzart))
    return Report(mask, kMsgNoTableMapping, transfer.c_str());
  const int schluesselnummer = static_cast<int>(args.Long(0));
  Record satz(mask, tabelle, satzart, schluesselnummer, args.Text(2));
  constexpr int kMindestLaenge = 16;  // up to the end of the 4 bytes at 12
  if (satz.Length() < kMindestLaenge) return Report(mask, kMsgSecondBuffer, tabelle);
  const int schluessellaenge = mask->KVI_GetIndexLng(tabelle, schluesselnummer);
  if (schluessellaenge <= 0 || satz.KeyLength() <= 0) return Report(mask, kMsgNoKeyBuffer, tabelle);
  KVI_ueb_ed(mask, transfer.c_str(), satz.Data());
  const std::string aus_maske(satz.Data(), static_cast<std::size_t>(satz.Length()));
  std::string schluessel(static_cast<std::size_t>(schluessellaenge), '\0');
  std::memcpy(
      schluessel.data(), satz.Data() + 4,
      std::min<std::size_t>(schluessel.size(), static_cast<std::size_t>(satz.Length() - 4)));
  if (schluessel.size() > 12) schluessel[12] = '\0';
  satz.SetKey(0, schluessel);
  const int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(tabelle, status).c_str());
  if (status == ISAM_OK && std::memcmp(satz.Data() + 4, aus_maske.data() + 4, 8) == 0) {
    std::memset(satz.Data() + 12, 0, 4);
    KVI_ueb_de(mask, transfer.c_str(), satz.Data());
  }
  return kDone;
}

// Items: 0 kind (literal; 2 changes a relation, any other makes a new one), 1 and 2 fields with
// the two numbers of the relation (32-bit).
int DrittschAsiStart(CKVI_Window* mask, const Args& args) {
  const int32_t a = MaskenKennzahl(mask, 0, args.Field(1));
  const int32_t b = MaskenKennzahl(mask, 0, args.Field(2));
  if (args.Long(0) == 2)
    KVI_ChangeZvPfute(mask, mask->KVI_ReturnDatabasePointer(), a, b);
  else
    KVI_NewRelationZv(mask, mask->KVI_ReturnDatabasePointer(), a, b);
  return kDone;
}

// Items: 0 field with the party number (32-bit), 1 target field.
int GetName(CKVI_Window* mask, const Args& args) {
  char name[200] = {};
  const int status = GetM2FullName(mask->KVI_ReturnDatabasePointer(), name,
                                   MaskenKennzahl(mask, 0, args.Field(0)), 0, 2);
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(kvi::tabelle::kMAND2, status).c_str());
  WriteText(mask, 0, args.Field(1), name);
  return kDone;
}

// Items: 0 file-number field (32-bit), 1 the mask's transfer definition of the file master, 2
// any text asks for the message. A sub-file is replaced in the mask by its main file.
int UnterakteAbweisen(CKVI_Window* mask, const Args& args) {
  // An item that names no field of the mask is refused: a call that read no file number would
  // answer as done with the file of the call before standing in the mask.
  if (!FelderGenannt(mask, args, {0})) return kFailed;
  const int haupt = AkteIstUnterakte(mask->KVI_ReturnDatabasePointer(),
                                     MaskenKennzahl(mask, 0, args.Field(0)), 0, 4, 0, 0);
  if (haupt == 0) {
    // A main file is the file the mask shows already: the call changes nothing.
    static constexpr Erklaerung kHauptakte{Nahme::Nichts, ""};
    UnterModusErklaeren(kHauptakte);
    return kDone;
  }
  if (args.Has(2)) SystemMessage(mask, "Es können nur Hauptakten bearbeitet werden");
  Record stamm(mask, kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA, 1);
  if (stamm.Length() <= 0) return Report(mask, kMsgSecondBuffer, kvi::tabelle::kSTAMM);
  const int32_t akte = haupt;
  stamm.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), sizeof akte));
  const int status = stamm.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(kvi::tabelle::kSTAMM, status).c_str());
  if (status == ISAM_OK) {
    KVI_ueb_de(mask, args.Text(1).c_str(), stamm.Data());
    WriteLong(mask, 0, args.Field(0), haupt);
  }
  return kDone;
}

// `wo` names the export for the record of the tests' reach.
template <int (*Rumpf)(CKVI_Window*, const Args&)>
int GeschuetzterAufruf(CKVI_Window* mask, const char* args, const Erklaerung& erklaerung,
                       std::source_location wo = std::source_location::current()) {
  return Geschuetzt(
      mask, args, erklaerung, kFailed, [&] { return Rumpf(mask, Args(args)); }, wo);
}

}  // namespace

}  // namespace kvi::zv

using namespace kvi::zv;

KVI_EXPORT int KaViZvRechnungenHolen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return GeschuetzterAufruf<RechnungenHolen>(mask, args, kErklaerung);
}
KVI_EXPORT int KaViZvKanzlei(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return GeschuetzterAufruf<Kanzlei>(mask, args, kErklaerung);
}
KVI_EXPORT int KaViZvZweck(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return GeschuetzterAufruf<Zweck>(mask, args, kErklaerung);
}
// A load: the record found goes into the fields of the transfer definition of item 1, and a
// repeat finds the same record again.
KVI_EXPORT int KaViZvAktAzGegnerEinlesen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "U1"};
  return GeschuetzterAufruf<AktAzGegnerEinlesen>(mask, args, kErklaerung);
}
KVI_EXPORT int KaViZvDrittschAsiStart(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe};
  return GeschuetzterAufruf<DrittschAsiStart>(mask, args, kErklaerung);
}
KVI_EXPORT int KaViZvGetName(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return GeschuetzterAufruf<GetName>(mask, args, kErklaerung);
}
// The main file is moved into the mask through the transfer definition of item 1.
KVI_EXPORT int KaViUntAktHauAkt(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0 U1"};
  return GeschuetzterAufruf<UnterakteAbweisen>(mask, args, kErklaerung);
}

// The document history asks for the file its next entries belong to: the 11 characters of
// field item 0 go to it. Items: 0 file-number field.
KVI_EXPORT int KaViZvMrgSetDocHisto(CKVI_Window* mask, unsigned message, unsigned, long lParam,
                                    const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return Geschuetzt(mask, args, kErklaerung, kvi::kDone, [&] {
    if (message != RegisterWindowMessageA("KVI_WM_MRG_SETDOCHISTO") || lParam == 0)
      return kvi::kDone;
    auto* historie = reinterpret_cast<CKVI_History*>(lParam);
    // The history learns the file when the call is kept: a refused call leaves it as it was.
    const std::string akte = kvi::ReadText(mask, 0, kvi::Args(args).Field(0), 12);
    kvi::NachAbschluss([historie, akte] { historie->SetAccountNo(akte.c_str(), false, 0); });
    return kvi::kDone;
  });
}
