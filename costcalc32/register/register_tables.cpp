// KaViKosRegister: the next free number of a register table, the monthly totals, and the
// deletion of register entries with the amounts they added to the monthly totals.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "costcalc32/messages.h"
#include "costcalc32/register/register.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::register_ {

namespace {

// Register entries: the deed reference at 4, the transfer number at 106, and the six amounts of
// the monthly totals in their order: levy fees, other fees, copies, travel and communication,
// court and outside costs, VAT.
constexpr int kEintragUrkunde = 4;
constexpr int kEintragUebergabe = 106;
constexpr int kEintragBetraege[6] = {46, 54, 62, 70, 86, 78};
// Monthly records: the key of notary code (3), group code (2) and month (2), six amounts.
constexpr int kMonatsSchluessel = 7;
constexpr int kMonatsBetraege = 7;
// The register list: deed reference, notary code, group code, date, transfer.
constexpr Spalte kListeUrkunde{191, 12};
constexpr Spalte kListeNotar{204, 3};
constexpr Spalte kListeGruppe{207, 2};
constexpr Spalte kListeMonat{212, 2};
constexpr Spalte kListeUebergabe{220, 10};

// The status of a read that ended a walk: a record (of another key) or none; false for a read
// that failed.
bool GelesenOderEnde(int status) {
  return status == ISAM_OK || status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE;
}

std::string Schluessel4(int32_t wert) {
  return std::string(reinterpret_cast<const char*>(&wert), sizeof wert);
}

// The month of a key: two digits, a leading zero a blank.
std::string MonatsText(std::string monat) {
  monat.resize(2, ' ');
  if (monat[0] == '0') monat[0] = ' ';
  return monat;
}

// The key of a monthly record: notary code (padded to 3), group code (2), month.
std::string MonatsSchluessel(std::string notar, std::string gruppe, const std::string& monat) {
  notar.resize(3, ' ');
  gruppe.resize(2, ' ');
  return notar + gruppe + MonatsText(monat);
}

}  // namespace

// Sub-function 8: the highest number at the field of item 4 among the records whose 32-bit
// number at offset 4 equals the integer of item 5, plus 1 (1 without records), into item 6.
// Items: 1-3 table, record definition, key number (literals), 4 field number (literal), 5 and 6
// integer fields.
int NaechsteNummer(const Aufruf& a) {
  std::optional<Record> satz = TabelleDerItems(a, 1);
  if (!satz) return kFailed;
  TRECORDFIELD feld{};
  if (!FeldAusArgument(a.Maske(), *satz, a.Zahl(4), 4, feld)) return kFailed;
  const int32_t schluessel = MaskenKennzahl(a, 5, kE);
  satz->FillKey('\0');
  satz->SetKey(0, Schluessel4(schluessel));
  int32_t hoechste = 0;
  int status = satz->Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && SatzKennzahl(*satz, kEintragUrkunde) == schluessel;
       status = satz->Read(ISAM_GET_NEXT))
    hoechste = std::max(hoechste, SatzKennzahl(*satz, feld));
  // After a read that failed the highest number is not known: none is given.
  if (!GelesenOderEnde(status)) return Report(a.Maske(), kMsgNotFound, satz->Table().c_str());
  // At the largest number the numbers of the deed are used up: none is handed out twice.
  const Geprueft<long> naechste = NummerDanach(hoechste, "Die nächste Nummer");
  if (!naechste) return AblehnungMelden(a.Maske(), naechste.Fehler());
  a.LongSchreiben(6, kE, static_cast<int32_t>(*naechste));
  return kDone;
}

