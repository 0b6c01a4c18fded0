// KaViZvAutomBeteilLesen: one operation of the host run over several files chosen in a
// multi-selection list. "DEFIN" takes the office file numbers of the selected rows whose file
// has a claims account into a list that an integer field carries; "BEARB" hands out one file
// number a call; "BEEND" releases the list. A file without claims account is reported, and the
// user stops the whole batch or passes over the file.
//
// Items: "DEFIN": 1 count field (integer), 2 the selection list, 3 column of the file number in
// a row (integer field), 4 field that receives the list (integer). "BEARB": 1 index field
// (integer), 2 field that receives the file number, 4 the list's field. "BEEND": 2 the list's
// field.
#include <set>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/claims_account/claims_account.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "isamdb/status.h"
#include "owl/owl.h"

// The file numbers of a batch, in the order of the selection; carried in an integer field from
// "DEFIN" to "BEEND". Only the files that were taken are entries.
struct CKVI_AUTSCHR {
  std::vector<std::string> aktenzeichen;  // 12 characters each
};

namespace kvi::zv {

namespace {

constexpr int kAktenzeichen = 12;    // characters of an office file number
constexpr std::size_t kZeile = 100;  // characters of a row read

// The batch stopped by the user (KaViZvAutomBeteilLesen "DEFIN"): refused, but the counts stay 0
// where it set them, so that the host hands out no file of the stopped batch.
constexpr Erklaerung kAbgebrochen{Nahme::Nichts, "F1 ^F1 F4", "", Ausnahme::SetztBeiFehler,
                                  "der abgebrochene Stapel setzt die Anzahl auf 0, damit keine "
                                  "seiner Akten ausgegeben wird"};

// "DEFIN": the list of the selected files that have a claims account, each file once: a file
// selected in two rows (two lines of the same file in the list) would be handed out twice and
// its run made twice.
int Definieren(CKVI_Window* mask, const Args& args) {
  const int anzahlFeld = args.Field(1);
  const long spalte = MaskenKennzahl(mask, 0, args.Field(3));
  FieldInfo info(mask, 0, args.Field(2));
  TListBox* auswahl = info ? info.List() : nullptr;
  // Without the selection the count and the files of the batch before would be handed out again.
  if (!auswahl) return ListeFehlt(mask, 2, 0);

  CKVI_AUTSCHR liste;
  std::set<int32_t> genommen;  // the files taken, by their number
  const std::vector<int> zeilen = SelectedLines(*auswahl);
  if (!zeilen.empty()) {
    Record stamm(mask, kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA, 2);
    if (stamm.Length() <= 0) return Report(mask, kMsgSecondBuffer, " ");
    for (const int zeile : zeilen) {
      const std::string text = ReadListLine(*auswahl, zeile, kZeile);
      const std::string aktenzeichen =
          spalte >= 0 && spalte < static_cast<long>(kZeile)
              ? LineFieldPadded(text, {static_cast<int>(spalte), kAktenzeichen})
              : std::string(kAktenzeichen, ' ');
      if (stamm.Find(aktenzeichen) != ISAM_OK) continue;  // no such file: passed over
      const int32_t akte = SatzKennzahl(stamm, 0);
      if (genommen.count(akte)) continue;  // taken from an earlier row
      int status = 0;
      if (konto::KontoZusatzVorhanden(mask, akte, status)) {
        genommen.insert(akte);
        liste.aktenzeichen.push_back(aktenzeichen);
        WriteLong(mask, 0, anzahlFeld, static_cast<int32_t>(liste.aktenzeichen.size()));
        continue;
      }
      if (status == konto::kKeinPuffer) return Report(mask, kMsgSecondBuffer, " ");
      const std::string frage =
          "FKTO für die Akte " + aktenzeichen + " nicht gefunden\n\nVorgang abbrechen?";
      if (FrageMitAbbruch(Owner(mask), frage, "Meldung", MB_YESNO | MB_ICONERROR, IDYES) == IDYES) {
        // The count goes to 0 where the host reads it (the opening mask), and in this mask, where
        // the files taken so far were counted: no file of the stopped batch is handed out.
        UnterModusErklaeren(kAbgebrochen);
        WriteLong(mask, -1, anzahlFeld, 0);
        WriteLong(mask, 0, anzahlFeld, 0);
        return kFailed;
      }
    }
  }
  if (liste.aktenzeichen.empty()) WriteLong(mask, 0, anzahlFeld, 0);
  // A list of an earlier batch that was not ended goes with the call's end; a foreign handle is
  // left alone.
  if (!FieldObject<CKVI_AUTSCHR>(mask, 0, args.Field(4))) WriteLong(mask, 0, args.Field(4), 0);
  ReplaceFieldObject(mask, 0, args.Field(4), Carry(std::move(liste)));
  return kDone;
}

// "BEARB": the file number at the index, and the index one further. An index outside the list
// hands out no file: the file-number field is emptied (the last file never stands as one more)
// and the index stays. A batch that has ended (or never began) has no list: the call is refused
// with a message, not answered as done with the file of the call before standing in the field.
int Bearbeiten(CKVI_Window* mask, const Args& args) {
  const int32_t index = MaskenKennzahl(mask, 0, args.Field(1));
  const CKVI_AUTSCHR* liste = FieldObject<CKVI_AUTSCHR>(mask, 0, args.Field(4));
  if (!liste)
    return Verweigern(mask,
                      "Der Stapel der Akten ist beendet oder nicht angelegt; er beginnt mit "
                      "DEFIN neu. Es wurde nichts geändert.",
                      kFailed, "Fehler");
  if (index < 0 || static_cast<std::size_t>(index) >= liste->aktenzeichen.size()) {
    WriteText(mask, 0, args.Field(2), "");
    return kDone;
  }
  WriteText(mask, 0, args.Field(2), liste->aktenzeichen[index]);
  WriteLong(mask, 0, args.Field(1), index + 1);
  return kDone;
}

// "BEEND": the list released once the call has kept its work; its handle is stale from then on.
int Beenden(CKVI_Window* mask, const Args& args) {
  const int32_t handle = MaskenKennzahl(mask, 0, args.Field(2));
  if (CarriedAs<CKVI_AUTSCHR>(handle)) ReleaseWhenKept(handle);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvAutomBeteilLesen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1-2 F4 ^F1"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    const kvi::Args items(args);
    const std::string operation = items.Text(0);
    // "DEFIN" builds the list afresh from the selection, "BEARB" hands out the next file.
    static constexpr kvi::Erklaerung kDefinieren{kvi::Nahme::Nichts, "F1 ^F1 F4"};
    static constexpr kvi::Erklaerung kBearbeiten{kvi::Nahme::NeueNummer, "F1-2"};
    static constexpr kvi::Erklaerung kBeenden{kvi::Nahme::Nichts, "F2"};
    if (operation == "DEFIN") {
      kvi::UnterModusErklaeren(kDefinieren);
      return kvi::zv::Definieren(mask, items);
    }
    if (operation == "BEARB") {
      kvi::UnterModusErklaeren(kBearbeiten);
      return kvi::zv::Bearbeiten(mask, items);
    }
    if (operation == "BEEND") {
      kvi::UnterModusErklaeren(kBeenden);
      return kvi::zv::Beenden(mask, items);
    }
    return kvi::kDone;
  });
}
