// The mail to the insurer.
#include "feecalc32/insurer_billing/insurer_mail.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "feecalc32/insurer_billing/history_document.h"
#include "feecalc32/insurer_billing/insurer_step.h"
#include "feecalc32/insurer_billing/outbox.h"
#include "feecalc32/records/record_lookups.h"
#include "pdfprint3/pdfprint3.h"
#include "winapi/library.h"
#include "winapi/paths.h"

namespace kvi {
namespace {

// The outgoing mail record, as the mail library reads it.
constexpr std::size_t kMailBetreff = 4;
constexpr std::size_t kMailZustand = 55;  // ' ' until the attachments are written, then '7'
constexpr std::size_t kMailVersand = 57;  // '1' once the attachments are written
constexpr std::size_t kMailJournal = 59;  // 32-bit journal number
constexpr std::size_t kMailInhalt = 432;  // content type of the text
constexpr std::size_t kMailText = 483;
constexpr std::size_t kMailBuero = 3769;  // the office's code
constexpr std::size_t kMailBenutzer = 3782;
constexpr std::size_t kMailRechnung = 3791;  // 32-bit invoice header number
constexpr std::size_t kMailAnbieter = 3795;  // "1": the eConsult service
constexpr std::size_t kMailAdresse = 4143;   // 32-bit address number of the insurer
constexpr std::size_t kMailTextLaenge = kMailBuero - kMailText;

// An attachment record.
constexpr std::size_t kAnhangPfad = 8;
constexpr std::size_t kAnhangInhalt = 265;
constexpr std::size_t kAnhangMarke = 522;
constexpr std::size_t kAnhangPfadLaenge = kAnhangInhalt - kAnhangPfad;  // with its NUL

// The values of the journal block besides those named in the mail library's header.
constexpr std::size_t kJournalBetreffLaenge = 60;
constexpr int32_t kJournalArt = 15;
constexpr int32_t kJournalZustand = 1;

constexpr const char* kBetreff = "Elektronische Ruzodiridozidoroz";
constexpr const char* kKoerperMarke = "9";  // attachment and relation of the mail body
constexpr const char* kPdfMarke = "1";
constexpr const char* kKoerperArt = "70";  // the body in the mail-body store

// A zeroed block of bytes whose values stand at fixed offsets.
class Block {
 public:
  explicit Block(std::size_t groesse) : bytes_(groesse, '\0') {}
  char* data() { return bytes_.data(); }
  const std::vector<char>& Bytes() const { return bytes_; }
  void Zahl(std::size_t at, int32_t zahl) { std::memcpy(bytes_.data() + at, &zahl, sizeof zahl); }
  int32_t Zahl(std::size_t at) const {
    int32_t zahl = 0;
    std::memcpy(&zahl, bytes_.data() + at, sizeof zahl);
    return zahl;
  }
  // The text at `at`, at most `platz` - 1 characters, so that a NUL follows it.
  void Text(std::size_t at, std::string_view text, std::size_t platz) {
    std::memcpy(bytes_.data() + at, text.data(), std::min(text.size(), platz - 1));
  }
  void Zeichen(std::size_t at, char c) { bytes_[at] = c; }

 private:
  std::vector<char> bytes_;
};

// The last part of a path.
std::string DateiName(const std::string& pfad) {
  const std::size_t strich = pfad.find_last_of('\\');
  return strich == std::string::npos ? pfad : pfad.substr(strich + 1);
}

// The attachment at `at` of the attachment block.
void AnhangSetzen(Block& anhaenge, std::size_t at, const std::string& pfad, const std::string& art,
                  const char* marke) {
  anhaenge.Text(at + kAnhangPfad, pfad, kAnhangPfadLaenge);
  anhaenge.Text(at + kAnhangInhalt, art, kAnhangMarke - kAnhangInhalt);
  anhaenge.Zeichen(at + kAnhangMarke, marke[0]);
}

// What a mailing does with a failure: the files it put into the outgoing folder go again when
// its result is not kDone.
struct Versand {
  CKVI_Window* mask;
  CKVI_IsamKavi* db;
  AusgangsDateien dateien;

