// Invoice positions of an issued invoice and the list and text operations of the invoice masks.
#include "feecalc32/invoice/invoice_positions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {
namespace {

// The text a field holds now, to be put back when a later field of the call refuses its amount.
std::string AlterText(CKVI_Window* mask, int level, int field) {
  const int laenge = FeldLength(mask, level, field);
  return ReadText(mask, level, field, laenge > 0 ? laenge + 1 : 256);
}

// The key of a position: invoice number at 0 (12 characters), file number at 12 (10).
constexpr int kRechnungsNummerZeichen = 12;
constexpr int kAktenNummerAn = 12;
constexpr int kAktenNummer = 10;

// Positions read by mode 2: the amount text and the first character of the kind.
constexpr int kBetragAn = 22;
constexpr int kBetragLaenge = 15;
constexpr int kArtAn = 42;

// Records offered for selection (modes 4 and 5): date text, open mark, taken mark and mark text.
constexpr int kDatumAn = 64;
constexpr int kOffenAn = 114;
constexpr int kErledigtAn = 115;
constexpr int kMarkeAn = 116;
constexpr int kMarkeLaenge = 3;

// Characters of the list lines: the second key part, the amount (mode 2), the date.
constexpr int kZeileSchluessel = 1;
constexpr int kZeileBetrag = 17;
constexpr int kZeileBetragBreite = 15;
constexpr int kZeileDatum = 40;
constexpr int kZeileDatumLaenge = 10;

std::string Prozent2(double value) {
  return FixedText(value, 2);
}

// The amounts of items `erstes` to `erstes` + anzahl - 1; false after the message for one beyond
// what the system holds.
bool BetraegeLesen(CKVI_Window* mask, const Args& a, int erstes, int anzahl, double* betraege) {
  for (int i = 0; i < anzahl; ++i) {
    betraege[i] = MaskenZahl(mask, 0, a.Field(erstes + i), "Der Betrag").Wert();
    if (!ZahlImBereich(mask, "Der Betrag", betraege[i], -kHoechsterBetrag, kHoechsterBetrag))
      return false;
  }
  return true;
}

// The kind code of a fee by its VAT rate. The rates of 16 % and 19 % have codes of their own,
// so that no fee is lost from the invoice; any other rate has none.
std::optional<std::string> HonorarArt(double rate) {
  struct Satz {
    double rate;
    const char* art;
  };
  static constexpr Satz kArten[] = {{14, " 1"}, {0, " 2"},  {15, "12"},
                                    {7, "13"},  {16, "16"}, {19, "19"}};
  for (const Satz& s : kArten)
    if (rate == s.rate) return std::string(s.art);
  return std::nullopt;
}

struct RechnungsPosition {
  double betrag;
  double satz;
  std::string art;
  const char* meldung;  // detail of message 21004
};

// The five fields that mode 0 writes, by their numbers in the layout.
struct PositionsFelder {
  TRECORDFIELD rechnung, akte, betrag, satz, art;
};

}  // namespace

