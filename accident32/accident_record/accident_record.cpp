// The remaining functions of the accident masks: an accident read into a work file of the user
// (KaViUnfUnfallSpeich), the document-history entry of an account
// (KaViUnfGetHistoryWithAccount), all records of a file deleted from a table
// (KaViUnfDelAllRecords), a file of the user's folder deleted (KaViUnfDelDatei), and a function
// kept for the masks that has no effect (KaViUnfInKette). Names from the mask are taken only as
// plain file names, so that nothing outside the user's folder is read or deleted.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "accident32/exports.h"
#include "accident32/guarded_handler.h"
#include "accident32/tables/caller_tables.h"
#include "accident32/user_folder/user_folder.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "officecore3/accident.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi::unfall {

namespace {

// The status of a read that is not tried because the name from the mask is no plain file name.
constexpr int kKeinDateiname = ISAM_FILE_NOT_FOUND;

// Items 0 integer field for the read status, 1 text field with the file name, 2 integer field
// with the accident number, 3 text field whose first character is the accident type, 5 text
// field for the work file's name (its backslashes doubled); item 4 is not read. The status is
// written in every case; a name with a folder, a drive or ".." reads nothing (status 12). A read
// that fails (any status but 0) empties the work file's name: the work file of the read before
// never stands as this one's.
int UnfallSpeichern(CKVI_Window* mask, const Args& args) {
  const std::string name = ReadText(mask, 0, args.Field(1), 261);
  int status = kKeinDateiname;
  std::string doppelt;
  if (IsPlainFileName(name)) {
    const std::string pfad = BenutzerOrdner() + "\\" + name;
    const auto art = static_cast<CKVI_Accident::TAccidentType>(
        static_cast<unsigned char>(ReadText(mask, 0, args.Field(3), 2)[0]));
    CKVI_Accident unfall(mask->KVI_ReturnDatabasePointer());
    status = unfall.ReadAccident(pfad.c_str(), art, MaskenKennzahl(mask, 0, args.Field(2)), true);
    if (status == 0) {
      std::unique_ptr<char, decltype(&std::free)> datei(unfall.GetTmpFileName(true), &std::free);
      for (const char* c = datei ? datei.get() : ""; *c; ++c)
        doppelt += *c == '\\' ? std::string("\\\\") : std::string(1, *c);
    }
  }
  WriteText(mask, 0, args.Field(5), doppelt);
  WriteLong(mask, 0, args.Field(0), status);
  return kDone;
}

// The history entries of an account: index I_HI_ACC_AUTO_DT of 18 bytes, the account number and
// two signed 32-bit numbers.
constexpr const char* kHistorie = kvi::tabelle::kHISTORY;
constexpr const char* kHistorieSatz = kvi::tabelle::kHISTORYSA;
constexpr const char* kHistorieIndex = "I_HI_ACC_AUTO_DT";
constexpr int kKontoLaenge = 10;

// Items 0 text field with the account number (10 characters), 1 integer field: the number of the
// account's first history entry, 0 when the account has none (or the history table is not
// there). A history that can not be read is reported (14237) and the field stays (1000).
int HistorieZumKonto(CKVI_Window* mask, const Args& args) {
  std::string konto = ReadText(mask, 0, args.Field(0), kKontoLaenge + 1);
  konto.resize(kKontoLaenge, ' ');
  char schluessel[kKontoLaenge + 8];
  std::memcpy(schluessel, konto.data(), kKontoLaenge);
  const int32_t erster = -1;
  std::memcpy(schluessel + kKontoLaenge, &erster, 4);
  std::memcpy(schluessel + kKontoLaenge + 4, &erster, 4);
  CKVI_ClassBase historie(mask->KVI_ReturnDatabasePointer(), kHistorie, kHistorieSatz);
  long eintrag = 0;
  const int status = historie.DoRecord(schluessel, kHistorieIndex, ISAM_GET_GREATER_OR_EQUAL);
  // A history that can not be read is no account without entries: the field stays as it is.
  if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE &&
      status != ISAM_UNKNOWN_NAME)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(kHistorie, status).c_str());
  if (status == ISAM_OK) {
    char gefunden[kKontoLaenge + 1] = {};
    historie.GetStrField(gefunden, "D_HI_ACCOUNTNO", sizeof gefunden);
    std::string g(gefunden);
    g.resize(kKontoLaenge, ' ');
    if (g == konto) historie.GetLongField(&eintrag, "D_HI_AUTO");
  }
  WriteLong(mask, 0, args.Field(1), static_cast<int32_t>(eintrag));
  return kDone;
}

// Items 0 integer field with the file number, 1-3 table, record definition and key number: every
// record whose key begins with the file's 4-byte number is deleted, all of them in one step. A
// table or key the database does not give answers 1000 without a message, as does a key shorter
// than the number's text; a delete or a read that fails is reported and undoes the step (1000).
int AkteLoeschen(CKVI_Window* mask, const Args& args) {
  Record satz(mask, args.Text(1), args.Text(2), static_cast<int>(args.Long(3)));
  const std::string nummerText = ReadText(mask, 0, args.Field(0), 64);
  if (satz.Length() <= 0 || satz.KeyLength() <= 0 ||
      satz.KeyLength() < static_cast<int>(nummerText.size()) - 1)
    return kFailed;
  const std::string akte = ZahlBytes(MaskenKennzahl(mask, 0, args.Field(0)));

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotDeleted, satz.Table().c_str());
  satz.FillKey('\0');
  satz.SetKey(0, akte);
  int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  for (; status == ISAM_OK && std::string_view(satz.Key(), 4) == akte;
       status = satz.Read(ISAM_GET_NEXT))
    if (satz.Delete() != ISAM_OK) return Report(mask, kMsgNotDeleted, satz.Table().c_str());
  // A record that can not be read may belong to the file: the step is not done.
  if (LeseFehler(mask, satz, status)) return kFailed;
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotDeleted, satz.Table().c_str());
  return kDone;
}

// Item 0 text field with a file name: the file of that name in the user's folder is deleted; a
// missing file is no error, and a name with a folder, a drive or ".." deletes nothing.
int DateiLoeschen(CKVI_Window* mask, const Args& args) {
  const std::string name = ReadText(mask, 0, args.Field(0), 261);
  const std::string ordner = BenutzerOrdner();
  if (IsPlainFileName(name)) DeleteFileA((ordner + "\\" + name).c_str());
  return kDone;
}

// Item 0 an integer field, read; nothing else happens.
int InKette(CKVI_Window* mask, const Args& args) {
  MaskenKennzahl(mask, 0, args.Field(0));
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

// Every read makes a work file under the next free name: a new one on each call.
KVI_EXPORT int KaViUnfUnfallSpeich(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::NeueNummer, "F0 F5"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::UnfallSpeichern);
}
KVI_EXPORT int KaViUnfGetHistoryWithAccount(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::HistorieZumKonto);
}
KVI_EXPORT int KaViUnfDelAllRecords(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::AkteLoeschen);
}
KVI_EXPORT int KaViUnfDelDatei(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::DateiLoeschen);
}
KVI_EXPORT int KaViUnfInKette(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return kvi::unfall::Geschuetzt(mask, args, kErklaerung, kvi::unfall::InKette);
}
