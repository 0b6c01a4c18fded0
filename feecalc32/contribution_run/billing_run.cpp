// KaViKorAbrech_Torbel: the yearly contribution run of the Torbel association. It goes through
// the member files of a range (or all of them), skips archived files, reads each member's
// client and the two items "Umsatz" and "Beschäftigte" of the file's additional data (template
// "WV"), writes a line for every member with a contribution into the serial-letter file and, in
// posting mode, adds the contribution to the file's receivable and the association's share and
// books it (TorbelBuchen). Everything the run writes to the database is one transaction, and the
// serial-letter file is handed over with it (common/peer_file.h): written beside its target and
// put in its place after the commit, an earlier file that still stands under the name kept as
// SERIEN.001 (the next free number) and named in the box. So a failure, a refusal or a kill at
// any moment leaves the earlier file and no postings, or the new file and all its postings; no
// lines of a run that was undone stay in the file, and the earlier run's letters that were not
// printed yet are never lost.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/peer_file.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/contribution_run/contribution_postings.h"
#include "feecalc32/contribution_run/serial_letter.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/journal.h"
#include "winapi/files.h"

namespace kvi::torbel {
namespace {

// Items of the argument string.
constexpr int kVon = 0;           // text field: running number (0-5) and two-digit year (6-7)
constexpr int kBis = 1;           // the same for the last file of the range
constexpr int kAkten = 2;         // member files: table, record definition, key number
constexpr int kVerknuepfung = 5;  // links of files and parties
constexpr int kMandanten = 8;     // clients
constexpr int kWerte = 11;        // values of the additional data
constexpr int kBereich = 14;      // text field: "1" all files, "0" the range
constexpr int kDatei = 15;        // text field: path of the serial-letter file
constexpr int kPauschale = 16;    // amount fields of the rates
constexpr int kBgaSockel = 17;
constexpr int kBgaJe = 18;
constexpr int kBgaHoechstens = 19;
constexpr int kFortschritt = 20;  // text field: the member at work
constexpr int kBuchungsart = 21;  // "SOLL": posting mode; the posting argument list from here
constexpr int kListeBis = 54;
// Items of the posting argument list that the run checks before it starts.
constexpr int kListePraefix = 2;
constexpr int kListeDatum = 30;

// Field sizes with the closing NUL.
constexpr int kAktenFeld = 13;
constexpr int kBereichFeld = 2;
constexpr int kPfadFeld = 100;

constexpr std::string_view kNichtArchiviert = "        ";
constexpr std::string_view kMandantenArt = "100000";  // the party types of a file's client
constexpr int kKurznameLaenge = 20;                   // in front of D_M2NAME

// The additional data of the contribution: template and items, names of 35 characters.
constexpr int kNamenLaenge = 35;
constexpr const char* kVorlagen = kvi::tabelle::kPCMADDIH;
constexpr const char* kVorlagenSatz = kvi::tabelle::kPCMADDIHSA;
constexpr int kVorlagenSchluessel = 2;
constexpr const char* kPosten = kvi::tabelle::kPCMADDII;
constexpr const char* kPostenSatz = kvi::tabelle::kPCMADDIISA;
constexpr int kPostenSchluessel = 3;
constexpr int kPostenVorlage = 4;  // the template number of an item
constexpr int kPostenNummer = 8;   // its item number

// A table of the argument string by its first item.
Record Tabelle(CKVI_Window* mask, const Args& args, int item) {
  return Record(mask, args.Text(item), args.Text(item + 1), static_cast<int>(args.Long(item + 2)));
}

std::string Bytes(int32_t zahl) {
  return std::string(reinterpret_cast<const char*>(&zahl), sizeof zahl);
}

// The item number of the data item `name` of the template `vorlage`: the first record of that
// name whose template it is; 0 when the name has none.
int32_t PostenNummer(CKVI_Window* mask, std::string_view name, int32_t vorlage) {
  Record posten(mask, kPosten, kPostenSatz, kPostenSchluessel);
  const std::string schluessel = BlankFilled(std::string(name), kNamenLaenge);
  posten.FillKey(' ');
  posten.SetKey(0, schluessel);
  for (int status = posten.Read(ISAM_GET_EQUAL); status == ISAM_OK;
       status = posten.Read(ISAM_GET_NEXT)) {
    if (std::string_view(posten.Key(), posten.KeyLength()) != schluessel) break;
    if (SatzKennzahl(posten, kPostenVorlage) == vorlage) return SatzKennzahl(posten, kPostenNummer);
  }
  return 0;
}

// The key of a file of the range: the century of its two-digit year, the year, its running
// number.
// A file number whose year is not two digits is refused.
Geprueft<std::string> AktenSchluessel(CKVI_Window* mask, const std::string& feld) {
  std::string text = BlankFilled(feld, 8);
  char jahr[5] = {' ', ' ', text[6], text[7], '\0'};
  if (Einwand e = JahrhundertBestimmen(jahr, mask->KVI_ReturnDatabasePointer())) return *e;
  return std::string(jahr, 4) + text.substr(0, 6);
}

// One member of the walk.
struct Mitglied {
  std::string aktenzeichen;
  int32_t akte = 0;
  std::string referat;
  std::string anwalt;
  bool mandantGefunden = false;
  std::string fehlendeTabelle;  // the link or client table that has no record for the file
  int32_t mandant = 0;
  std::string kurzname;
  std::string kennung;
  Anschrift anschrift;
  double umsatz = 0;
  long beschaeftigte = 0;
  Einwand abgelehnt;  // a value of the additional data that the gate refused
};

class Lauf {
 public:
  Lauf(CKVI_Window* mask, const Args& args)
      : mask_(mask),
        args_(args),
        akten_(Tabelle(mask, args, kAkten)),
        verknuepfung_(Tabelle(mask, args, kVerknuepfung)),
        mandanten_(Tabelle(mask, args, kMandanten)),
        werte_(Tabelle(mask, args, kWerte)) {}
  Lauf(const Lauf&) = delete;
  Lauf& operator=(const Lauf&) = delete;

