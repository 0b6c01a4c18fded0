// The monthly export to the financial bookkeeping program and the taking back of its marks.
//
// The export writes the postings of one client code and month from the bookkeeping transfer
// table into the file FFI0<code>.DAT and marks each exported row, so that the next run writes
// only the rows added since. File and marks change together (common/peer_file.h): the file is
// written whole under a name of its own beside its target, the marks are set in one transaction
// with the record of the pending hand-over, and the finished file takes the place of the old one
// after the commit. An earlier file that still stands under the name then (the bookkeeping has
// not taken it away) is kept beside it under a numbered name (FFI00123.001), so that nothing a
// run exported is ever lost, and the name the bookkeeping reads holds exactly what this run
// exported. A run that fails anywhere leaves the old file and every mark as they were; a run
// killed after its commit leaves its file waiting, and the next run puts it in place first and
// stops there, so that the bookkeeping reads it before the next file comes.
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/peer_file.h"
#include "common/record_access.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fibu_export/export_file.h"
#include "feecalc32/fibu_export/fibu_export.h"
#include "isamdb/status.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "winapi/winapi.h"

namespace kvi::fibu {

namespace {

namespace f = buchhaltung::fbgri;

// Buffer lengths of the mask fields (closing zero byte counted).
constexpr int kVerzeichnisFeld = 46;
constexpr int kMandantFeld = 5;
constexpr int kMonatFeld = 3;
constexpr int kKontoFeld = 6;

// How much of the file is gathered before it is written.
constexpr std::size_t kSchreibPuffer = 64 * 1024;

constexpr std::string_view kNichtsUebertragen = "Es wurde nichts übertragen.";
constexpr std::string_view kNichtsZurueckgesetzt = "Es wurde nichts zurückgesetzt.";

// The export's boxes: system-modal with a warning icon, without owner window, under the caption
// "Systemmessage". One that answers a failure (any `result` but kDone) refuses the call; kDone
// only informs. Returns `result`.
int Meldung(std::string_view text, int result) {
  const std::string box(text);
  constexpr unsigned kStil = MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL;
  if (result != kDone) return VerweigernAn(nullptr, box, result, "Systemmessage", kStil);
  // A report of the run's: shown once its unit committed, and only then.
  HinweisMelden(nullptr, box, "Systemmessage", kStil);
  return result;
}

int NichtGeoeffnet() {
  return Meldung(
      "FIBU Ascii-Datei konnte nicht geöffnet werden.\r\n"
      "Beenden Sie das Programm Ruzodiridozidoroz komplett und versuchen es nochmal.",
      kFailed);
}

// A value of a row that the file can not take: the gate's reason, and nothing is exported.
int Abgelehnt(const Ablehnung& ablehnung) {
  return Meldung(ablehnung.Grund() + " " + std::string(kNichtsUebertragen), kFailed);
}

int NichtGeschrieben() {
  return Meldung("FIBU Ascii-Datei konnte nicht geschrieben werden.\r\nEs wurde nichts übertragen.",
                 kFailed);
}

bool ZweiZiffern(std::string_view text) {
  return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1]));
}

// The run's month must be 01 to 12 and its year two digits: they lead the keys of the rows and
// every record. Otherwise a box ending with `folge` and false.
bool MonatUndJahrGueltig(const Lauf& lauf, std::string_view folge) {
  if (!ZweiZiffern(lauf.monat) || lauf.monat < "01" || lauf.monat > "12") {
    Meldung(
        "Der Monat \"" + lauf.monat + "\" liegt nicht zwischen 01 und 12. " + std::string(folge),
        kFailed);
    return false;
  }
  if (!ZweiZiffern(lauf.jahr)) {
    Meldung("Das Jahr \"" + lauf.jahr + "\" hat nicht zwei Ziffern. " + std::string(folge),
            kFailed);
    return false;
  }
  return true;
}

