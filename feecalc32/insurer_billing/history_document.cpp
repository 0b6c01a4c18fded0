// History entries and documents of the mailing of an insurer bill.
#include "feecalc32/insurer_billing/history_document.h"

#include <cstring>

#include "common/blanks.h"
#include "common/table_names.h"
#include "feecalc32/records/record_lookups.h"
#include "history32/history32.h"
#include "winapi/files.h"

namespace kvi {
namespace {

// Looks up history entries and their document heads by key, and completes the mail body file of a
// sent bill before it is stored in the history. DokumentListeAnhaengen takes record numbers and
// the relation list out of the raw journal block, turns them into text, appends that to the file
// and only then hands the file to the history, so that the stored copy contains the list. The two
// search functions stand on their own and return 0 when they find nothing.
constexpr std::string_view kAlleKonten = "~~~~~~~~~~";  // the account of every file
constexpr int kKontoLaenge = 10;
constexpr int kMailKoerperArt = 13;                // kind of the history document of a mail body
constexpr char kMailKoerper = '9';                 // relation of the mail body itself
constexpr std::string_view kZeilenEnden = "\r\n";  // written as blanks in a line of the copy

// Copies the bytes because a number in the block need not be aligned; a block too short to hold
// four bytes at this offset gives 0.
int32_t ZahlImBlock(const std::vector<char>& block, std::size_t at) {
  int32_t zahl = 0;
  if (at + sizeof zahl <= block.size()) std::memcpy(&zahl, block.data() + at, sizeof zahl);
  return zahl;
}

int32_t ZahlFeld(CKVI_ClassBase& satz, const char* feld) {
  long zahl = 0;
  satz.GetLongField(&zahl, feld);
  return static_cast<int32_t>(zahl);
}

// The relations with a document head that are not the mail body.
int BeigefuegteDokumenteZaehlen(tMTJRel& relationen) {
  int anzahl = 0;
  // The list keeps its own read position, and DokumentZeilen walks the same object afterwards, so
  // each walk starts with a Reset.
  relationen.Reset();
  while (const tMTJRelEntry* r = relationen.GetNext())
    if (r->docHead != 0 && r->kind != kMailKoerper) ++anzahl;
  return anzahl;
}

// " - <file reference> <date> <time> <title>" of every relation whose document head exists;
// the file reference only where the relation's history entry and its file are found.
// Texts of records and of the mail go into a line with their line ends made blanks.
std::string DokumentZeilen(CKVI_IsamKavi* db, tMTJRel& relationen) {
  CKVI_Doc dokument(db, kvi::tabelle::kDOCDB, kvi::tabelle::kDOCDBSA);
  CKVI_ClassBase eintrag(db, kvi::tabelle::kHISTORY, kvi::tabelle::kHISTORYSA);
  CKVI_ClassBase akte(db, kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA);
  std::string zeilen;
  relationen.Reset();
  while (const tMTJRelEntry* r = relationen.GetNext()) {
    // A relation whose head cannot be read is left out without a message, so the list can have
    // fewer lines than BeigefuegteDokumenteZaehlen counted.
    if (r->docHead == 0 || dokument.ReadDocHeader(r->docHead, "I_DH_AUTO") != ISAM_OK) continue;
    std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(r->history)});
    if (eintrag.DoRecord(schluessel.data(), "I_HI_AUTO", ISAM_GET_EQUAL) == ISAM_OK) {
      schluessel = NummernSchluessel({static_cast<uint32_t>(ZahlFeld(eintrag, "D_HI_ST_AUTO"))});
      if (akte.DoRecord(schluessel.data(), "I_LFDNR", ISAM_GET_EQUAL) == ISAM_OK)
        zeilen += " - " + SeparatorsBlanked(TextFeld(akte, "D_AZ"), kZeilenEnden) + " ";
    }
    unsigned short tag = KVI_NO_DATE;
    dokument.GetUShortField(&tag, "D_DH_CH_DATE");
    long zeit = 0;
    dokument.GetLongField(&zeit, "D_DH_CH_TIME");
    // Room for eight characters of date and five of time, each with its terminating zero.
    char datum[9] = "", uhrzeit[6] = "";
    KVI_Datum{}.KVI_JulianToShortStrDate(tag, datum);
    KVI_Zeit{}.KVI_JulianToShortStrTime(static_cast<unsigned long>(zeit), uhrzeit);
    zeilen += std::string(datum) + " " + uhrzeit + " " +
              SeparatorsBlanked(TextFeld(dokument, "D_DH_HE_NAME"), kZeilenEnden) + "\r\n";
  }
  return zeilen;
}

}  // namespace

int32_t HistorieSuchen(CKVI_Window* mask, const std::string& konto, int32_t akte) {
  CKVI_ClassBase eintrag(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kHISTORY,
                         kvi::tabelle::kHISTORYSA);
  if (!eintrag.Record()) return 0;
  // The account blank-filled to 10 characters, then file and entry number with all bits set.
  const std::string gesucht = BlankFilled(konto.substr(0, kKontoLaenge), kKontoLaenge);
  // The key takes 10 + 2 * 4 = 18 bytes, and the buffer must be at least that long for the two
  // writes below.
  std::vector<char> schluessel = NummernSchluessel({});
  std::memcpy(schluessel.data(), gesucht.data(), kKontoLaenge);
  std::memset(schluessel.data() + kKontoLaenge, 0xFF, 2 * sizeof(int32_t));
  int status = eintrag.DoRecord(schluessel.data(), "I_HI_ACC_AUTO_DT", ISAM_GET_GREATER_OR_EQUAL);
  // A greater-or-equal read may land on an entry of another account, so the account is compared
  // again, blank-filled in the same way as the one searched for.
  auto kontoPasst = [&] {
    return BlankFilled(TextFeld(eintrag, "D_HI_ACCOUNTNO"), kKontoLaenge) == gesucht;
  };
  // For a single account only the entry the read landed on counts, and akte plays no part.
  if (gesucht != kAlleKonten)
    return status == ISAM_OK && kontoPasst() ? ZahlFeld(eintrag, "D_HI_AUTO") : 0;
  // Under the account of every file, the walk lasts only while the entries belong to akte.
  for (; status == ISAM_OK && ZahlFeld(eintrag, "D_HI_ST_AUTO") == akte;
       status = eintrag.DoRecord(schluessel.data(), "I_HI_ACC_AUTO_DT", ISAM_GET_NEXT))
    if (kontoPasst()) return ZahlFeld(eintrag, "D_HI_AUTO");
  return 0;
}