// Mode 0: the positions of one invoice, replaced in one transaction: every stored position of
// the invoice and file goes, then the fee (kind " 1" at 14 %, " 2" at 0 %, "12" at 15 %, "13" at
// 7 %, "16" at 16 %, "19" at 19 %; any other rate is refused), the court costs " 3", the trust
// money " 6" and the amount of kind "-1" are written when not 0. The invoice's positions stand
// once, however often it is saved: the count of old positions that the mask keeps (item 16) is
// not needed for that and is not read (a save with the count 0 once kept the old positions beside
// the new ones, and the invoice stood twice in the positions). A layout whose fields would give
// the positions a key other than the invoice's is refused before anything is written.
// Items: 1 table, 2 record layout, 3 key number, 4 to 8 numbers within the layout of the fields
// invoice number, file number, amount, VAT rate and kind, 9 invoice-number field, 10 file-number
// field, 11 fee, 12 VAT rate of the fee, 13 court costs, 14 trust money, 15 amount of kind "-1"
// (double fields), 16 text field of the count of old positions (one digit, not read).
int PositionenSchreiben(CKVI_Window* mask, const Args& a) {
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  PositionsFelder f;
  TRECORDFIELD* felder[] = {&f.rechnung, &f.akte, &f.betrag, &f.satz, &f.art};
  for (int i = 0; i < 5; ++i)
    if (!satz.FieldByNumber(static_cast<int>(a.Long(4 + i)), *felder[i]))
      return Report(mask, kMsgNotInserted, satz.Table().c_str());

  const std::string rechnung = ReadText(mask, 0, a.Field(9), kRechnungsNummerZeichen + 1);
  const std::string akte = ReadText(mask, 0, a.Field(10), kAktenNummer + 1);
  double honorar = 0, kosten[3] = {};
  if (!BetraegeLesen(mask, a, 11, 1, &honorar) || !BetraegeLesen(mask, a, 13, 3, kosten))
    return kFailed;
  const double honorarSatz =
      MaskenZahl(mask, 0, a.Field(12), "Der Honorarsatz", kvi::kBetragAbNull).Wert();
  const double gerichtskosten = kosten[0], fremdgeld = kosten[1], weitere = kosten[2];

  std::vector<RechnungsPosition> positionen;
  if (honorar != 0) {
    std::optional<std::string> art = HonorarArt(honorarSatz);
    if (!art) {
      std::string text = "Für Honorar mit einem Mehrwertsteuersatz von " +
                         DoubleText(honorarSatz, 1, 2) +
                         " % gibt es keine Rechnungsposition. Die Rechnungspositionen wurden "
                         "nicht geschrieben.";
      return Verweigern(mask, text);
    }
    positionen.push_back({honorar, honorarSatz, *art, "RPOS (Honorar)"});
  }
  if (gerichtskosten != 0) positionen.push_back({gerichtskosten, 0, " 3", "RPOS (Gerichtskosten)"});
  if (fremdgeld != 0) positionen.push_back({fremdgeld, 0, " 6", "RPOS (Fremdgeld)"});
  if (weitere != 0) positionen.push_back({weitere, 0, "-1", "RPOS (Gerichtskosten)"});

  satz.FillKey(' ');
  satz.SetKey(0, rechnung);
  satz.SetKey(kAktenNummerAn, akte);
  const std::string schluessel(satz.Key(), satz.KeyLength());

  // A position is found again by its key only: the fields of the layout must put the invoice
  // number and the file number where the key reads them, and no other field may write into the
  // key. Otherwise a second save would not find the first one's positions and add them again.
  auto fuellen = [&](const RechnungsPosition& p) {
    satz.Clear();
    return satz.SetText(f.rechnung, rechnung) && satz.SetText(f.akte, akte) &&
           satz.SetText(f.betrag, Prozent2(p.betrag)) && satz.SetText(f.satz, Prozent2(p.satz)) &&
           satz.SetText(f.art, p.art);
  };
  for (const RechnungsPosition& p : positionen) {
    if (!fuellen(p)) return Report(mask, kMsgNotInserted, p.meldung);
    if (satz.Bytes(0, satz.KeyLength()) != schluessel)
      return Verweigern(mask, "Die Felder des Satzaufbaus " + a.Text(2) +
                                  " schreiben die Rechnungsnummer und die Aktennummer nicht an "
                                  "ihre Stellen im Schlüssel der Tabelle " +
                                  satz.Table() +
                                  ": die Rechnungspositionen wären nicht wiederzufinden. Die "
                                  "Rechnungspositionen wurden nicht geschrieben.");
  }

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotInserted, satz.Table().c_str());
  // Every old position of the invoice goes. Only "not found" ends the search: a read that fails
  // must not leave old positions beside the new ones.
  for (;;) {
    satz.FillKey(' ');
    satz.SetKey(0, schluessel);
    int status = satz.Read(ISAM_GET_EQUAL);
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) break;
    if (status != ISAM_OK) return Report(mask, kMsgNotDeleted, satz.Table().c_str());
    if (satz.Bytes(0, satz.KeyLength()) != schluessel) break;
    if (satz.Delete() != ISAM_OK) return Report(mask, kMsgNotDeleted, satz.Table().c_str());
  }
  for (const RechnungsPosition& p : positionen)
    if (!fuellen(p) || satz.Insert() != ISAM_OK) return Report(mask, kMsgNotInserted, p.meldung);
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotInserted, satz.Table().c_str());
  return kDone;
}