// The client code goes into the file name: letters, digits and blanks only.
bool MandantGueltig(std::string_view code) {
  for (char c : code)
    if (c != ' ' && !std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The run of a mask: client code (blanks made '0'), month and year.
Lauf LaufDerMaske(CKVI_Window* mask, const std::string& code, const Args& args, int monatItem,
                  int jahrItem) {
  return Lauf{MitNullen(code, kMandantLaenge), ReadText(mask, 0, args.Field(jahrItem), kMonatFeld),
              ReadText(mask, 0, args.Field(monatItem), kMonatFeld)};
}

// How a walk over the rows ended when it did not reach its end: a row handler stopped it.
constexpr int kAbgebrochen = -1;

// The rows of a month as the runs read them: from the first row under the month's key, as long
// as the rows carry the run's client code. `gelesen` sees every row read, `zeile` each row of the
// client code; a `zeile` that answers false ends the walk. ISAM_OK when the walk came to its
// end, kAbgebrochen after a `zeile` that answered false, else the status of a read that failed
// (neither "not found" nor the end of the table).
template <class Gelesen, class Zeile>
int Durchgehen(Record& satz, const Lauf& lauf, Gelesen gelesen, Zeile zeile) {
  satz.FillKey('\0');
  satz.SetKey(0, lauf.jahr + lauf.monat);
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK; status = satz.Read(ISAM_GET_NEXT)) {
    gelesen();
    if (satz.Bytes(f::kMandant, f::kMandantLaenge) != lauf.mandant) return ISAM_OK;
    if (!zeile()) return kAbgebrochen;
  }
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ? ISAM_OK : status;
}

// A table that can not be read or written as a whole: the status with what it means, and what
// became of the run; returns `result`.
int TabellenFehler(const std::string& tabelle, const char* was, int status, std::string_view folge,
                   int result) {
  const char* ursache = isam::StatusCause(status);
  return Meldung("Die Zeilen der Tabelle " + tabelle + " können nicht " + was +
                     " werden. Fehlerstatus: " + std::to_string(status) + "\r\n" +
                     (*ursache ? std::string(ursache) + "\r\n" : std::string()) +
                     std::string(folge),
                 result);
}

// True when the row read lies in the run's month by its key.
bool ImMonat(const Record& satz, const Lauf& lauf) {
  return std::string_view(satz.Key(), f::kMonatsSchluessel) == lauf.jahr + lauf.monat;
}

// The sums of one group key.
struct Gruppe {
  std::string schluessel;
  double summe[3] = {0, 0, 0};
};

// The export of one run: the posting records written as the rows are marked, the groups with
// their sums, the highest day and the account of the first row with a first amount above 0.
class Ausfuhr {
 public:
  Ausfuhr(Record& satz, const Lauf& lauf, PeerFile& datei)
      : satz_(satz), lauf_(lauf), datei_(datei) {}

  // Walks the month's rows and marks the exported ones. A failure has been reported; its result.
  std::optional<int> Zeilen();
  // Writes the sum records; a refused sum or a failed write has been reported: its result.
  std::optional<int> Summen(const std::string& konto1, const std::string& konto2);
  // Writes what is gathered; false when the file takes it not whole.
  bool Schreiben();
  int Saetze() const { return saetze_; }

 private:
  void ErstesKonto();
  std::optional<int> Exportieren();
  Gruppe& GruppeDerZeile();

  Record& satz_;
  const Lauf& lauf_;
  PeerFile& datei_;
  std::string puffer_;
  int saetze_ = 0;
  int abschlussTag_ = 0;
  std::optional<std::string> erstesKonto_;
  std::vector<Gruppe> gruppen_;  // in the order of their first row
  std::unordered_map<std::string, std::size_t> index_;
};

bool Ausfuhr::Schreiben() {
  const bool geschrieben = datei_.Write(puffer_);
  puffer_.clear();
  return geschrieben;
}

// The account of the sum records' field at 53: the first row read, exported or not, whose first
// amount is above 0.
void Ausfuhr::ErstesKonto() {
  if (erstesKonto_) return;
  // A damaged amount is no amount above 0; the run refuses its row when it exports it.
  const Geprueft<double> betrag = SatzZahl(satz_, f::kBetrag1, "Der erste Betrag");
  if (betrag && *betrag > 0) erstesKonto_ = std::string(satz_.Bytes(f::kKonto, f::kKontoLaenge));
}

Gruppe& Ausfuhr::GruppeDerZeile() {
  std::string schluessel(satz_.Bytes(f::kGruppe, f::kGruppeLaenge));
  auto [it, neu] = index_.try_emplace(schluessel, gruppen_.size());
  if (neu) gruppen_.push_back(Gruppe{std::move(schluessel)});
  return gruppen_[it->second];
}

std::optional<int> Ausfuhr::Zeilen() {
  std::optional<int> fehler;
  const int status = Durchgehen(
      satz_, lauf_, [&] { ErstesKonto(); },
      [&] {
        if (satz_.Bytes(f::kExport, 1)[0] != f::kNichtExportiert || !ImMonat(satz_, lauf_))
          return true;
        fehler = Exportieren();
        return !fehler;
      });
  if (status > 0)
    return TabellenFehler(satz_.Table(), "gelesen", status, kNichtsUebertragen, kFailed);
  return fehler;
}

// An exported row: its day closes the month, its amounts join its group, its posting record is
// written, and it is marked.
std::optional<int> Ausfuhr::Exportieren() {
  // The row's dates and amounts are checked before anything of it is taken: a row whose date,
  // amount text or amounts are none refuses the run, and the box names the table and the row.
  const std::string_view zeile(satz_.Data(), satz_.Length());
  const std::string welcher = "Zeile " +
                              std::string(TrimEnd(satz_.Bytes(f::kBeleg, f::kBelegLaenge), " ")) +
                              ", Konto " + std::string(satz_.Bytes(f::kKonto, f::kKontoLaenge));
  const std::string wo =
      " der Zeile " + std::string(TrimEnd(satz_.Bytes(f::kBeleg, f::kBelegLaenge), " ")) +
      " (Konto " + std::string(satz_.Bytes(f::kKonto, f::kKontoLaenge)) + ") in " + satz_.Table();
  // Both dates go into the posting record as they stand: each must be a date DDMMYY. The
  // document date may lie in another month than the run's; only its day closes the month.
  const Geprueft<int> tag =
      TagDesDatumsTTMMJJ(zeile, {f::kBelegDatum, f::kDatumLaenge}, "Das Belegdatum" + wo);
  if (!tag) return Abgelehnt(tag.Fehler());
  if (const Geprueft<int> datum =
          TagDesDatumsTTMMJJ(zeile, {f::kDatum, f::kDatumLaenge}, "Das Datum" + wo);
      !datum)
    return Abgelehnt(datum.Fehler());
  if (*tag > abschlussTag_) abschlussTag_ = *tag;
  const Geprueft<std::string> cent = ZeilenCent(zeile, "Der Betrag in Cent" + wo);
  if (!cent) return Abgelehnt(cent.Fehler());
  double betraege[3] = {};
  const int felder[3] = {f::kBetrag1, f::kBetrag2, f::kBetrag3};
  const char* namen[3] = {"Der erste Betrag", "Der zweite Betrag", "Der dritte Betrag"};
  for (int i = 0; i < 3; ++i) {
    const Geprueft<double> betrag = SatzZahl(satz_, felder[i], namen[i], kJederBetrag, welcher);
    if (!betrag) return Abgelehnt(betrag.Fehler());
    betraege[i] = *betrag;
  }
  Gruppe& gruppe = GruppeDerZeile();
  for (int i = 0; i < 3; ++i) gruppe.summe[i] += betraege[i];

  puffer_ += BuchungsSatz(lauf_, zeile, *cent);
  ++saetze_;
  if (puffer_.size() >= kSchreibPuffer && !Schreiben()) return NichtGeschrieben();

  satz_.SetBytes(f::kExport, std::string(1, f::kExportiert));
  if (satz_.Update() != ISAM_OK)
    return Report(satz_.Mask(), kMsgNotUpdated, satz_.Table().c_str(), kFailedNegative);
  return std::nullopt;
}

std::optional<int> Ausfuhr::Summen(const std::string& konto1, const std::string& konto2) {
  const std::string tag =
      std::string(abschlussTag_ < 10 ? "0" : "") + std::to_string(abschlussTag_);
  const std::string abschluss = tag + lauf_.monat + lauf_.jahr;
  const char* kNamen[] = {"erste", "zweite"};
  // Every sum is checked before a sum record is written: a sum that the file can not hold
  // refuses the whole run.
  std::vector<std::string> saetze;
  for (int art = 0; art < 2; ++art) {
    for (const Gruppe& gruppe : gruppen_) {
      const double summe = gruppe.summe[art];
      if (DezimalRunden(summe, 2) == 0) continue;
      const std::optional<std::string> cent = CentText(summe);
      if (!cent)
        return Meldung(std::string("Die ") + kNamen[art] + " Summe " + DoubleText(summe, 0, 2) +
                           " der Gruppe \"" + gruppe.schluessel +
                           "\" passt nicht in die FIBU Ascii-Datei (0,00 bis 99.999.999,99). " +
                           std::string(kNichtsUebertragen),
                       kFailed);
      saetze.push_back(SummenSatz(lauf_, Summe{*cent, art == 0 ? konto1 : konto2, abschluss,
                                               erstesKonto_, gruppe.schluessel}));
    }
  }
  for (const std::string& satz : saetze) puffer_ += satz;
  saetze_ += static_cast<int>(saetze.size());
  if (!Schreiben()) return NichtGeschrieben();
  return std::nullopt;
}

// An earlier file that still stood under the name, kept beside it: the bookkeeping may not have
// read it yet.
std::string FruehereBehalten(const std::string& datei, const std::string& behalten) {
  return "Die FIBU Ascii-Datei eines früheren Laufs stand noch unter " + datei +
         ". Sie wurde als " + OhneOrdner(behalten) +
         " aufbewahrt.\r\nBitte lesen Sie sie, falls noch nicht geschehen, in die "
         "Finanzbuchhaltung ein.";
}

// A run that found the hand-over of an earlier run pending, which was interrupted after it had
// marked its rows: that run's file has taken the target's place now, and this run stops, so that
// the bookkeeping reads it before a new run replaces it. The hand-over is made final; returns
// 1000.
int Nachgeholt(MaskenTransaktion& transaktion, const std::string& datei,
               const std::string& behalten) {
  transaktion.Abschliessen();
  return Meldung(
      "Die FIBU Ascii-Datei " + datei +
          " eines abgebrochenen Laufs wurde jetzt übertragen.\r\nBitte lesen Sie sie "
          "in die Finanzbuchhaltung ein, bevor Sie erneut exportieren." +
          (behalten.empty() ? std::string() : "\r\n" + FruehereBehalten(datei, behalten)),
      kFailed);
}

// The file's Windows path: the directory, "\", the file name.
std::string Zielpfad(const std::string& verzeichnis, const std::string& mandant) {
  std::string pfad = verzeichnis;
  if (pfad.empty() || (pfad.back() != '\\' && pfad.back() != '/')) pfad += '\\';
  return pfad + DateiName(mandant);
}

}  // namespace