// Sub-function 1: the table emptied record by record, as one step (a failed delete, 21003,
// leaves it as it was). Items: 1-3 table, record definition, key number.
int TabelleLeeren(const Aufruf& a) {
  std::optional<Record> satz = TabelleDerItems(a, 1);
  if (!satz) return kFailed;
  MaskenTransaktion schritt(a.Maske());
  if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotDeleted, satz->Table().c_str());
  while (satz->Read(ISAM_GET_FIRST) == ISAM_OK)
    if (satz->Delete() != ISAM_OK) {
      schritt.Verwerfen();
      return Report(a.Maske(), kMsgNotDeleted, satz->Table().c_str());
    }
  if (schritt.Abschliessen() != ISAM_OK)
    return Report(a.Maske(), kMsgNotDeleted, satz->Table().c_str());
  return kDone;
}

// Sub-function 11: the sum table emptied at once: only a table that the dictionary keeps per user
// (in the clerk's own folder, so that no clerk empties another's sums), closed and then emptied
// as one step through the database; any other name is refused before anything is touched, 1000
// (a shared table as "keine Tabelle des Benutzers", a name the dictionary lacks as a table the
// database does not have). Items: 1-3 table, record definition, key number.
int TabelleEntfernen(const Aufruf& a) {
  const std::string name = a.Literal(1);
  if (TabelleJeBenutzer(a.Maske(), name.c_str(), kFailed) != ISAM_OK) return kFailed;
  std::optional<Record> satz = TabelleDerItems(a, 1);
  if (!satz) return kFailed;
  const int zu = satz->CloseTable();
  if (zu != ISAM_OK && zu != ISAM_FILE_NOT_OPEN)
    return Report(a.Maske(), kMsgNichtGeschlossen, name.c_str());
  return TabelleLeeren(a);
}