  int Fehler(const std::string& text) { return versicherer::SchrittAbbrechen(mask, nullptr, text); }
  int DateiFehler(const std::string& pfad) {
    return Fehler("Die Datei " + pfad + " konnte nicht geschrieben werden.");
  }
};

enum class PdfErgebnis { Gemacht, Ohne, Abgelehnt };

// The stored document of head `dokumentKopf` copied into the outgoing folder as
// "<name>(0-1).doc" and converted there to "<name>(0-1).pdf" by the PDF converter (the counter
// behind "0-" the first one whose two names are free). `pdf` names
// the PDF when the converter made one that is not empty; otherwise the mail goes without it.
// Refused when the stored name is no plain file name or its copy's path does not fit an
// attachment record.
PdfErgebnis PdfMachen(Versand& v, HMODULE bibliothek, const std::string& ordner,
                      int32_t dokumentKopf, std::string& pdf, std::string& abgelehnt) {
  auto laden = reinterpret_cast<KVI_LoadKviBlackIceFunction>(
      GetProcAddress(bibliothek, "KVI_LoadKviBlackIce"));
  auto wandeln = reinterpret_cast<KVI_FileToFORMATExFunction>(
      GetProcAddress(bibliothek, "KVI_FileToFORMATEx"));
  auto freigeben = reinterpret_cast<KVI_FreeKviBlackIceFunction>(
      GetProcAddress(bibliothek, "KVI_FreeKviBlackIce"));
  const int handle = laden ? laden(1) : 0;
  PdfErgebnis ergebnis = PdfErgebnis::Ohne;
  CKVI_Doc dokument(v.db, kvi::tabelle::kDOCDB, kvi::tabelle::kDOCDBSA);
  if (handle != 0 && wandeln && dokument.ReadDocHeader(dokumentKopf, "I_DH_AUTO") == ISAM_OK) {
    char name[MAX_PATH] = "";
    dokument.GetFilename(name, sizeof name);
    std::string stamm = name;
    if (const std::size_t punkt = stamm.find_last_of('.'); punkt != std::string::npos)
      stamm.resize(punkt);
    // The copy and its PDF take the first counter whose two names are free, so that an earlier
    // mail's attachment is neither written over nor, when this mailing fails, removed.
    auto basis = [&](uint32_t n) {
      return ordner + stamm + "(" + HexKennungBilden(0, n, "-") + ")";
    };
    const uint32_t zaehler = IsPlainFileName(name) ? FreierZaehler([&](uint32_t n) {
      return std::vector<std::string>{basis(n) + ".doc", basis(n) + ".pdf"};
    })
                                                   : 0;
    const std::string kopie = basis(zaehler) + ".doc";
    if (zaehler == 0 || kopie.size() >= kAnhangPfadLaenge) {
      abgelehnt = name;
      ergebnis = PdfErgebnis::Abgelehnt;
    } else {
      // Both names were free: what stands there now is this mailing's own.
      v.dateien.Merken(kopie);
      if (dokument.ReadDoc(dokumentKopf, kopie.c_str(), true) == ISAM_OK) {
        const std::string ziel = basis(zaehler) + ".pdf";
        v.dateien.Merken(ziel);
        wandeln(handle, 0, v.db, 1, 1, kopie.c_str(), ziel.c_str(), 1);
        if (DateiMitInhalt(ziel)) {
          pdf = ziel;
          ergebnis = PdfErgebnis::Gemacht;
        }
      }
    }
  }
  if (handle != 0 && freigeben) freigeben(handle);
  return ergebnis;
}

int Senden(CKVI_Window* mask, int32_t historie, int32_t dokumentKopf, int32_t rechnung,
           int32_t akte) {
  Versand v{mask, mask->KVI_ReturnDatabasePointer(), {}};
  tMTJRel relationen;
  Block mail(kMailRecordSize);
  Block anhaenge(2 * kMailAttachmentSize);
  Block journal(kMailJournalBlockSize);
  journal.Zahl(kJournalFileAt, akte);
  CKVI_AmailOUT ausgang(v.db);

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return versicherer::SchrittMeldung(
        nullptr,
        versicherer::MitFehlercode("TAMAILOUT konnte nicht geschrieben werden.\r\nErrorcode: ",
                                   transaktion.Fehler()));
  std::string ordner;
  if (!PostausgangPfadBestimmen(ordner))
    return v.Fehler("Der Postausgang " + ordner + " konnte nicht angelegt werden.");

  // The PDF of the invoice document, made by the converter library of the system's folder.
  HMODULE bibliothek = LoadLibraryA("pdfprint3.dll");
  if (!bibliothek) return v.Fehler("Die PDF-Komponente konnte nicht geladen werden.");
  std::string pdf, abgelehnt;
  const PdfErgebnis ergebnis = PdfMachen(v, bibliothek, ordner, dokumentKopf, pdf, abgelehnt);
  FreeLibrary(bibliothek);
  if (ergebnis == PdfErgebnis::Abgelehnt)
    return v.Fehler("Das gespeicherte Dokument \"" + abgelehnt +
                    "\" kann nicht in den Postausgang kopiert werden.");

  // The invoice header and the insurer link.
  CKVI_ClassBase kopf(v.db, kvi::tabelle::kRVGTOGDV, kvi::tabelle::kRVGTOGDVSA);
  std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(rechnung)});
  if (int status = kopf.DoRecord(schluessel.data(), "I_RVGGDV_AUTO", ISAM_GET_EQUAL); status != 0)
    return v.Fehler(versicherer::MitFehlercode(
        "RVGTOGDV konnte nicht gefunden werden.\r\nErrorcode: ", status));
  long verknuepfungsNummer = 0;
  kopf.GetLongField(&verknuepfungsNummer, "D_RVGGDV_CMGDV_AUTO");
  CKVI_ClassBase verknuepfung(v.db, kvi::tabelle::kCMTOGDV, kvi::tabelle::kCMTOGDVSA);
  schluessel = NummernSchluessel({static_cast<uint32_t>(verknuepfungsNummer)});
  if (int status = verknuepfung.DoRecord(schluessel.data(), "I_CMGDV_AUTO", ISAM_GET_EQUAL);
      status != 0)
    return v.Fehler(
        versicherer::MitFehlercode("CMTOGDV konnte nicht gefunden werden.\r\nErrorcode: ", status));
  const std::string text = TextFeld(kopf, "D_RVGGDV_BODY");
  long versicherer = 0;
  verknuepfung.GetLongField(&versicherer, "D_CMGDV_M2_AUTO");

