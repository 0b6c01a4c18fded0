/*
 * Keeps a statement from being written into the same letter twice, by means of a record keyed by
 * the letter's history entry and the kind of statement. One function only looks for the record;
 * the other looks again inside a transaction, inserts the record if it is absent, commits, and
 * only then runs the caller's writing step. Both build the key in the same way and report through
 * the same two helpers.
 */
#include "sheetcore/document_tables/statement_in_letter.h"

#include <cstring>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "history32/history32.h"

namespace kvi {

namespace {

constexpr const char* kTabelle = "BRIEFAUFST";
constexpr const char* kSatzart = "BRIEFAUFSA";
constexpr int kSchluessel = 0;  // the letter's history entry and the kind
constexpr int kHistorie = 0;
constexpr int kArt = 4;
constexpr int kArtLaenge = 10;
// The fields follow each other without a gap: 4 bytes of history entry, 10 of kind, so this one
// starts at 14.
constexpr int kAkte = 14;

std::string Zahl(int32_t wert) {
  std::string bytes(sizeof wert, '\0');
  std::memcpy(bytes.data(), &wert, sizeof wert);
  return bytes;
}

// Brings the kind to exactly ten characters, so that "SCHADEN" gets three blanks in the key and in
// the record alike. Longer text is cut, so kinds must differ within their first ten characters.
std::string ArtText(std::string_view art) {
  std::string text(art.substr(0, kArtLaenge));
  text.resize(kArtLaenge, ' ');
  return text;
}

// The box of a statement the letter holds: a step that takes nothing then ends as one that took
// nothing (its box says that nothing was changed, and it is true); one that goes on only informs.
BriefAufstellung SchonDaMelden(CKVI_Window* mask, const std::string& schonDa, WennSchonDa wenn) {
  if (wenn == WennSchonDa::NichtsGenommen)
    NichtsGeaendertMelden(mask, schonDa + " Es wurde nichts geändert.", "Meldung", MB_OK);
  else
    HinweisMelden(mask, schonDa, "Meldung", MB_OK);
  return BriefAufstellung::SchonDa;
}

BriefAufstellung FehlerMelden(CKVI_Window* mask, bool gelesen, int status) {
  const std::string text = std::string("Der Vermerk der Aufstellung im Schreiben konnte nicht ") +
                           (gelesen ? "geschrieben" : "gelesen") + " werden (" +
                           TabelleMitUrsache(kTabelle, status) + "). Es wurde nichts geändert.";
  Verweigern(mask, text, kFailed, "Fehler", MB_OK);
  return BriefAufstellung::Fehler;
}

}  // namespace

std::optional<BriefAufstellung> AufstellungSchonImSchreiben(CKVI_Window* mask, const TDocView& view,
                                                            std::string_view art,
                                                            const std::string& schonDa,
                                                            WennSchonDa wenn) {
  const int32_t brief = view.HistoryEntry();
  if (brief == 0) return std::nullopt;
  Record satz(mask, kTabelle, kSatzart, kSchluessel);
  satz.FillKey(' ');
  satz.SetKey(0, Zahl(brief) + ArtText(art));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_OK) return SchonDaMelden(mask, schonDa, wenn);
  if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return std::nullopt;
  return FehlerMelden(mask, false, status);
}

BriefAufstellung AufstellungInsSchreiben(CKVI_Window* mask, const TDocView& view,
                                         std::string_view art, int32_t akte,
                                         const std::string& schonDa,
                                         const std::function<void()>& schreiben, WennSchonDa wenn) {
  const int32_t brief = view.HistoryEntry();
  if (brief == 0) {
    schreiben();
    return BriefAufstellung::Geschrieben;
  }
  const std::string artText = ArtText(art);
  // The record read and set in one unit of work; no box while it holds the lock.
  int status = ISAM_OK;
  // Set once the read has shown that the record is absent. A failure before that, even in starting
  // the transaction, is thus reported as one of reading, a later one as one of writing.
  bool gelesen = false;
  bool steht = false;
  {
    MaskenTransaktion einheit(mask);
    status = einheit.Fehler();
    if (status == ISAM_OK) {
      Record satz(mask, kTabelle, kSatzart, kSchluessel);
      satz.FillKey(' ');
      satz.SetKey(0, Zahl(brief) + artText);
      status = satz.Read(ISAM_GET_EQUAL);
      steht = status == ISAM_OK;
      if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) {
        gelesen = true;
        satz.Fill(' ');
        satz.SetLong(kHistorie, brief);
        satz.SetBytes(kArt, artText);
        satz.SetLong(kAkte, akte);
        status = satz.Insert();
        // A duplicate key also means that the letter has its record, so it ends as SchonDa and not
        // as an error.
        steht = status == ISAM_DUPLICATE_KEY;
        // A failed commit leaves its status here, which keeps the statement from being written
        // below.
        if (status == ISAM_OK) status = einheit.Abschliessen();
      }
    }
  }
  // This test comes first because after a duplicate key the status is not ISAM_OK either.
  if (steht) return SchonDaMelden(mask, schonDa, wenn);
  if (status != ISAM_OK) return FehlerMelden(mask, gelesen, status);
  schreiben();
  return BriefAufstellung::Geschrieben;
}

}  // namespace kvi