// Sub-function 9: the register sums of the deed reference of item 7 moved into the register, one
// entry each with the text of item 9, the transfer number of item 8 and the register date of
// item 10 (the VAT of the instance in the first entry only), the sum records deleted, and the
// sums of the five kinds and the VAT written into items 11 to 16 (0 without sum records).
// One step: after a failed insert or delete (21004, 21003) both tables are as before. Items: 1-3
// sum table, 4-6 register table, 7 and 8 integer fields, 9 text field, 10 day field, 11-16 double
// fields.
int InsRegister(const Aufruf& a) {
  std::optional<Record> summe = TabelleDerItems(a, 1);
  if (!summe) return kFailed;
  std::optional<Record> eintrag = TabelleDerItems(a, 4);
  if (!eintrag) return kFailed;
  const int32_t urkunde = MaskenKennzahl(a, 7, kE);
  const int32_t uebergabe = MaskenKennzahl(a, 8, kE);
  std::string text = a.Text(9, kE, 31);
  text.resize(30, ' ');
  const unsigned short registerDatum = ReadDate(a.Maske(), kE, a.Feld(10));

  // The sum records of the deed reference, read before anything is written.
  std::vector<std::string> saetze;
  auto erster = [&] {
    summe->FillKey('\0');
    summe->SetKey(0, Schluessel4(urkunde));
    return summe->Read(ISAM_GET_EQUAL);
  };
  int gelesen = erster();
  for (; gelesen == ISAM_OK && SatzKennzahl(*summe, 0) == urkunde;
       gelesen = summe->Read(ISAM_GET_NEXT))
    saetze.emplace_back(summe->Data(), static_cast<std::size_t>(summe->Length()));
  // A read that fails is no end of the sums: nothing is moved.
  if (!GelesenOderEnde(gelesen)) return Report(a.Maske(), kMsgNotFound, summe->Table().c_str());
  // A deed without sum records moves nothing: its sums are 0, not those of the deed moved before
  // (a second call for the same deed would hand them on as its own once more).
  if (saetze.empty()) {
    for (int item = 11; item <= 16; ++item) a.DoubleSchreiben(item, kE, 0);
    return kDone;
  }

  // The five amounts, the VAT and the seventh amount of each sum record, each a finite amount
  // within the largest: a damaged record refuses the step before anything is written.
  constexpr int kVon[] = {12, 20, 28, 36, 44};
  constexpr int kNach[] = {38, 46, 54, 62, 70};
  struct Betraege {
    double art[5];
    double mwst;
    double weitere;
  };
  std::vector<Betraege> betraege;
  const std::string welcher = "Urkunde " + std::to_string(urkunde);
  for (const std::string& gelesenerSatz : saetze) {
    summe->SetBytes(0, gelesenerSatz);
    Betraege b{};
    for (int k = 0; k < 5; ++k)
      b.art[k] = SatzZahl(*summe, kVon[k], "Der Betrag", kJederBetrag, welcher).Wert();
    b.mwst = SatzZahl(*summe, 52, "Die Umsatzsteuer", kJederBetrag, welcher).Wert();
    b.weitere = SatzZahl(*summe, 60, "Der Betrag", kJederBetrag, welcher).Wert();
    betraege.push_back(b);
  }
  double summen[5] = {0, 0, 0, 0, 0};
  double mwst = 0;
  MaskenTransaktion schritt(a.Maske());
  if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotInserted, eintrag->Table().c_str());
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    summe->SetBytes(0, saetze[i]);
    eintrag->Fill('\0');
    eintrag->SetLong(kEintragUrkunde, urkunde);
    eintrag->SetBytes(8, text);
    const Betraege& b = betraege[i];
    for (int k = 0; k < 5; ++k) eintrag->SetDouble(kNach[k], b.art[k]);
    if (i == 0) {
      mwst = b.mwst;
      eintrag->SetDouble(78, mwst);
    }
    eintrag->SetDouble(86, b.weitere);
    eintrag->SetWord(102, SatzWortKennzahl(*summe, 76));
    eintrag->SetWord(104, registerDatum);
    eintrag->SetLong(kEintragUebergabe, uebergabe);
    for (int k = 0; k < 4; ++k) summen[k] += b.art[k + 1];
    summen[4] += b.weitere;
    if (eintrag->Insert() != ISAM_OK) {
      schritt.Verwerfen();
      return Report(a.Maske(), kMsgNotInserted, eintrag->Table().c_str());
    }
  }
  for (gelesen = erster(); gelesen == ISAM_OK && SatzKennzahl(*summe, 0) == urkunde;
       gelesen = erster())
    if (summe->Delete() != ISAM_OK) {
      schritt.Verwerfen();
      return Report(a.Maske(), kMsgNotDeleted, summe->Table().c_str());
    }
  if (!GelesenOderEnde(gelesen)) {
    schritt.Verwerfen();
    return Report(a.Maske(), kMsgNotFound, summe->Table().c_str());
  }
  if (schritt.Abschliessen() != ISAM_OK)
    return Report(a.Maske(), kMsgNotInserted, eintrag->Table().c_str());
  for (int k = 0; k < 5; ++k) a.DoubleSchreiben(11 + k, kE, summen[k]);
  a.DoubleSchreiben(16, kE, mwst);
  return kDone;
}