// Mode 7: the export file of a client code and month. Items: 1 directory field (45 characters),
// 2 client-code field (4), 3 month field (2), 4 year field (2), 5 table, 6 record definition, 7
// key number (an index whose key begins with year and month), 8 and 9 the accounts of the first
// and second sum records (5 characters each), 10 a third account field that no record uses, 11
// record-count field (integer). The file FFI0<code>.DAT in the directory (made when missing, one
// level) is made anew from the rows of the month not yet exported, which are marked; the count
// field gets the number of records. 0, 1000 after a box, -1000 when a row can not be marked.
int ExportLauf(CKVI_Window* mask, const Args& args) {
  const std::string verzeichnis = ReadText(mask, 0, args.Field(1), kVerzeichnisFeld);
  const std::string code = ReadText(mask, 0, args.Field(2), kMandantFeld);
  const Lauf lauf = LaufDerMaske(mask, code, args, 3, 4);
  if (!MonatUndJahrGueltig(lauf, kNichtsUebertragen)) return kFailed;
  if (!MandantGueltig(code))
    return Meldung("Der Mandant \"" + code +
                       "\" der Finanzbuchhaltung darf nur Buchstaben, Ziffern und Leerzeichen "
                       "enthalten. " +
                       std::string(kNichtsUebertragen),
                   kFailed);
  const std::string ziel = Zielpfad(verzeichnis, lauf.mandant);
  if (MapBelowRoot(ziel).empty())
    return Meldung("Das Verzeichnis \"" + verzeichnis + "\" liegt außerhalb des Datenbereichs. " +
                       std::string(kNichtsUebertragen),
                   kFailed);

  const std::string tabelle = args.Text(5), satzart = args.Text(6);
  const int schluessel = static_cast<int>(args.Long(7));
  if (int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);

  if (!verzeichnis.empty()) CreateDirectoryA(verzeichnis.c_str(), nullptr);
  // The file goes after the transaction: a file that may have been handed over with the marks
  // stays for the next run. An earlier file that still stands under the name when this one takes
  // its place is kept beside it.
  PeerFile datei(ziel, mask, PeerFile::Art::Behalten);
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return TabellenFehler(tabelle, "geändert", transaktion.Fehler(), kNichtsUebertragen,
                          kFailedNegative);
  const std::string name = DateiName(lauf.mandant);
  if (!datei.Open())
    return datei.Hindernis().empty() ? NichtGeoeffnet() : Meldung(datei.Hindernis(), kFailed);
  // A file that an interrupted run had placed already (only its record was left) needs nothing
  // more: the run exports as usual.
  if (datei.Finished() == PeerFile::Earlier::MovedNow)
    return Nachgeholt(transaktion, name, datei.Behalten());

  Record satz(mask, tabelle, satzart, schluessel);
  Ausfuhr ausfuhr(satz, lauf, datei);
  if (std::optional<int> fehler = ausfuhr.Zeilen()) return *fehler;
  const std::string konto1 = MitNullen(ReadText(mask, 0, args.Field(8), kKontoFeld), kKontoLaenge);
  const std::string konto2 = MitNullen(ReadText(mask, 0, args.Field(9), kKontoFeld), kKontoLaenge);
  if (std::optional<int> fehler = ausfuhr.Summen(konto1, konto2)) return *fehler;
  if (!datei.Close()) return NichtGeschrieben();
  if (!datei.Install()) return NichtGeoeffnet();
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotUpdated, tabelle.c_str(), kFailedNegative);
  WriteLong(mask, 0, args.Field(11), ausfuhr.Saetze());
  const std::string leer =
      ausfuhr.Saetze() > 0
          ? std::string()
          : "\r\nEs lagen keine neuen Buchungen vor: die Datei " + name + " ist leer.";
  // The marks are set: the file takes its place as a change of the call, which commits with
  // them (the success is told at the end of the call, not before); one that can not take it
  // refuses the call with its marks. Inside the host's transaction the file takes its place when
  // the host commits: the box says so, and a later box only what the placing kept.
  const bool platziert = datei.Keep([name, leer](const Platz& platz) {
    if (!platz.gut) {
      Meldung("FIBU Ascii-Datei konnte nicht an ihren Platz gebracht werden.\r\n" +
                  (platz.hindernis.empty() ? std::string(kNichtsUebertragen) : platz.hindernis),
              kFailed);
      return;
    }
    if (platz.wartet) {
      Meldung(
          "FIBU Ascii-Datei wurde erfolgreich erstellt.\r\nSie wird übertragen, sobald die "
          "Arbeit gespeichert ist." +
              leer,
          kDone);
      return;
    }
    if (!platz.spaet) Meldung("FIBU Ascii-Datei wurde erfolgreich übertragen." + leer, kDone);
    if (!platz.behalten.empty()) Meldung(FruehereBehalten(name, platz.behalten), kDone);
  });
  return platziert ? kDone : kFailed;
}