int32_t DokumentKopfSuchen(CKVI_Window* mask, int32_t historie) {
  CKVI_ClassBase kopf(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kDOCHEAD,
                      kvi::tabelle::kDOCHEADSA);
  std::vector<char> schluessel = NummernSchluessel({static_cast<uint32_t>(historie)});
  if (!kopf.Record() || kopf.DoRecord(schluessel.data(), "I_DH_HISTO", ISAM_GET_EQUAL) != ISAM_OK)
    return 0;
  long nummer = 0;
  kopf.GetIncr(&nummer);
  return static_cast<int32_t>(nummer);
}

// Returns the same number that historie holds at the end: the new entry after success, the one
// passed in after a failure. kopf stays 0 unless the head of the stored body is found.
int32_t DokumentListeAnhaengen(CKVI_Window* mask, const std::vector<char>& journal,
                               const std::string& pfad, int32_t& kopf, int32_t& historie,
                               const std::string& mailText) {
  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  kopf = 0;
  // The block carries the relation list as a 32-bit number; without a list, or with no attached
  // document in it, the text names the single document from mailText.
  tMTJRel* relationen = CarriedAs<tMTJRel>(ZahlImBlock(journal, kJournalRelationsAt));
  const bool liste = relationen && BeigefuegteDokumenteZaehlen(*relationen) > 0;
  std::string anhang;
  if (liste) {
    // The heading has 39 characters, which the row of equals signs underlines exactly; the row of
    // 54 in the other branch is fixed, whatever the length of mailText.
    anhang = "\r\n\r\nEs wurden folgende Dokumente beigefügt:\r\n" + std::string(39, '=') + "\r\n" +
             DokumentZeilen(db, *relationen);
  } else {
    anhang = "\r\n\r\nDas Dokument '" + SeparatorsBlanked(mailText, kZeilenEnden) +
             "' wurde beigefügt:\r\n" + std::string(54, '=') + "\r\n";
  }

  // Append access without general write access puts the text at the end of the file without a
  // seek. The file must already exist, and the share mode of 0 makes the call fail while another
  // handle has it open.
  HANDLE datei = CreateFileA(pfad.c_str(), GENERIC_READ | FILE_APPEND_DATA, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool angehaengt = datei != INVALID_HANDLE_VALUE;
  if (angehaengt) {
    DWORD geschrieben = 0;
    // A write that stores fewer bytes than requested counts as failed.
    angehaengt =
        WriteFile(datei, anhang.data(), static_cast<DWORD>(anhang.size()), &geschrieben, nullptr) &&
        geschrieben == anhang.size();
    // CloseHandle comes first in the condition so that the handle is closed after a failed write
    // too; it must be gone before the history call below is given the same path.
    angehaengt = CloseHandle(datei) && angehaengt;
  }
  if (!angehaengt) {
    MessageBoxExA(nullptr,
                  liste ? "Die Liste versendeter Dokumente konnte nicht dem E-Mail Body angehängt "
                          "werden!"
                        : "Die Liste versendeter Dokumente konnte nicht dem E-Mail-Body "
                          "angehängt werden!",
                  "Systemmeldung", MB_OK | MB_ICONERROR, 0);
    return historie;
  }

  // The call gets a copy to overwrite, so the caller's number changes only once the body is
  // stored.
  int32_t neu = historie;
  if (KVI_WriteHistoDocSilent(mask, 0, db, pfad.c_str(), kMailKoerperArt, &neu,
                              ZahlImBlock(journal, kJournalFileAt),
                              ZahlImBlock(journal, kJournalAddressAt), "", 0) == 0) {
    // Nothing stored: the head found under the old number is the invoice document's own, whose
    // title must stay.
    MessageBoxExA(nullptr, "Der E-Mail-Body konnte nicht in der Historie gespeichert werden!",
                  "Systemmeldung", MB_OK | MB_ICONERROR, 0);
    return historie;
  }
  historie = neu;
  CKVI_Doc dokument(db, kvi::tabelle::kDOCDB, kvi::tabelle::kDOCDBSA);
  // Searched by the new entry's number, since the store call yields the history entry and not the
  // document head.
  if (dokument.ReadDocHeader(neu, "I_DH_HISTO") == ISAM_OK) {
    long nummer = 0;
    dokument.GetLongField(&nummer, "D_DH_AUTO");
    kopf = static_cast<int32_t>(nummer);
    // An empty mailText leaves the title the document was stored with.
    if (!mailText.empty()) {
      dokument.SetHITEMSName(mailText.c_str());
      dokument.WriteDocHeader();
    }
  }
  return historie;
}

}  // namespace kvi