  int Ausfuehren();

 private:
  bool Buchen() const { return args_.Text(kBuchungsart) == "SOLL"; }
  // Undoes the run's writes to the database (posting mode) and returns `result`.
  int Rueckgaengig(int result);
  bool Schreiben(std::string_view text);
  int NichtGeschrieben();
  int Vorlage();
  Mitglied MitgliedLesen();
  // Books a billed member; a failure has been reported and the run undone: its result.
  std::optional<int> MitgliedBuchen(const Mitglied& m, const Beitrag& beitrag);
  // A member whose values the gate refused: reported with its file reference, the run undone
  // and stopped before anything is written for the member (as every other error stops it).
  int MitgliedAbgelehnt(const Mitglied& m, const Ablehnung& a);

  CKVI_Window* mask_;
  Args args_;
  std::string liste_;  // the posting argument list
  std::string pfad_;
  std::optional<MaskenTransaktion> transaktion_;
  Record akten_;
  Record verknuepfung_;
  Record mandanten_;
  Record werte_;
  int32_t umsatz_ = 0;  // item numbers of "Umsatz" and "Beschäftigte"
  int32_t beschaeftigte_ = 0;
  std::optional<PeerFile> datei_;  // the serial-letter file, written beside its target
};

int Lauf::Rueckgaengig(int result) {
  if (transaktion_)
    if (int status = transaktion_->Verwerfen(); status != ISAM_OK && Buchen())
      mask_->KVI_IsamError(Owner(mask_), status,
                           "Die Buchungen der Beitragsabrechnung können nicht zurückgenommen "
                           "werden.");
  return result;
}

bool Lauf::Schreiben(std::string_view text) {
  return datei_->Write(text);
}

int Lauf::NichtGeschrieben() {
  Rueckgaengig(kFailed);
  const std::string text = "Die Serienbriefdruckdatei " + pfad_ +
                           " kann nicht geschrieben werden." +
                           (Buchen() ? " Es wurde nichts gebucht." : "");
  return Verweigern(mask_, text);
}

// The number of the template "WV" of the additional data, and the item numbers of its two
// items; 0 after a failure that has been reported (the run undone).
int Lauf::Vorlage() {
  Record vorlage(mask_, kVorlagen, kVorlagenSatz, kVorlagenSchluessel);
  const int32_t nummer =
      vorlage.Find(BlankFilled("WV", kNamenLaenge)) == ISAM_OK ? SatzKennzahl(vorlage, 0) : 0;
  if (nummer == 0) {
    Rueckgaengig(kFailed);
    Verweigern(mask_, "Schablone für Zusatzangaben nicht vorhanden");
    return 0;
  }
  umsatz_ = PostenNummer(mask_, "Umsatz", nummer);
  beschaeftigte_ = PostenNummer(mask_, "Beschäftigte", nummer);
  return nummer;
}

Mitglied Lauf::MitgliedLesen() {
  Mitglied m;
  m.aktenzeichen = SpaltenText(akten_.Text("D_AZ"));
  m.akte = SatzKennzahl(akten_, 0);
  if (Buchen()) {
    m.referat = akten_.Text("D_REFERAT");
    m.anwalt = akten_.Text("D_RKVI1");
  }

  verknuepfung_.FillKey('\0');
  verknuepfung_.SetKey(0, Bytes(m.akte));
  verknuepfung_.SetKey(4, kMandantenArt);
  if (verknuepfung_.Read(ISAM_GET_EQUAL) != ISAM_OK) {
    m.fehlendeTabelle = verknuepfung_.Table();
  } else {
    mandanten_.FillKey('\0');
    mandanten_.SetKey(0, Bytes(SatzKennzahl(verknuepfung_, "D_CMCTA_M2_AUTO")));
    if (mandanten_.Read(ISAM_GET_EQUAL) != ISAM_OK) {
      m.fehlendeTabelle = mandanten_.Table();
    } else {
      m.mandantGefunden = true;
      m.mandant = SatzKennzahl(mandanten_, 0);
      TRECORDFIELD name{};
      if (mandanten_.FieldByName("D_M2NAME", name))
        m.kurzname = mandanten_.Text(name.offset - kKurznameLaenge, kKurznameLaenge, true);
      m.anschrift.vorname = SpaltenText(mandanten_.Text("D_M2RUNAM"));
      m.anschrift.nachname = SpaltenText(mandanten_.Text("D_M2NAME"));
      m.anschrift.strasse = SpaltenText(mandanten_.Text("D_M2STRA"));
      m.anschrift.plz = SpaltenText(mandanten_.Text("D_M2PLZN"));
      m.anschrift.ort = SpaltenText(mandanten_.Text("D_M2ORT"));
      m.kennung = mandanten_.Text("D_M2GKENN");
    }
  }
  m.anschrift.aktenzeichen = m.aktenzeichen;

  auto wert = [&](int32_t posten) -> std::optional<std::string> {
    werte_.FillKey('\0');
    werte_.SetKey(0, Bytes(m.akte) + Bytes(posten));
    if (werte_.Read(ISAM_GET_EQUAL) != ISAM_OK) return std::nullopt;
    return std::string(UpToNul(werte_.Text("D_CMDS_NAME")));
  };
  // A turnover or a number of employees that is no number, negative or beyond the largest
  // amount refuses the member; a missing value record is 0.
  if (std::optional<std::string> text = wert(umsatz_)) {
    if (Geprueft<double> umsatz = ZahlLesen(*text, "Der Umsatz", kBetragAbNull))
      m.umsatz = *umsatz;
    else
      m.abgelehnt = umsatz.Fehler();
  }
  if (std::optional<std::string> text = wert(beschaeftigte_); text && !m.abgelehnt) {
    if (Geprueft<long> anzahl = AnzahlLesen(*text, "Die Zahl der Beschäftigten"))
      m.beschaeftigte = *anzahl;
    else
      m.abgelehnt = anzahl.Fehler();
  }
  return m;
}

std::optional<int> Lauf::MitgliedBuchen(const Mitglied& m, const Beitrag& beitrag) {
  // Without its client a member can not be booked: the run stops and books nobody.
  if (!m.mandantGefunden) {
    Rueckgaengig(kFailed);
    const std::string detail = m.fehlendeTabelle + " (Akte " + m.aktenzeichen + ")";
    return Report(mask_, kMsgNotFound, detail.c_str(), kFailed);
  }
  // A file whose totals are no amounts stops the run, and it books nobody.
  const std::string welcher = "Akte " + m.aktenzeichen;
  const Geprueft<double> soll =
      SatzZahl(akten_, "D_HONSOLL", "Die Summe der Rechnungen", kJederBetrag, welcher);
  const Geprueft<double> fremd = SatzZahl(akten_, "D_STFRA", "Der Betrag", kJederBetrag, welcher);
  for (const Geprueft<double>* g : {&soll, &fremd})
    if (!*g) {
      Rueckgaengig(kFailed);
      return AblehnungMelden(mask_, g->Fehler());
    }
  akten_.SetDouble("D_HONSOLL", CentRunden(*soll + beitrag.endsummeWert - beitrag.bgaWert));
  akten_.SetDouble("D_STFRA", CentRunden(*fremd + beitrag.bgaWert));
  if (akten_.Update() != ISAM_OK) {
    Rueckgaengig(kFailed);
    return Report(mask_, kMsgNotUpdated, akten_.Table().c_str(), kFailed);
  }
  if (TorbelBuchen(mask_, liste_.c_str(), m.aktenzeichen.c_str(), beitrag.endsummeWert,
                   beitrag.bgaWert, m.mandant, m.akte, m.kennung.c_str(), m.kurzname.c_str(),
                   m.referat.c_str(), m.anwalt.c_str()) == -1)
    return Rueckgaengig(kFailed);
  WriteText(mask_, 0, args_.Field(kFortschritt), m.aktenzeichen + " gebucht");
  return std::nullopt;
}

int Lauf::MitgliedAbgelehnt(const Mitglied& m, const Ablehnung& a) {
  Rueckgaengig(kFailed);
  const std::string text = "Akte " + m.aktenzeichen + ": " + a.Grund() +
                           " Die Beitragsabrechnung wurde abgebrochen" +
                           (Buchen() ? ", es wurde nichts gebucht." : ".");
  Verweigern(mask_, text, kFailed, "Fehler");
  return kFailed;
}

int Lauf::Ausfuehren() {
  const std::string von = ReadText(mask_, 0, args_.Field(kVon), kAktenFeld);
  const std::string bis = ReadText(mask_, 0, args_.Field(kBis), kAktenFeld);
  const std::string bereich = ReadText(mask_, 0, args_.Field(kBereich), kBereichFeld);
  pfad_ = ReadText(mask_, 0, args_.Field(kDatei), kPfadFeld);
  // The keys of the range's first and last file, refused before anything is written.
  const bool alle = bereich == "1";
  std::string vonSchluessel, bisSchluessel;
  if (!alle) {
    const Geprueft<std::string> vonKey = AktenSchluessel(mask_, von);
    if (!vonKey) return AblehnungMelden(mask_, vonKey.Fehler());
    const Geprueft<std::string> bisKey = AktenSchluessel(mask_, bis);
    if (!bisKey) return AblehnungMelden(mask_, bisKey.Fehler());
    vonSchluessel = *vonKey;
    bisSchluessel = *bisKey;
  }
  // The rates of the run are amounts the association can not owe a member: none is negative.
  double satz[4] = {};
  for (int item : {kPauschale, kBgaSockel, kBgaJe, kBgaHoechstens}) {
    const Geprueft<double> wert =
        MaskenZahl(mask_, 0, args_.Field(item), "Der Beitragssatz", kBetragAbNull);
    if (!wert) return AblehnungMelden(mask_, wert.Fehler());
    satz[item - kPauschale] = *wert;
  }
  const Beitragssaetze saetze{satz[0], satz[1], satz[2], satz[3]};

  if (Buchen()) {
    for (int item = kBuchungsart; item <= kListeBis; ++item) {
      if (item > kBuchungsart) liste_ += ',';
      liste_ += args_.Text(item);
    }
    // What goes into a folder name or dates every posting is checked before anything is written.
    const Args liste(liste_.c_str());
    buchhaltung::Grundbuch grundbuch(mask_, kvi::tabelle::kGRUNDB, "", 0, "",
                                     liste.Text(kListePraefix));
    if (!grundbuch.PraefixGueltig())
      return buchhaltung::Melden(mask_, grundbuch.PraefixAbgelehnt(), kFailed);
    if (ReadDate(mask_, 0, liste.Field(kListeDatum)) == KVI_NO_DATE) {
      return Verweigern(mask_, "Das Buchungsdatum fehlt. Es wurde nichts gebucht.");
    }
  }
  // The postings and the hand-over of the serial-letter file are one transaction; a print-only
  // run's transaction holds the hand-over alone.
  transaktion_.emplace(mask_);
  if (int status = transaktion_->Fehler()) {
    transaktion_.reset();
    mask_->KVI_IsamError(Owner(mask_), status,
                         Buchen() ? "Die Buchungen der Beitragsabrechnung können nicht beginnen."
                                  : "Die Serienbriefdruckdatei kann nicht übergeben werden.");
    return kFailed;
  }

  if (Vorlage() == 0) return kFailed;
  for (int item : {kAkten, kVerknuepfung, kMandanten, kWerte}) {
    const std::string tabelle = args_.Text(item), satzart = args_.Text(item + 1);
    const int schluessel = static_cast<int>(args_.Long(item + 2));
    if (int status = TabellenStatus(mask_, tabelle.c_str(), satzart.c_str(), schluessel))
      return TabelleUnbekannt(mask_, tabelle.c_str(), satzart.c_str(), schluessel, status,
                              Rueckgaengig(kFailed));
  }

  // A file made anew by each run and read by the word processor: written beside its target and
  // put in its place after the commit; an earlier file that still stands there is kept.
  datei_.emplace(pfad_, mask_, PeerFile::Art::Behalten);
  if (!datei_->Open()) {
    if (!datei_->Hindernis().empty())
      return Verweigern(mask_, datei_->Hindernis(), Rueckgaengig(kFailed));
    return Report(mask_, kMsgFileNotCreated, pfad_.c_str(), Rueckgaengig(kFailed));
  }
  if (!Schreiben(kSerienbriefKopf)) return NichtGeschrieben();

  std::string ende;
  int status;
  if (alle) {
    akten_.FillKey('\0');
    status = akten_.Read(ISAM_GET_FIRST);
  } else {
    akten_.FillKey(' ');
    akten_.SetKey(0, bisSchluessel);
    ende.assign(akten_.Key(), akten_.KeyLength());
    akten_.FillKey(' ');
    akten_.SetKey(0, vonSchluessel);
    status = akten_.Read(ISAM_GET_GREATER_OR_EQUAL);
  }
  for (; status == ISAM_OK &&
         (alle || (bereich == "0" && std::string_view(akten_.Key(), akten_.KeyLength()) <= ende));
       status = akten_.Read(ISAM_GET_NEXT)) {
    if (akten_.Text("D_ABLNR") != kNichtArchiviert) continue;
    const Mitglied m = MitgliedLesen();
    if (m.abgelehnt) return MitgliedAbgelehnt(m, *m.abgelehnt);
    if (!(m.umsatz > 0 || m.beschaeftigte > 0)) continue;
    const Beitrag beitrag = BeitragBerechnen(m.umsatz, m.beschaeftigte, saetze);
    // A contribution beyond the largest amount is refused like a turnover beyond it.
    for (double betrag : {beitrag.endsummeWert, beitrag.bgaWert})
      if (Geprueft<double> g = ZahlPruefen(betrag, "Der Beitrag", kBetragAbNull); !g)
        return MitgliedAbgelehnt(m, g.Fehler());
    if (!Schreiben(SerienbriefZeile(m.anschrift, beitrag))) return NichtGeschrieben();
    WriteText(mask_, 0, args_.Field(kFortschritt), m.aktenzeichen);
    if (Buchen())
      if (std::optional<int> fehler = MitgliedBuchen(m, beitrag)) return *fehler;
  }

  if (!datei_->Close() || !datei_->Install()) return NichtGeschrieben();
  if (int abschluss = transaktion_->Abschliessen(); abschluss != ISAM_OK) {
    mask_->KVI_IsamError(Owner(mask_), abschluss,
                         Buchen() ? "Die Buchungen der Beitragsabrechnung können nicht "
                                    "abgeschlossen werden."
                                  : "Die Serienbriefdruckdatei kann nicht übergeben werden.");
    return kFailed;
  }
  // The file takes its place as a change of the call, which commits with the postings; the user
  // hears of the run's success at the end of the call, after the commit.
  const bool platziert =
      datei_->Keep([maske = mask_, name = pfad_, frueher = datei_->Behalten()](const Platz& platz) {
        // Told at the end of the call over its mask; after the host's commit without it.
        CKVI_Window* mask = platz.spaet ? nullptr : maske;
        if (platz.wartet) {
          HinweisMelden(mask,
                        "Die Serienbriefdruckdatei wurde erzeugt. Sie wird übergeben, sobald die "
                        "Arbeit gespeichert ist.",
                        "Systemmeldung", MB_OK | MB_ICONWARNING);
          return;
        }
        // The call is refused then: its box is shown after the rollback too.
        if (!platz.gut) {
          Verweigern(mask,
                     "Die Serienbriefdruckdatei " + name +
                         " konnte nicht an ihren Platz gebracht werden. " +
                         (platz.hindernis.empty() ? "Es wurde nichts geändert." : platz.hindernis),
                     kFailed, "Fehler", MB_OK | MB_ICONWARNING);
          return;
        }
        std::string text =
            platz.spaet ? std::string() : "Die Serienbriefdruckdatei wurde erfolgreich erzeugt.";
        std::string behalten = frueher;
        if (!platz.behalten.empty()) behalten += (behalten.empty() ? "" : ", ") + platz.behalten;
        if (!behalten.empty())
          text += std::string(text.empty() ? "" : "\r\n") +
                  "Eine frühere Serienbriefdruckdatei stand noch unter " + name +
                  ". Sie wurde als " + OhneOrdner(behalten) + " aufbewahrt.";
        if (!text.empty()) HinweisMelden(mask, text, "Systemmeldung", MB_OK | MB_ICONWARNING);
      });
  return platziert ? kDone : kFailed;
}

}  // namespace
}  // namespace kvi::torbel

// Items: 0, 1 text fields of the first and last file of the range; 2-13 the member files, the
// links of files and parties, the clients and the values of the additional data (table, record
// definition, key number each); 14 range field ("1" all, "0" the range, else no member); 15
// field of the path of the serial-letter file; 16 to 19 amount fields: flat contribution per
// employee, BGA base amount, BGA amount per employee, BGA maximum; 20 text field of the progress;
// 21 "SOLL" for posting mode, and in posting mode 21 to 54 the posting argument list
// (contribution_postings.h). 0, or 1000 after a reported failure.
KVI_EXPORT int KaViKorAbrech_Torbel(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe, "F20"};
  return kvi::Guarded(
      mask, args, kErklaerung, kvi::kFailed,
      [&] {
        kvi::torbel::Lauf lauf(mask, kvi::Args(args));
        return lauf.Ausfuehren();
      },
      kvi::kMsgNoLineBuffer);
}
