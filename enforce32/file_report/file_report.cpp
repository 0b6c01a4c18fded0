// KaViZvStammLesen: the report data of the office's files. The host's report mask calls it again
// and again; each call moves one file master record into the mask and tells whether the file is
// selected (result 1) or not (0), adds the line of a selected file once the mask has computed its
// values (2), and at the end of the table writes the rest of the collected lines into the
// report-data table CRWFOSA in the user's report folder (2000). The walk object travels between
// the calls in an integer field. A file whose line can not be made (an amount too wide for its
// 10 characters) is left out of the report and named, and the walk goes on with the next file;
// its end names every file left out.
//
// Items (field numbers unless said otherwise): 0 walk state (0 before the first call, 0 again at
// the end); 1 key number of the walk (literal); 2 the mask's transfer definition of the file
// master (literal); 3 its data path (literal); 4 report date; 5 text (20 characters); 6 to 11
// texts (11 characters); 12 result (1000 asks for a new start); 13 the mask's transfer
// definition of the claims-account supplement MAND3ZU1 (literal); 14 last file number (0 no
// limit); 15 single-file state (1 starts at the file in the mask, then 2); 16, 17, 18 codes
// compared with the master at 18, 97 and 22; 19 "1" adds items 21 to 24 and the supplement's
// amounts; 20 "1" closed files only, "2" open files only, empty all; 21, 22 amounts; 23, 24 texts
// (40 characters); 25 file-status symbol; 26 code compared with the master at 11; 27 the walk
// object; 28 search counter (optional); 29 key number of the search (literal); 30, 31 search
// texts (40 characters).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/exports.h"
#include "enforce32/file_report/report_writer.h"
#include "enforce32/guard.h"
#include "enforce32/report_folders/report_folder.h"