  const TUSEROFFICE* benutzer = KVI_GetUserOffice();
  mail.Text(kMailBetreff, kBetreff, kMailZustand - kMailBetreff);
  mail.Zeichen(kMailZustand, ' ');
  mail.Text(kMailInhalt, "text/html", kMailText - kMailInhalt);
  mail.Text(kMailText, text, kMailTextLaenge);
  mail.Text(kMailBuero, benutzer->officeCode, kMailBenutzer - kMailBuero);
  mail.Text(kMailBenutzer, benutzer->user, kMailRechnung - kMailBenutzer);
  mail.Zahl(kMailRechnung, rechnung);
  mail.Zeichen(kMailAnbieter, '1');
  mail.Zahl(kMailAdresse, static_cast<int32_t>(versicherer));
  journal.Text(kJournalSubjectAt, text.substr(0, kJournalBetreffLaenge), kJournalBetreffLaenge + 1);
  journal.Zahl(kJournalAddressAt, static_cast<int32_t>(versicherer));
  journal.Zahl(kJournalArtAt, kJournalArt);
  journal.Text(kJournalTextAt, text, kJournalStateAt - kJournalTextAt);
  journal.Zahl(kJournalStateAt, kJournalZustand);
  journal.Zeichen(kJournalFlagAt, '2');
  journal.Zahl(kJournalDayAt, KVI_Datum{}.KVI_GetCurrentDateAsJulian());
  journal.Zahl(kJournalTimeAt, static_cast<int32_t>(KVI_Zeit{}.KVI_GetCurrentTimeAsJulian()));

  const std::string mailFehler = "TAMAILOUT konnte nicht geschrieben werden.\r\nErrorcode: ";
  int status = ausgang.Write(mail.data(), 0, nullptr);
  const int32_t mailNummer = mail.Zahl(kMailNumberAt);
  if (mailNummer == 0) return v.Fehler(versicherer::MitFehlercode(mailFehler, status));

  // The mail body as a file of the outgoing folder and as the history copy.
  auto koerperName = [&](uint32_t n) {
    return ordner + "B" + HexKennungBilden(static_cast<uint32_t>(mailNummer), n, "-") + ".txt";
  };
  const uint32_t koerperZaehler =
      FreierZaehler([&](uint32_t n) { return std::vector<std::string>{koerperName(n)}; });
  const std::string koerper = koerperName(koerperZaehler == 0 ? 1 : koerperZaehler);
  if (koerperZaehler == 0 || koerper.size() >= kAnhangPfadLaenge) return v.DateiFehler(koerper);
  // The name was free: a new file only, never one written over.
  v.dateien.Merken(koerper);
  if (!TextDateiSchreiben(text, koerper, CREATE_NEW)) return v.DateiFehler(koerper);
  VerlaufsKopie kopie;
  if (!kopie.Anlegen(text)) return v.DateiFehler(kopie.Pfad().empty() ? "body.txt" : kopie.Pfad());
  AnhangSetzen(anhaenge, 0, koerper, "text/plain;\n\tname=body.txt", kKoerperMarke);
  if (!pdf.empty())
    AnhangSetzen(anhaenge, kMailAttachmentSize, pdf, "application/pdf;\n\tname=" + DateiName(pdf),
                 kPdfMarke);