// Sub-function 10: the six amounts of items 4 to 9 added to the monthly record of the notary code
// (item 10), the group code (item 11) and the month of the day of item 12; the first amounts of a
// month make its record. Amounts that are not finite, negative or above 999.999.999,99 are
// refused before anything is written, and so is an empty day field. Items: 1-3 monthly table, 4-9
// double fields, 10 and 11 text fields, 12 day field.
int MonatsSummenAddieren(const Aufruf& a) {
  double betraege[6];
  for (int k = 0; k < 6; ++k) {
    const Geprueft<double> betrag = MaskenZahl(a, 4 + k, kE, "Der Betrag", kBetragAbNull);
    if (!betrag) return AblehnungMelden(a.Maske(), betrag.Fehler());
    betraege[k] = *betrag;
  }
  // Without a date the amounts would go into a record of no month, out of every month's totals.
  const unsigned short tag = ReadDate(a.Maske(), kE, a.Feld(12));
  if (tag == KVI_NO_DATE)
    return AblehnungMelden(a.Maske(), Ablehnung{Mangel::kFehlt, "Das Datum des Monats", ""});
  std::optional<Record> satz = TabelleDerItems(a, 1);
  if (!satz) return kFailed;
  char datum[16];
  JulianDateToString(datum, 10, tag);
  const std::string schluessel =
      MonatsSchluessel(a.Text(10, kE, 4), a.Text(11, kE, 3), std::string(datum + 3, 2));
  satz->FillKey(' ');
  satz->SetKey(0, schluessel);
  const int gelesen = satz->Read(ISAM_GET_EQUAL);
  if (gelesen == ISAM_KEY_NOT_FOUND) {
    satz->Clear();
    satz->SetBytes(0, schluessel);
    for (int k = 0; k < 6; ++k) satz->SetDouble(kMonatsBetraege + 8 * k, betraege[k]);
    if (satz->Insert() != ISAM_OK) return Report(a.Maske(), kMsgNotInserted, satz->Table().c_str());
    return kDone;
  }
  if (gelesen != ISAM_OK) return Report(a.Maske(), kMsgNotFound, satz->Table().c_str());
  double neu[6];
  for (int k = 0; k < 6; ++k)
    neu[k] = SatzZahl(*satz, kMonatsBetraege + 8 * k, "Die Monatssumme", kJederBetrag, schluessel)
                 .Wert() +
             betraege[k];
  for (int k = 0; k < 6; ++k) satz->SetDouble(kMonatsBetraege + 8 * k, neu[k]);
  if (satz->Update() != ISAM_OK) return Report(a.Maske(), kMsgNotUpdated, satz->Table().c_str());
  return kDone;
}