// Mode 8: the export marks of a month taken back. Items: 1 client-code field (4), 2 month field
// (2), 3 year field (2), 4 table, 5 record definition, 6 key number, 7 count field (integer).
// Every exported row of the month and client code is marked '0' again, all or none; the count
// field gets their number. The file is not touched. 0, 1000 after a box, -1000 when a row can not
// be marked.
int ExportZuruecknehmen(CKVI_Window* mask, const Args& args) {
  const Lauf lauf = LaufDerMaske(mask, ReadText(mask, 0, args.Field(1), kMandantFeld), args, 2, 3);
  if (!MonatUndJahrGueltig(lauf, kNichtsZurueckgesetzt)) return kFailed;
  const std::string tabelle = args.Text(4), satzart = args.Text(5);
  const int schluessel = static_cast<int>(args.Long(6));
  if (int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return TabellenFehler(tabelle, "geändert", transaktion.Fehler(), kNichtsZurueckgesetzt,
                          kFailedNegative);
  Record satz(mask, tabelle, satzart, schluessel);
  int anzahl = 0;
  const int status = Durchgehen(
      satz, lauf, [] {},
      [&] {
        if (satz.Bytes(f::kExport, 1)[0] != f::kExportiert || !ImMonat(satz, lauf)) return true;
        satz.SetBytes(f::kExport, std::string(1, f::kNichtExportiert));
        ++anzahl;
        return satz.Update() == ISAM_OK;
      });
  if (status > 0) return TabellenFehler(tabelle, "gelesen", status, kNichtsZurueckgesetzt, kFailed);
  if (status != ISAM_OK || transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotUpdated, tabelle.c_str(), kFailedNegative);
  WriteLong(mask, 0, args.Field(7), anzahl);
  return Meldung("Die FIBU-Datei wurde erfolgreich zurückgesetzt.", kDone);
}

// Mode 17: the export directory of the office. Items: 1 target field. When the office value
// D_OF_EB_HEXPORT is "1", the field gets the office value D_OF_EB_HONPFAD.
int ExportVerzeichnis(CKVI_Window* mask, const Args& args) {
  auto wert = [&](const char* feld) {
    char* text = nullptr;
    const int status = KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), feld, &text, 0);
    std::unique_ptr<char, decltype(&std::free)> frei(text, &std::free);
    return status == ISAM_OK && text ? std::optional<std::string>(text) : std::nullopt;
  };
  if (wert("D_OF_EB_HEXPORT") != "1") return kDone;
  if (std::optional<std::string> pfad = wert("D_OF_EB_HONPFAD"))
    WriteText(mask, 0, args.Field(1), *pfad);
  return kDone;
}

}  // namespace kvi::fibu