  // The mail with its attachments, its journal entry and job relation, and the stored body.
  if (status = ausgang.Write(mail.data(), 2, anhaenge.data()); status != 0)
    return v.Fehler(versicherer::MitFehlercode(mailFehler, status));
  mail.Zeichen(kMailZustand, '7');
  mail.Zeichen(kMailVersand, '1');
  const int32_t journalNummer = PutMailToJournal(v.db, 2, mail.data(), journal.data(), 0);
  if (journalNummer == 0) return v.Fehler("JOURNAL konnte nicht geschrieben werden.");
  mail.Zahl(kMailJournal, journalNummer);
  relationen.Add(0, 0, journalNummer, 0, kKoerperMarke, nullptr);
  const int32_t auftrag = InsertOnlyOneJobRel(v.db, journalNummer, &relationen, 0);
  if (auftrag == 0) return v.Fehler("JOURREL konnte nicht geschrieben werden.");
  CKVI_DocDB koerperAblage(v.db, kvi::tabelle::kEMBODY, GetOfficeParameter("KVI")->documentPath);
  if (status = koerperAblage.WriteDoc(koerper.c_str(), auftrag, kKoerperArt, nullptr, true);
      status != 0)
    return v.Fehler(versicherer::MitFehlercode(
        "EMBODY konnte nicht geschrieben werden.\r\nErrorcode: ", status));
  if (status = ausgang.Write(mail.data(), 0, nullptr); status != 0)
    return v.Fehler(versicherer::MitFehlercode(mailFehler, status));

  // The history document of the mail, and the job relation linked to it.
  int32_t dokumentErgebnis = 0;
  historie =
      DokumentListeAnhaengen(mask, journal.Bytes(), kopie.Pfad(), dokumentErgebnis, historie, text);
  if (historie != 0) {
    CKVI_ToDoJournalRel relation(v.db);
    status = relation.ReadRecord(auftrag, 10000);
    if (status == ISAM_OK) {
      const int32_t journalHistorie = journal.Zahl(kJournalHistoryAt);
      relation.SetLongField(journalHistorie != 0 ? journalHistorie : historie, "D_JOREL_HI_AUTO");
      relation.SetLongField(dokumentErgebnis, "D_JOREL_DH_AUTO");
      status = relation.WriteRecord(10001);
    }
    if (status != ISAM_OK)
      return v.Fehler(versicherer::MitFehlercode(
          "JOURREL konnte nicht upgedatet werden.\r\nErrorcode: ", status));
  }

  if (status = transaktion.Abschliessen(); status != ISAM_OK)
    return versicherer::SchrittMeldung(nullptr, versicherer::MitFehlercode(mailFehler, status));
  v.dateien.Behalten();
  return kDone;
}

}  // namespace

namespace versicherer {

// Mode 0: the invoice document's history entry and document head found, then the insurer
// invoice mailed (eConsultSend), whose result is the call's.
// Items: 1 text field of the account of the history entry (10 characters), 2 and 3 not used,
// integer fields: 4 invoice header number, 5 file number.
int VersandAnstossen(CKVI_Window* mask, const Args& a) {
  const std::string konto = ReadText(mask, 0, a.Field(1), 11);
  const int32_t rechnung = MaskenKennzahl(mask, 0, a.Field(4));
  const int32_t akte = MaskenKennzahl(mask, 0, a.Field(5));
  const int32_t historie = HistorieSuchen(mask, konto, akte);
  if (historie == 0)
    return SchrittAbbrechen(mask, nullptr, "HISTORY konnte nicht gefunden werden.");
  const int32_t dokument = DokumentKopfSuchen(mask, historie);
  if (dokument == 0)
    return SchrittAbbrechen(mask, nullptr, "DOCHEAD konnte nicht gefunden werden.");
  return eConsultSend(mask, historie, dokument, rechnung, akte);
}

}  // namespace versicherer
}  // namespace kvi

KVI_EXPORT int eConsultSend(CKVI_Window* mask, int32_t history, int32_t documentHead,
                            int32_t header, int32_t file) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe, ""};
  if (!mask) return kvi::kFailedNegative;
  return kvi::Guarded(mask, nullptr, kErklaerung, kvi::kFailedNegative,
                      [&] { return kvi::Senden(mask, history, documentHead, header, file); });
}
