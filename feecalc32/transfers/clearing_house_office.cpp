#include "feecalc32/transfers/clearing_house_office.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/transfers/path_fields.h"
#include "officecore3/clearing_house.h"
#include "officecore3/list_source.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::anwvs {

namespace {

// Columns of a group entry of mode 12.
constexpr Spalte kSpalteGruppe{0, 16};
constexpr Spalte kSpalteErsteZahl{1, 15};
constexpr Spalte kSpalteZweiteZahl{17, 1};

constexpr int kKontoLaenge = 10;
constexpr int kOfficeSatzLaenge = 4107;  // the office record, read whole
constexpr int kEinenSatzLesen = 10000;   // the single-record read of the office core

// Bytes that hold something secret while the call runs, wiped (in a way the compiler keeps)
// when they go, also after a failure.
class Geheim {
 public:
  explicit Geheim(std::size_t laenge) : bytes_(laenge, '\0') {}
  Geheim(const Geheim&) = delete;
  Geheim& operator=(const Geheim&) = delete;
  ~Geheim() { KVI_WipePassword(bytes_.data(), static_cast<int>(bytes_.size())); }
  char* data() { return bytes_.data(); }
  int size() const { return static_cast<int>(bytes_.size()); }

 private:
  std::vector<char> bytes_;
};

}  // namespace

// Mode 12 (only with flag 0): one record for each group of consecutive entries with the same
// columns 0-15, from the group's last entry: the integer of columns 1-15 at bytes 0-3, the digit
// of column 17 at bytes 4-7, the rest zero. The records are written as one step: after a failed
// insert (message 21004 with the table) none of them stays. A group is written once: the records
// that the table holds already, read in the unit of work that inserts, stand for the groups of
// their numbers (two equal records for two equal groups), so that a second call with the same
// list, also from another workstation at the same moment, writes nothing and says so, and a list
// with a new group writes that one alone.
// Items: 1 literal flag, 2 table, 3 record layout, 4 key number, 5 list.
int GruppenSchreiben(CKVI_Window* mask, const Args& args) {
  if (args.Long(1) != 0) return kDone;
  const FieldInfo info(mask, 0, args.Field(5));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  std::vector<std::pair<int32_t, int32_t>> gruppen;
  std::string vorige;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const std::string eintrag = ReadListLine(*liste, i);
    const std::string gruppe = LineFieldPadded(eintrag, kSpalteGruppe);
    const auto zahl = [&](Spalte spalte) {
      return static_cast<int32_t>(ZeilenAnzahl(eintrag, spalte, "Die Zahl", kJedeNummer).Wert());
    };
    const std::pair zahlen{zahl(kSpalteErsteZahl), zahl(kSpalteZweiteZahl)};
    if (i > 0 && gruppe == vorige)
      gruppen.back() = zahlen;
    else
      gruppen.push_back(zahlen);
    vorige = gruppe;
  }
  if (gruppen.empty()) return kDone;

  const auto schluessel = [](int32_t erste, int32_t zweite) {
    return std::to_string(erste) + "/" + std::to_string(zweite);
  };
  Record satz(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Abweisen(mask, kMsgNotInserted, satz.Table().c_str(), kDone);
  std::vector<std::string> stehen;
  {
    Record vorhanden(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));
    Durchlauf lauf(vorhanden, ISAM_GET_FIRST);
    for (; lauf.Gelesen(); lauf.Weiter())
      stehen.push_back(schluessel(SatzKennzahl(vorhanden, 0), SatzKennzahl(vorhanden, 4)));
    if (lauf.Status() != ISAM_END_OF_FILE && lauf.Status() != ISAM_KEY_NOT_FOUND)
      return Abweisen(mask, kMsgNotInserted, TabelleMitUrsache(satz.Table(), lauf.Status()).c_str(),
                      kDone);
  }
  UebernommenGezaehlt geschrieben(stehen);
  int neu = 0;
  for (const auto& [erste, zweite] : gruppen) {
    if (!geschrieben.Nehmen(schluessel(erste, zweite))) continue;
    satz.Fill('\0');
    satz.SetLong(0, erste);
    satz.SetLong(4, zweite);
    if (satz.Insert() != ISAM_OK)
      return Abweisen(mask, kMsgNotInserted, satz.Table().c_str(), kDone);
    ++neu;
  }
  if (neu == 0) {
    transaktion.Verwerfen();  // no lock held while the box is open
    NichtsNeuesMeldenText(mask,
                          "Die gewählten Einträge sind bereits für die Abrechnungsstelle "
                          "vorgemerkt. Es wurde nichts geändert.");
    return kDone;
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Abweisen(mask, kMsgNotInserted, satz.Table().c_str(), kDone);
  return kDone;
}