// Mode 1: A1-A4 as "%.2f" texts; the number of B1-B4 that are not 0.
// Items: 1 to 4 double fields A1-A4, 5 to 8 text fields of their texts, 9 to 12 double fields
// B1-B4, 13 text field of the count.
int BetraegeAlsText(CKVI_Window* mask, const Args& a) {
  double betraege[4];
  if (!BetraegeLesen(mask, a, 1, 4, betraege)) return kFailed;
  for (int i = 0; i < 4; ++i) WriteText(mask, 0, a.Field(5 + i), Prozent2(betraege[i]));
  int count = 0;
  for (int i = 0; i < 4; ++i)
    if (MaskenZahl(mask, 0, a.Field(9 + i), "Der Betrag").Wert() != 0) ++count;
  WriteText(mask, 0, a.Field(13), std::to_string(count));
  return kDone;
}

// Mode 3: amounts as texts of 7 characters; a field whose amount is 0 is emptied.
// Items: 1 to 4 double fields, 5 to 8 text fields of their texts.
// An amount that its field can not hold even without thousands points refuses the call, and the
// fields written before it get their old texts back.
int BetraegeAngezeigt(CKVI_Window* mask, const Args& a) {
  double betraege[4];
  if (!BetraegeLesen(mask, a, 1, 4, betraege)) return kFailed;
  std::string alt[4];
  for (int i = 0; i < 4; ++i) alt[i] = AlterText(mask, 0, a.Field(5 + i));
  for (int i = 0; i < 4; ++i) {
    if (betraege[i] == 0) {
      WriteText(mask, 0, a.Field(5 + i), std::string());
    } else if (Einwand e =
                   MaskenZahlSchreiben(mask, 0, a.Field(5 + i), betraege[i], "Der Betrag", 2, 7)) {
      for (int j = 0; j < i; ++j) WriteText(mask, 0, a.Field(5 + j), alt[j]);
      return AblehnungMelden(mask, *e);
    }
  }
  return kDone;
}

namespace {

std::string ZeileDerListe(const TListBox& list, int index, std::size_t mindestens) {
  std::string line(static_cast<std::size_t>(std::max(list.GetStringLen(index), 0)) + 1, '\0');
  list.GetString(line.data(), index);
  line.resize(std::strlen(line.c_str()));
  if (line.size() < mindestens) line.resize(mindestens, ' ');
  return line;
}

}  // namespace

// Mode 2: the amount of the first stored position of a kind beginning with '-' into each line;
// a line without such a position stays as it is.
// Items: 1 table, 2 record layout, 3 key number, 4 list field, 5 invoice-number field.
int BetraegeInListe(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(4));
  TListBox* list = info.List();
  if (!list) return kDone;
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  const std::string rechnung = ReadText(mask, 0, a.Field(5), kRechnungsNummerZeichen + 1);
  // A stored amount that is no number refuses the mode: the list is put back as it was.
  for (int k = 0; k < list->GetCount(); ++k) {
    std::string line = ZeileDerListe(*list, k, kZeileBetrag + kZeileBetragBreite);
    satz.FillKey(' ');
    satz.SetKey(0, rechnung);
    satz.SetKey(kAktenNummerAn, std::string_view(line).substr(kZeileSchluessel, kAktenNummer));
    const std::string schluessel(satz.Key(), satz.KeyLength());
    std::optional<double> betrag;
    for (int status = satz.Read(ISAM_GET_EQUAL);
         status == ISAM_OK && satz.Bytes(0, satz.KeyLength()) == schluessel;
         status = satz.Read(ISAM_GET_NEXT)) {
      std::string_view art = satz.Bytes(kArtAn, 1);
      if (!art.empty() && art[0] == '-') {
        betrag = ZahlLesen(satz.Bytes(kBetragAn, kBetragLaenge), "Der Betrag der Position").Wert();
        break;
      }
    }
    if (!betrag) continue;
    // An amount too long for its 15 characters is never cut into another figure.
    line.replace(kZeileBetrag, kZeileBetragBreite, ZahlFuerSpalte(*betrag, kZeileBetragBreite));
    list->DeleteString(k);
    list->InsertString(line.c_str(), k);
  }
  return kDone;
}