// Sub-function 13: for each selected line of the register list, the register entries of its deed
// reference (191-202) and transfer number (220-229) are deleted, and the amounts of the entries
// deleted are taken off the monthly record of its notary code, group code and month (204-208,
// 212-213): levy fees, other fees, copies, travel and communication, court and outside costs and
// the VAT, the order in which sub-function 9 hands the sums of a deed to sub-function 10. The
// month loses what the register loses, once: a deed whose entries stand in several lines of the
// list (one per value row) loses all of them with its first selected line, and a line that
// merges several deeds of one transfer deletes and takes off only its own deed's entries. (The
// line's own amounts were taken off: entries deleted with a line whose amounts did not hold them
// stayed in the month.) One step: after a reported failure (a delete or update that fails, 21003
// / 14230; a monthly record that is missing, 14237) every table is as before. The list does not
// change. A line whose entries are gone already takes nothing off its month again, so that a
// second call with the same selection changes nothing and says so. Items: 1 register list, 2-4
// register table, 5-7 monthly table.
int RegisterZeilenLoeschen(const Aufruf& a) {
  FieldInfo info(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  std::optional<Record> register_ = TabelleDerItems(a, 2);
  if (!register_) return kFailed;
  std::optional<Record> monat = TabelleDerItems(a, 5);
  if (!monat) return kFailed;
  const std::vector<int> auswahl = SelectedLines(*liste);
  // Numbers that are no number are refused before anything is written: a deed or transfer number
  // read as 0 would delete the entries of another.
  struct Zeile {
    int32_t urkunde;
    int32_t uebergabe;
  };
  std::vector<Zeile> werte;
  for (int i : auswahl) {
    const std::string zeile = ReadListLine(*liste, i);
    const Geprueft<long> urkunde = GanzzahlAmAnfang(
        LineField(zeile, kListeUrkunde), "Die Nummer der Urkunde", {INT32_MIN, INT32_MAX});
    if (!urkunde) return AblehnungMelden(a.Maske(), urkunde.Fehler());
    const Geprueft<long> uebergabe = GanzzahlAmAnfang(
        LineField(zeile, kListeUebergabe), "Die Nummer der Übergabe", {INT32_MIN, INT32_MAX});
    if (!uebergabe) return AblehnungMelden(a.Maske(), uebergabe.Fehler());
    werte.push_back({static_cast<int32_t>(*urkunde), static_cast<int32_t>(*uebergabe)});
  }
  MaskenTransaktion schritt(a.Maske());
  if (schritt.Fehler() != 0) return Report(a.Maske(), kMsgNotDeleted, register_->Table().c_str());
  auto fehler = [&](int meldung, const Record& satz) {
    schritt.Verwerfen();
    return Report(a.Maske(), meldung, satz.Table().c_str());
  };
  auto ablehnen = [&](const Geprueft<double>& wert) {
    schritt.Verwerfen();
    return AblehnungMelden(a.Maske(), wert.Fehler());
  };
  std::size_t entfernt = 0;  // the lines whose entries this call deleted
  for (std::size_t j = 0; j < auswahl.size(); ++j) {
    const std::string zeile = ReadListLine(*liste, auswahl[j]);
    const int32_t urkunde = werte[j].urkunde;
    const int32_t uebergabe = werte[j].uebergabe;
    const std::string welcher = "Urkunde " + std::to_string(urkunde);
    // The entries of the transfer with their amounts; the walk starts again after each deletion.
    double betraege[6] = {0, 0, 0, 0, 0, 0};
    bool geloescht = false;
    for (bool weiter = true; weiter;) {
      weiter = false;
      register_->FillKey('\0');
      register_->SetKey(0, Schluessel4(urkunde));
      for (int status = register_->Read(ISAM_GET_EQUAL);
           status == ISAM_OK && SatzKennzahl(*register_, kEintragUrkunde) == urkunde;
           status = register_->Read(ISAM_GET_NEXT)) {
        if (SatzKennzahl(*register_, kEintragUebergabe) != uebergabe) continue;
        for (int k = 0; k < 6; ++k) {
          const Geprueft<double> betrag =
              SatzZahl(*register_, kEintragBetraege[k], "Der Betrag", kJederBetrag, welcher);
          if (!betrag) return ablehnen(betrag);
          betraege[k] += *betrag;
        }
        if (register_->Delete() != ISAM_OK) return fehler(kMsgNotDeleted, *register_);
        weiter = geloescht = true;
        break;
      }
    }
    // A line whose entries are gone was taken off its month by the call that deleted them: its
    // amounts are not taken off again.
    if (!geloescht) continue;
    ++entfernt;
    const std::string schluessel =
        MonatsSchluessel(std::string(LineFieldPadded(zeile, kListeNotar)),
                         std::string(LineFieldPadded(zeile, kListeGruppe)),
                         std::string(LineFieldPadded(zeile, kListeMonat)));
    monat->FillKey(' ');
    monat->SetKey(0, schluessel.substr(0, kMonatsSchluessel));
    if (monat->Read(ISAM_GET_EQUAL) != ISAM_OK) return fehler(kMsgNotFound, *monat);
    double neu[6];
    for (int k = 0; k < 6; ++k) {
      const Geprueft<double> gespeichert =
          SatzZahl(*monat, kMonatsBetraege + 8 * k, "Die Monatssumme", kJederBetrag, schluessel);
      if (!gespeichert) return ablehnen(gespeichert);
      neu[k] = *gespeichert - betraege[k];
    }
    for (int k = 0; k < 6; ++k) monat->SetDouble(kMonatsBetraege + 8 * k, neu[k]);
    if (monat->Update() != ISAM_OK) return fehler(kMsgNotUpdated, *monat);
  }
  if (!auswahl.empty() && entfernt == 0) {
    schritt.Verwerfen();  // no lock held while the box is open
    NichtsNeuesMeldenText(a.Maske(),
                          "Die gewählten Einträge sind bereits aus dem Register gelöscht. Es "
                          "wurde nichts geändert.");
    return kDone;
  }
  if (schritt.Abschliessen() != ISAM_OK)
    return Report(a.Maske(), kMsgNotDeleted, register_->Table().c_str());
  return kDone;
}

}  // namespace kvi::register_