// Mode 19: the clearing-house mark of an account reset: the first history entry at or after the
// account number (with the numbers -1 and -1 behind it in the key) gets '0' in D_HI_ANWVS when it
// belongs to the account; a failed update reports 14230 with the table.
// Items: 1 table, 2 record layout, 3 key number, 4 account number (10 characters).
int KontoMarkeZuruecksetzen(CKVI_Window* mask, const Args& args) {
  Record satz(mask, args.Text(1), args.Text(2), static_cast<int>(args.Long(3)));
  const std::string konto =
      BlankFilled(ReadText(mask, 0, args.Field(4), kKontoLaenge + 1), kKontoLaenge);
  satz.FillKey('\0');
  satz.SetKey(0, konto);
  satz.SetKey(kKontoLaenge, std::string(8, '\xFF'));  // -1 and -1: before every entry
  TRECORDFIELD kontoFeld{};
  if (satz.KeyLength() <= 0 || satz.Read(ISAM_GET_GREATER_OR_EQUAL) != ISAM_OK ||
      !satz.FieldByName("D_HI_ACCOUNTNO", kontoFeld))
    return kDone;
  if (satz.Text(kontoFeld.offset, kontoFeld.length, true) != BlankFilled(konto, kontoFeld.length))
    return kDone;
  satz.Overwrite("D_HI_ANWVS", "0");
  if (satz.Update() != ISAM_OK) return Abweisen(mask, kMsgNotUpdated, satz.Table().c_str(), kDone);
  return kDone;
}

// Mode 20: the office's clearing-house information (KVI_GetAnwVSInfo): with the status "1" the
// status into item 1, otherwise texts B and C into items 4 and 5; then the number into item 2 and
// text A into item 3.
// Items: 1 status field, 2 integer field, 3 text field A, 4 text field B, 5 text field C.
int AbrechnungsstelleLesen(CKVI_Window* mask, const Args& args) {
  char status[6] = {}, a[264] = {}, b[264] = {}, c[12] = {};
  int32_t nummer = 0;
  KVI_GetAnwVSInfo(mask->KVI_ReturnDatabasePointer(), status, &nummer, a, b, 0, 0, c, 0);
  if (std::string_view(status) == "1") {
    WriteText(mask, 0, args.Field(1), status);
  } else {
    WriteText(mask, 0, args.Field(4), b);
    WriteText(mask, 0, args.Field(5), c);
  }
  WriteLong(mask, 0, args.Field(2), nummer);
  WriteText(mask, 0, args.Field(3), a);
  return kDone;
}

// Mode 21: starts the transfer to the clearing house (KVI_StartAnwVSTransfer) with the
// clearing-house password of the office record. The password exists in clear only in a buffer
// of 20 characters while the call runs: decoded there, handed to the transfer, and wiped, with
// the office record, before the mode returns; it is never shown, stored or written to the
// journal. A stored password that does not decode into 19 characters is refused with a box and
// the transfer is not started.
// Items: 1 integer field, 2 text (127 characters): the file to transfer.
int UebertragungStarten(CKVI_Window* mask, const Args& args) {
  std::unique_ptr<TBtrDefaultIndex> index(new (std::nothrow) TBtrDefaultIndex(
      kvi::tabelle::kOFFICE, kvi::tabelle::kOFFICESA, "I_OF_AUTO"));
  std::unique_ptr<CKVI_TUebSeq> bedingung(
      new (std::nothrow) CKVI_TUebSeq(kvi::tabelle::kOFFICE, kvi::tabelle::kOFFICESA));
  if (!index || !bedingung) return kDone;

  CKVI_IsamKavi* datenbank = mask->KVI_ReturnDatabasePointer();
  Geheim buero(kOfficeSatzLaenge);
  if (datenbank)
    datenbank->KVI_IO(kEinenSatzLesen, 2, 2, 4, 0, buero.data(), buero.size(), 0, nullptr, nullptr,
                      index.get(), bedingung.get(), 0, nullptr, 1, "", nullptr, false, 1, nullptr);
  std::vector<char>& gelesen = bedingung->Record();
  KVI_WipePassword(gelesen.data(), static_cast<int>(gelesen.size()));

  Geheim kennwort(kAnwVSPasswordSize);
  if (KVI_DecodeAnwVSPassword(datenbank, buero.data(), kennwort.data(), kennwort.size()) != 0) {
    SystemMessage(mask,
                  "Das gespeicherte Kennwort für die Abrechnungsstelle kann nicht gelesen werden. "
                  "Die Übertragung wurde nicht gestartet.");
    return kDone;
  }
  const std::string datei = ReadText(mask, 0, args.Field(2), kPfadLaenge);
  KVI_StartAnwVSTransfer(Owner(mask), MaskenKennzahl(mask, 0, args.Field(1)), kennwort.data(),
                         datei.c_str());
  return kDone;
}

}  // namespace kvi::anwvs