namespace {

// The key of the records of modes 4 and 5: T at 0 over blanks.
void OffeneSchluessel(Record& satz, const std::string& text) {
  satz.FillKey(' ');
  satz.SetKey(0, text);
}

}  // namespace

// Mode 4: a line for every open record of the key that has not been taken yet.
// Items: 1 table, 2 record layout, 3 key number, 4 text field of the key T, 5 list field.
int OffeneInListe(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(5));
  TListBox* list = info.List();
  if (!list) return kDone;
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  std::string text = ReadText(mask, 0, a.Field(4), kRechnungsNummerZeichen + 1);
  OffeneSchluessel(satz, text);
  text.resize(kRechnungsNummerZeichen, ' ');
  for (int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && satz.Bytes(0, kRechnungsNummerZeichen) == text;
       status = satz.Read(ISAM_GET_NEXT)) {
    std::string_view marks = satz.Bytes(kOffenAn, 2);
    if (marks.size() != 2 || marks[0] != '*' || marks[1] == 'S') continue;
    std::string line(50, ' ');
    line.replace(kZeileSchluessel, kAktenNummer, satz.Bytes(kAktenNummerAn, kAktenNummer));
    line.replace(kZeileDatum, kZeileDatumLaenge, satz.Bytes(kDatumAn, kZeileDatumLaenge));
    list->AddString(line.c_str());
  }
  return kDone;
}

namespace {

// The declaration of KaViKorInString 5 once it ends at a record that is missing or can not be
// changed: the records marked before it stay. (Its row declares no exception: any other refusal
// takes the whole call back.)
constexpr Erklaerung kMarkierenBisFehler{
    Nahme::Einmal, "", "gewählter Datensatz -> Übernahme (\"S\" und Marke)",
    Ausnahme::BehaeltBisFehler,
    "ein fehlender Datensatz oder eine gescheiterte Änderung beendet das Markieren, die "
    "Datensätze davor bleiben markiert"};

std::vector<int> Ausgewaehlt(const TListBox& list) {
  std::vector<int> indexes(std::max(list.GetSelCount(), 0));
  indexes.resize(std::max(list.GetSelIndexes(indexes.data(), static_cast<int>(indexes.size())), 0));
  return indexes;
}

}  // namespace

// Mode 5: the records of the selected lines are marked as taken ('S'), with the mark text. A
// record is taken once: every selected record is read before the first is marked, in the unit of
// work that marks (so that a second workstation at the same moment finds the first one's
// marks). A record taken with this mark already stands and is passed over (all of them: nothing
// new, and the call says so); one taken with another mark refuses the call, which names the
// mark and writes nothing. A record that is missing ends the marking where it stands (14237),
// and so does an update that fails (14230); the records before it stay marked. Without a selected
// line nothing is read and nothing said.
// Items: 1 table, 2 record layout, 3 key number, 4 text field of the key T, 5 list field, 6 text
// field of the mark (3 characters).
int AusgewaehlteMarkieren(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(5));
  TListBox* list = info.List();
  if (!list) return kDone;
  // Nothing selected, nothing to take (it said that the records were taken already).
  if (Ausgewaehlt(*list).empty()) return kDone;
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  const std::string text = ReadText(mask, 0, a.Field(4), kRechnungsNummerZeichen + 1);
  std::string marke = ReadText(mask, 0, a.Field(6), kMarkeLaenge + 1);
  marke.resize(kMarkeLaenge, ' ');
  auto lesen = [&](const std::string& akte) {
    OffeneSchluessel(satz, text);
    satz.SetKey(kAktenNummerAn, akte);
    return satz.Read(ISAM_GET_EQUAL);
  };

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return Abweisen(mask, kMsgNotUpdated,
                    TabelleMitUrsache(satz.Table(), transaktion.Fehler()).c_str(), kDone);
  std::vector<std::string> neu;
  for (int index : Ausgewaehlt(*list)) {
    const std::string akte = ZeileDerListe(*list, index, kZeileSchluessel + kAktenNummer)
                                 .substr(kZeileSchluessel, kAktenNummer);
    const int status = lesen(akte);
    // A missing record is left to the marking, which ends there.
    if (status != ISAM_OK || satz.Bytes(kErledigtAn, 1) != "S") {
      neu.push_back(akte);
      continue;
    }
    const std::string_view mit = satz.Bytes(kMarkeAn, kMarkeLaenge);
    if (mit == marke) continue;
    return Verweigern(mask, "Der Datensatz " + std::string(Trim(text)) + " " +
                                std::string(Trim(akte)) + " der Tabelle " + satz.Table() +
                                " ist bereits mit der Marke \"" + std::string(Trim(mit)) +
                                "\" übernommen. Es wurde nichts geändert.");
  }
  if (neu.empty()) {
    NichtsGeaendertMelden(mask, "Die gewählten Datensätze sind bereits mit der Marke \"" +
                                    std::string(Trim(marke)) +
                                    "\" übernommen. Es wurde nichts geändert.");
    return kDone;
  }
  for (const std::string& akte : neu) {
    if (lesen(akte) != ISAM_OK) {
      UnterModusErklaeren(kMarkierenBisFehler);
      Abweisen(mask, kMsgNotFound, satz.Table().c_str(), kDone);
      break;
    }
    satz.SetBytes(kErledigtAn, "S");
    satz.SetBytes(kMarkeAn, marke);
    if (satz.Update() != ISAM_OK) {
      UnterModusErklaeren(kMarkierenBisFehler);
      Abweisen(mask, kMsgNotUpdated, satz.Table().c_str(), kDone);
      break;
    }
  }
  if (int status = transaktion.Abschliessen(); status != ISAM_OK)
    return Abweisen(mask, kMsgNotUpdated, TabelleMitUrsache(satz.Table(), status).c_str(), kDone);
  return kDone;
}