namespace kvi::zv {

namespace {

using Lauf = CKVI_CRYSTALLSCHREIBEN;

constexpr const char* kBerichtstabelle = kvi::tabelle::kCRWFOSA;
// A block is written when it holds more than this many bytes.
constexpr int kBlockGrenze = 50'000;
constexpr const char* kReaktiviert = "Akte reaktiviert    ";

// Places in the file master record.
constexpr int kStammAktenzeichen = 5;
constexpr int kKennung11 = 11;
constexpr int kKennung18 = 18;
constexpr int kKennung22 = 22;
constexpr int kText57 = 57;
constexpr int kText77 = 77;
constexpr int kKennung97 = 97;
constexpr int kDatum101 = 101;  // database date
constexpr int kDatum123 = 123;  // day number
constexpr int kAbschluss = 125;
constexpr int kDatum293 = 293;  // day number
constexpr int kStatus = 295;
constexpr int kText297 = 297;
constexpr int kSuchtext = 368;

// Places in the report record.
namespace zeile {
constexpr int kAktenzeichen = 4;
constexpr int kDatum = 16;
constexpr int kText57 = 26;
constexpr int kText77 = 47;
constexpr int kText5 = 70;
constexpr int kTexte7bis11 = 92;  // five of 11 characters, 12 apart
constexpr int kText6 = 152;
constexpr int kDatum101 = 164;
constexpr int kStatustext = 174;
constexpr int kText297 = 214;
constexpr int kDatum293 = 244;
constexpr int kText23 = 254;
constexpr int kText24 = 294;
constexpr int kBetraege = 334;  // the five supplement amounts, then items 21 and 22, 10 apart
constexpr int kAblage = 404;
constexpr int kDatum123 = 424;
}  // namespace zeile

// The supplement's five amounts.
constexpr int kZusatzBetraege = 417;

struct Posten {
  explicit Posten(const Args& a)
      : args(a),
        zustand(a.Field(0)),
        ergebnis(a.Field(12)),
        letzte(a.Field(14)),
        einzeln(a.Field(15)),
        objekt(a.Field(27)),
        zaehler(a.Has(28) && a.Field(28) != 0 ? a.Field(28) : 0) {}
  const Args& args;
  int zustand, ergebnis, letzte, einzeln, objekt, zaehler;
};

std::string OhneEndleerzeichen(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string_view Bytes(const Lauf& lauf, int offset, int length) {
  return std::string_view(lauf.record.data() + offset, static_cast<std::size_t>(length));
}

int32_t Aktennummer(const Lauf& lauf) {
  int32_t nummer = 0;
  std::memcpy(&nummer, lauf.record.data(), sizeof nummer);
  return nummer;
}

bool BeginntMit(const Lauf& lauf, int offset, const std::string& text) {
  return Bytes(lauf, offset, static_cast<int>(std::min<std::size_t>(text.size(), 40))) ==
         std::string_view(text).substr(0, 40);
}

// A code of the mask and the master bytes at `offset`: equal over `length` bytes, blanks and
// NULs alike.
bool GleicherCode(const Lauf& lauf, int offset, int length, const std::string& code) {
  for (int i = 0; i < length; ++i) {
    char a = lauf.record[static_cast<std::size_t>(offset + i)];
    char b = i < static_cast<int>(code.size()) ? code[static_cast<std::size_t>(i)] : ' ';
    if ((a == '\0' ? ' ' : a) != (b == '\0' ? ' ' : b)) return false;
  }
  return true;
}

void Setzen(std::vector<char>& satz, int offset, int length, std::string_view text) {
  for (int i = 0; i < length; ++i)
    satz[static_cast<std::size_t>(offset + i)] =
        i < static_cast<int>(text.size()) && text[static_cast<std::size_t>(i)] != '\0'
            ? text[static_cast<std::size_t>(i)]
            : ' ';
}

std::string DatumText(unsigned short tag) {
  char text[16] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

unsigned short TagBei(const std::vector<char>& satz, int offset) {
  unsigned short tag = 0;
  std::memcpy(&tag, satz.data() + offset, sizeof tag);
  return tag;
}

unsigned short DatenbankdatumBei(const std::vector<char>& satz, int offset) {
  TSQLDATE datum{};
  std::memcpy(&datum, satz.data() + offset, sizeof datum);
  return SQLDateToJulianDate(datum);
}

// The file master of the walk on its current key number, with the walk's key in its key buffer.
Record Stamm(CKVI_Window* mask, const Lauf& lauf) {
  Record stamm(mask, lauf.table, lauf.layout, lauf.keyNumber, lauf.dataPath);
  stamm.SetKey(0, std::string_view(lauf.key.data(), lauf.key.size()));
  return stamm;
}

// A read of the master into the walk's record; the key that the read hands back is the walk's.
int LeseStamm(Record& stamm, Lauf& lauf, int operation, char* record) {
  const int status = stamm.Operate(operation, record, static_cast<int>(lauf.record.size()) - 1);
  const std::size_t n = std::min<std::size_t>(
      lauf.key.size(), static_cast<std::size_t>(std::max(stamm.KeyLength(), 0)));
  std::memcpy(lauf.key.data(), stamm.Key(), n);
  return status;
}

int LeseStamm(CKVI_Window* mask, Lauf& lauf, int operation) {
  Record stamm = Stamm(mask, lauf);
  return LeseStamm(stamm, lauf, operation, lauf.record.data());
}

int Lesefehler(CKVI_Window* mask, const std::string& tabelle, int status) {
  return Report(mask, kMsgNotFound, TabelleMitUrsache(tabelle, status).c_str());
}

// Positions the walk at the master record that the mask's fields filled: get equal with its key.
void AmSatzPositionieren(CKVI_Window* mask, Lauf& lauf) {
  Record stamm(mask, lauf.table, lauf.layout, lauf.keyNumber, lauf.dataPath);
  if (!stamm.KeyFromRecord(lauf.record.data())) return;
  std::vector<char> gelesen(lauf.record.size(), '\0');
  LeseStamm(stamm, lauf, ISAM_GET_EQUAL, gelesen.data());
}

// Writes the collected lines into the report table (made in the user's report folder at the
// first write of the walk) and empties the block. A failure is shown with `beiFehler` and
// answers false.
bool Schreiben(CKVI_Window* mask, Lauf& lauf, const char* beiFehler) {
  const std::string ordner = BenutzerOrdner();
  OrdnerAnlegen(ordner);
  Record bericht(mask, kBerichtstabelle, "", 0, ordner);
  if (!lauf.tableCreated) {
    if (bericht.CreateTable() != ISAM_OK) {
      Verweigern(mask, "File not create", kFailed, "Error", MB_OK);
      lauf.ClearBlock();
      return false;
    }
    lauf.tableCreated = true;
  }
  if (lauf.Count() > 0) {
    std::vector<char> block = lauf.Block();
    if (bericht.InsertBlock(block.data(), static_cast<int>(block.size())) != ISAM_OK) {
      Verweigern(mask, beiFehler, kFailed, "Error", MB_OK);
      lauf.ClearBlock();
      return false;
    }
  }
  lauf.ClearBlock();
  return true;
}

// The end of the walk: the rest of the lines written, the table closed, the walk object gone.
// After a failure (also a read of the master that failed with anything but the end of the table,
// `lesestatus`) the walk ends too, and the call answers 1000 instead of writing 2000.
int Beenden(CKVI_Window* mask, const Posten& p, Lauf& lauf, int lesestatus) {
  bool gut = Schreiben(mask, lauf, "File not close");
  if (gut) {
    if (Record(mask, kBerichtstabelle, "", 0, BenutzerOrdner()).CloseTable() != ISAM_OK) {
      Verweigern(mask, "File not close", kFailed, "Error", MB_OK);
      gut = false;
    }
  }
  if (gut && lesestatus != ISAM_OK && lesestatus != ISAM_END_OF_FILE) {
    Lesefehler(mask, lauf.table, lesestatus);
    gut = false;
  }
  if (gut && !lauf.leftOut.empty()) {
    const std::size_t n = lauf.leftOut.size();
    std::string akten;
    for (const std::string& az : lauf.leftOut) akten += (akten.empty() ? "" : ", ") + az;
    SystemMessage(mask,
                  ("Der Aktenbericht ist geschrieben, aber ohne " + std::to_string(n) +
                   (n == 1 ? " Zeile, die" : " Zeilen, die") + " nicht geschrieben werden konnte" +
                   (n == 1 ? "" : "n") + ": " + (n == 1 ? "Akte " : "Akten ") + akten + ".")
                      .c_str());
  }
  WriteLong(mask, 0, p.zustand, 0);
  ReplaceFieldObject(mask, 0, p.objekt, 0);
  if (!gut) return kFailed;
  WriteLong(mask, 0, p.ergebnis, 2000);
  return kDone;
}

// The file reference of the walk's current file, without trailing blanks.
std::string Aktenzeichen(const Lauf& lauf) {
  return OhneEndleerzeichen(std::string(Bytes(lauf, kStammAktenzeichen, 12)));
}

// A line that can not be made for the current file: left out of the report and named (`grund`
// says why), the file counted among those left out, and the walk goes on with the next file
// (result 0: no line added).
int ZeileAuslassen(CKVI_Window* mask, const Posten& p, Lauf& lauf, const std::string& grund) {
  const std::string az = Aktenzeichen(lauf);
  lauf.leftOut.push_back(az);
  lauf.appended = true;
  SystemMessage(
      mask, ("Die Zeile der Akte " + az + " wird nicht in den Aktenbericht geschrieben: " + grund +
             " Der Bericht geht mit der nächsten Akte weiter.")
                .c_str());
  WriteLong(mask, 0, p.ergebnis, 0);
  return kDone;
}

// Adds the line of the selected file with the values the mask computed. An amount that is none
// or does not fit its 10 characters leaves the line out (ZeileAuslassen).
int ZeileAnhaengen(CKVI_Window* mask, const Posten& p, Lauf& lauf) {
  const Args& a = p.args;
  std::vector<char> satz = lauf.line;
  Setzen(satz, zeile::kText5, 20, ReadText(mask, 0, a.Field(5), 21));
  Setzen(satz, zeile::kText6, 11, ReadText(mask, 0, a.Field(6), 12));
  for (int i = 0; i < 5; ++i)
    Setzen(satz, zeile::kTexte7bis11 + 12 * i, 11, ReadText(mask, 0, a.Field(7 + i), 12));
  if (ReadText(mask, 0, a.Field(19), 2) == "1") {
    Setzen(satz, zeile::kText23, 40, ReadText(mask, 0, a.Field(23), 41));
    Setzen(satz, zeile::kText24, 40, ReadText(mask, 0, a.Field(24), 41));
    // The supplement's amounts and the mask's two, checked where they enter.
    double betraege[7];
    const std::string_view zusatz(lauf.supplement.data(), lauf.supplement.size());
    for (int i = 0; i < 5; ++i) {
      const std::size_t von = static_cast<std::size_t>(kZusatzBetraege + 8 * i);
      const Geprueft<double> gespeichert =
          GespeicherteZahl(von < zusatz.size() ? zusatz.substr(von) : std::string_view(),
                           "Der Betrag des Zusatzes", kJederBetrag, "MAND3ZU1");
      if (!gespeichert) return ZeileAuslassen(mask, p, lauf, gespeichert.Fehler().Grund());
      betraege[i] = *gespeichert;
    }
    for (int i = 0; i < 2; ++i) {
      const Geprueft<double> gelesen = MaskenZahl(mask, 0, a.Field(21 + i), "Der Betrag");
      if (!gelesen) return ZeileAuslassen(mask, p, lauf, gelesen.Fehler().Grund());
      betraege[5 + i] = *gelesen;
    }
    for (int i = 0; i < 7; ++i) {
      char text[16] = {};
      if (!std::isfinite(betraege[i]) || !BetragOhnePunkt(text, 10, betraege[i], 2))
        return ZeileAuslassen(mask, p, lauf,
                              "Der Betrag " + DoubleText(betraege[i], 0, 2) +
                                  " passt nicht in die 10 Stellen des Aktenberichts.");
      Setzen(satz, zeile::kBetraege + 10 * i, 10, text);
    }
  }
  std::memset(satz.data(), 0, 4);  // the engine numbers the records
  lauf.Append(satz.data());
  lauf.appended = true;
  WriteLong(mask, 0, p.ergebnis, 2);
  Setzen(lauf.line, zeile::kAktenzeichen, 8, "");
  return kDone;
}

// Moves the current file into the mask, decides whether it is selected and builds its line. The
// file counts as selected only once its line is built whole: a read that fails on the way is
// reported, the file is counted among those left out, and the next call goes on with the next
// file instead of adding a line half built.
int Auswerten(CKVI_Window* mask, const Posten& p, Lauf& lauf) {
  const Args& a = p.args;
  Record status(mask, kvi::tabelle::kAZSTSYM, kvi::tabelle::kAZSTSYMS, 1);
  Record ablage(mask, kvi::tabelle::kABLAG, kvi::tabelle::kABLAGSA, 3);
  if (status.Length() <= 0 || ablage.Length() <= 0) return Report(mask, kMsgSecondBuffer, " ");

  KVI_ueb_de(mask, lauf.transfer.c_str(), lauf.record.data());
  std::fill(lauf.line.begin(), lauf.line.end(), ' ');
  std::memset(lauf.line.data(), 0, 4);
  lauf.appended = false;
  lauf.dateText.assign(10, ' ');
  const unsigned short berichtsdatum = ReadDate(mask, 0, a.Field(4));
  const std::string datum = DatumText(berichtsdatum);
  const auto lesefehler = [&](const char* tabelle, int status) {
    lauf.leftOut.push_back(Aktenzeichen(lauf));
    return Lesefehler(mask, tabelle, status);
  };

  const std::string geschlossen = ReadText(mask, 0, a.Field(20), 2);
  const bool abgeschlossen =
      Bytes(lauf, kAbschluss, 8).find_first_not_of(std::string_view(" \0", 2)) !=
      std::string_view::npos;
  const auto passt = [&](int feld, int laenge, int offset) {
    const std::string code = OhneEndleerzeichen(ReadText(mask, 0, a.Field(feld), laenge + 1));
    return code.empty() || Bytes(lauf, offset, static_cast<int>(code.size())) == code;
  };
  const std::string code26 = OhneEndleerzeichen(ReadText(mask, 0, a.Field(26), 3));
  bool gewaehlt = (geschlossen.empty() || (geschlossen == "2" && !abgeschlossen) ||
                   (geschlossen == "1" && abgeschlossen)) &&
                  (code26.empty() || GleicherCode(lauf, kKennung11, 2, code26)) &&
                  passt(16, 4, kKennung18) && passt(17, 2, kKennung97) && passt(18, 3, kKennung22);
  bool zusatzGezeigt = false;
  if (gewaehlt) {
    // The supplement of the file's claims account: a file without one is not selected.
    Record zusatz(mask, kvi::tabelle::kMAND3ZU1, kvi::tabelle::kMAND3ZS1, 1);
    const int32_t akte = Aktennummer(lauf);
    char schluessel[6] = {};
    std::memcpy(schluessel, &akte, 4);
    std::memcpy(schluessel + 4, "01", 2);
    zusatz.SetKey(0, std::string_view(schluessel, sizeof schluessel));
    const int gelesen = zusatz.Read(ISAM_GET_EQUAL);
    if (gelesen != ISAM_OK && gelesen != ISAM_KEY_NOT_FOUND)
      return lesefehler(kvi::tabelle::kMAND3ZU1, gelesen);
    gewaehlt = gelesen == ISAM_OK;
    if (gewaehlt) {
      std::memcpy(lauf.supplement.data(), zusatz.Data(),
                  std::min<std::size_t>(lauf.supplement.size(), zusatz.Length()));
      KVI_ueb_de(mask, a.Text(13).c_str(), zusatz.Data());
      zusatzGezeigt = true;
      Setzen(lauf.line, zeile::kAktenzeichen, 12, Bytes(lauf, kStammAktenzeichen, 12));
      Setzen(lauf.line, zeile::kDatum, 10, datum);
      Setzen(lauf.line, zeile::kText57, 20, Bytes(lauf, kText57, 20));
      Setzen(lauf.line, zeile::kText77, 20, Bytes(lauf, kText77, 20));
      Setzen(lauf.line, zeile::kDatum101, 10, DatumText(DatenbankdatumBei(lauf.record, kDatum101)));
      const std::string symbol = OhneEndleerzeichen(ReadText(mask, 0, a.Field(25), 3));
      if (!symbol.empty() && !GleicherCode(lauf, kStatus, 2, symbol)) {
        gewaehlt = false;
      } else {
        Setzen(lauf.line, zeile::kText297, 30, Bytes(lauf, kText297, 30));
        Setzen(lauf.line, zeile::kDatum293, 10, DatumText(TagBei(lauf.record, kDatum293)));
        const int s = status.Find(Bytes(lauf, kStatus, 2));
        if (s != ISAM_OK && s != ISAM_KEY_NOT_FOUND) return lesefehler(kvi::tabelle::kAZSTSYM, s);
        if (s == ISAM_OK) Setzen(lauf.line, zeile::kStatustext, 40, status.Bytes(2, 40));
      }
      if (geschlossen.empty() || geschlossen == "1") {
        const int s = ablage.Find(Bytes(lauf, kStammAktenzeichen, 12));
        if (s != ISAM_OK && s != ISAM_KEY_NOT_FOUND) return lesefehler(kvi::tabelle::kABLAG, s);
        if (s == ISAM_OK)
          Setzen(lauf.line, zeile::kAblage, 20,
                 ablage.Char(236) == '2' ? std::string_view(kReaktiviert) : ablage.Bytes(82, 20));
        Setzen(lauf.line, zeile::kDatum123, 10, DatumText(TagBei(lauf.record, kDatum123)));
      }
      WriteDate(mask, 0, a.Field(4), berichtsdatum);
    }
  }
  // A file whose supplement is not read (not selected, or without a claims account) shows none:
  // the supplement's fields are emptied, so that the account of the file before never stands
  // beside this file.
  if (!zusatzGezeigt) {
    Record leer(mask, kvi::tabelle::kMAND3ZU1, kvi::tabelle::kMAND3ZS1, 1);
    std::vector<char> nichts(static_cast<std::size_t>(std::max(leer.Length(), 0)) + 1, '\0');
    KVI_ueb_de(mask, a.Text(13).c_str(), nichts.data());
  }
  if (gewaehlt) lauf.dateText = datum;
  WriteLong(mask, 0, p.ergebnis, gewaehlt ? 1 : 0);
  return kDone;
}

// The steps of a walk that move no file into the mask, each declared on its own: the one that adds
// the line of the file the mask shows (the fields of that file stay, they are the line's), and
// the end of the walk, which leaves the walk's last file in the mask. Either writes its result
// alone; its repeat is the next step, which moves a file, so each names what the walk may write.
// A block or table that can not be written ends the walk (state and object 0). The line added,
// of KaViZvStammLesen:
constexpr kvi::Erklaerung kZeileAnhaengen{
    kvi::Nahme::NeueNummer, "F0 F4 F12+ U2 U13", "", kvi::Ausnahme::SetztBeiFehler,
    "ein Fehler beim Schreiben des Berichts beendet den Lauf: Laufzustand und Laufobjekt 0"};
// The end of the walk of KaViZvStammLesen.
constexpr kvi::Erklaerung kLaufEnde{
    kvi::Nahme::NeueNummer, "F0 F4 F12+ U2 U13", "", kvi::Ausnahme::SetztBeiFehler,
    "ein Fehler beim Schreiben des Berichts beendet den Lauf: Laufzustand und Laufobjekt 0"};

bool Gewaehlt(const Lauf& lauf) {
  return lauf.dateText.find_first_not_of(' ') != std::string::npos;
}

int StammLesen(CKVI_Window* mask, const Args& args) {
  const Posten p(args);
  const int32_t zustand = MaskenKennzahl(mask, 0, p.zustand);
  const int32_t einzeln = MaskenKennzahl(mask, 0, p.einzeln);
  const int32_t ergebnis = MaskenKennzahl(mask, 0, p.ergebnis);
  const int32_t letzte = MaskenKennzahl(mask, 0, p.letzte);
  // The hit counter goes up by one: a counter at the top of the field is refused, not wrapped.
  int32_t zaehler = 0;
  if (p.zaehler) {
    const Geprueft<long> gelesen =
        MaskenAnzahl(mask, 0, p.zaehler, "Der Trefferzähler", {INT32_MIN, INT32_MAX - 1});
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
    zaehler = static_cast<int32_t>(*gelesen);
  }
  const std::string such30 = OhneEndleerzeichen(ReadText(mask, 0, args.Field(30), 41));
  const std::string such31 = OhneEndleerzeichen(ReadText(mask, 0, args.Field(31), 41));
  const bool start =
      (zustand == 0 && einzeln == 0) || (zustand != 0 && einzeln == 1) || ergebnis == 1000;

  if (start) {
    if (ReadDate(mask, 0, args.Field(4)) == KVI_NO_DATE)
      return Abgelehnt(mask,
                       "Für den Aktenbericht ist kein Berichtsdatum angegeben. Es wurde "
                       "nichts geschrieben.");
    auto neu = std::make_unique<Lauf>(mask, args.Text(2).c_str());
    if (!neu->Ok()) return kFailed;
    // The first file and what is read for its line see one state of the database (nothing is
    // written in this call).
    LeseSchnappschuss lesen(mask);
    Lauf& lauf = *neu;
    lauf.keyNumber = static_cast<int>(args.Long(1));
    lauf.dataPath = args.Text(3);
    if (zaehler == 1) {
      lauf.keyNumber = static_cast<int>(args.Long(29));
      std::memcpy(lauf.key.data(), such30.data(), such30.size());
      if (int s = LeseStamm(mask, lauf, ISAM_GET_GREATER_OR_EQUAL); s != ISAM_OK)
        return Lesefehler(mask, lauf.table, s);
      if (BeginntMit(lauf, kSuchtext, such31)) WriteLong(mask, 0, p.zaehler, ++zaehler);
    } else if (einzeln != 1 && (ergebnis != 1000 || letzte == 0)) {
      if (int s = LeseStamm(mask, lauf, ISAM_GET_FIRST); s != ISAM_OK)
        return Lesefehler(mask, lauf.table, s);
    }
    if (ergebnis == 1000 || einzeln == 1) {
      WriteLong(mask, 0, p.ergebnis, 0);
      // The walk starts at the file the mask shows.
      if (letzte != 0 || einzeln == 1) {
        KVI_ueb_ed(mask, lauf.transfer.c_str(), lauf.record.data());
        if (einzeln != 1) AmSatzPositionieren(mask, lauf);
      }
      if (einzeln == 1) WriteLong(mask, 0, p.einzeln, 2);
    }
    // A walk object that the field carried before goes with the call's end; a foreign handle is
    // left alone.
    if (!dynamic_cast<Lauf*>(CarriedObject(MaskenKennzahl(mask, 0, p.objekt))))
      WriteLong(mask, 0, p.objekt, 0);
    const int32_t handle = CarryObject(std::move(neu));
    ReplaceFieldObject(mask, 0, p.objekt, handle);
    Lauf* getragen = dynamic_cast<Lauf*>(CarriedObject(handle));
    return getragen ? Auswerten(mask, p, *getragen) : kDone;
  }

  const int32_t handle = MaskenKennzahl(mask, 0, p.objekt);
  Lauf* gefunden = dynamic_cast<Lauf*>(CarriedObject(handle));
  if (!gefunden)
    return Abgelehnt(mask,
                     "Der Aktenbericht läuft nicht mehr; bitte beginnen Sie ihn neu. Es "
                     "wurde nichts geschrieben.");
  Lauf& lauf = *gefunden;
  // Each call of the walk names the transfer definition through which it moves the files into
  // the mask; one other than the walk's would move fields the call does not name.
  if (args.Text(2) != lauf.transfer)
    return Abgelehnt(mask, "Der Aktenbericht läuft über die Übergabe \"" + lauf.transfer +
                               "\", dieser Aufruf nennt \"" + args.Text(2) +
                               "\". Es wurde nichts geschrieben.");
  if (zaehler >= 1) lauf.keyNumber = static_cast<int>(args.Long(29));

  // The line of the file of the previous call, once. The step moves no file: the mask goes on
  // showing the file whose line it adds (or leaves out), and the step writes its result alone.
  if (Gewaehlt(lauf) && ergebnis > 0 && !lauf.appended) {
    UnterModusErklaeren(kZeileAnhaengen);
    if (ZeileAnhaengen(mask, p, lauf) != kDone) return kFailed;
    if (lauf.UsedLength() > kBlockGrenze && !Schreiben(mask, lauf, "File not write")) {
      WriteLong(mask, 0, p.zustand, 0);
      ReplaceFieldObject(mask, 0, p.objekt, 0);
      return kFailed;
    }
    return kDone;
  }

  // The next file and what is read for its line see one state of the database; the snapshot
  // ends before the end of the walk writes the rest of the lines.
  LeseSchnappschuss lesen(mask);
  int gelesen = ISAM_OK;
  if (einzeln != 0) {
    KVI_ueb_ed(mask, lauf.transfer.c_str(), lauf.record.data());
  } else {
    const int32_t aktuelle = Aktennummer(lauf);
    const std::string aktuellerText(Bytes(lauf, kSuchtext, 40));
    if (zaehler > 0) {
      std::fill(lauf.key.begin(), lauf.key.end(), '\0');
      std::memcpy(lauf.key.data(), lauf.record.data() + kSuchtext, 40);
      gelesen = LeseStamm(mask, lauf, ISAM_GET_GREATER_OR_EQUAL);
    }
    if (gelesen == ISAM_OK) {
      do {
        gelesen = LeseStamm(mask, lauf, ISAM_GET_NEXT);
        // The re-read lands on the first file of the current search text: the files of that
        // text up to the current one are passed over, and no file of another text.
      } while (gelesen == ISAM_OK && zaehler > 0 && Aktennummer(lauf) <= aktuelle &&
               Bytes(lauf, kSuchtext, 40) == aktuellerText);
    }
    if (gelesen == ISAM_OK && zaehler > 0 && BeginntMit(lauf, kSuchtext, such31))
      WriteLong(mask, 0, p.zaehler, ++zaehler);
  }
  if (gelesen != ISAM_OK || (letzte > 0 && Aktennummer(lauf) > letzte) || Aktennummer(lauf) == 0 ||
      (zaehler > 1 && !BeginntMit(lauf, kSuchtext, such31))) {
    lesen.Beenden();
    UnterModusErklaeren(kLaufEnde);
    return Beenden(mask, p, lauf, gelesen);
  }
  return Auswerten(mask, p, lauf);
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvStammLesen(CKVI_Window* mask, int, const char* args) {
  // A block that can not be written, or a table that can not be made or closed, ends the walk:
  // its object is gone and the walk state and object fields read 0, so that the next call starts
  // anew instead of finding a walk whose collected lines are lost.
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::NeueNummer, "F0 F4 F12+ U2 U13", "", kvi::Ausnahme::SetztBeiFehler,
      "ein Fehler beim Schreiben des Berichts beendet den Lauf: Laufzustand und Laufobjekt 0"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed,
                             [&] { return kvi::zv::StammLesen(mask, kvi::Args(args)); });
}