// Mode 6: the count of selected lines, and up to six of them as number and date.
// Items: 1 list field, 2 integer field of the count, 3 to 14 six pairs of a text field (the
// number) and a date field.
int AusgewaehlteInFelder(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(1));
  TListBox* list = info.List();
  if (!list) return ListeFehlt(mask, 1, 0, kFailed);
  std::vector<int> indexes = Ausgewaehlt(*list);
  constexpr std::size_t kPaare = 6;
  // The dates of the lines go through the gate before the first field is written.
  std::vector<std::string> lines;
  std::vector<unsigned short> days;
  for (std::size_t j = 0; j < indexes.size() && j < kPaare; ++j) {
    lines.push_back(ZeileDerListe(*list, indexes[j], kZeileDatum + kZeileDatumLaenge));
    days.push_back(DatumLesen(std::string_view(lines.back()).substr(kZeileDatum, kZeileDatumLaenge),
                              "Das Datum")
                       .Wert());
  }
  WriteLong(mask, 0, a.Field(2), static_cast<int32_t>(indexes.size()));
  for (std::size_t j = 0; j < lines.size(); ++j) {
    WriteText(mask, 0, a.Field(3 + 2 * static_cast<int>(j)),
              lines[j].substr(kZeileSchluessel, kAktenNummer));
    WriteDate(mask, 0, a.Field(4 + 2 * static_cast<int>(j)), days[j]);
  }
  return kDone;
}

// Mode 16: "0000123/26" from the number 123 in 2026. The invoice-number text has room for seven
// digits: a longer (or negative) number is refused.
// Items: 1 text field of the number, 2 text field of the invoice-number text.
int RechnungsNummerText(CKVI_Window* mask, const Args& a) {
  const Geprueft<long> gelesen =
      AnzahlLesen(ReadText(mask, 0, a.Field(1), 10), "Die Rechnungsnummer", kJedeNummer);
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
  const long nummer = *gelesen;
  if (nummer < 0 || nummer > 9999999) {
    std::string text = "Die Rechnungsnummer " + std::to_string(nummer) +
                       " hat mehr als 7 Stellen und kann nicht vergeben werden.";
    return Verweigern(mask, text);
  }
  KVI_Datum datum;
  int day = 0, month = 0, year = 0;
  datum.KVI_JulianToDate(datum.KVI_GetCurrentDateAsJulian(), &day, &month, &year);
  char text[32];
  std::snprintf(text, sizeof text, "%07ld/%02d", nummer, year % 100);
  WriteText(mask, 0, a.Field(2), text);
  return kDone;
}

}  // namespace kvi
