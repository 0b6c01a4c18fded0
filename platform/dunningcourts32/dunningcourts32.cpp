/*
 * Passes two dunning-court look-ups on to AnswerCourtLookup, each with its arguments as journal
 * text and a fallback that starts with "Fehler". Both return 0 whatever the answer, so the caller
 * has to look at the text in its buffer.
 */
#include "dunningcourts32/dunningcourts32.h"

#include <string>

#include "courtlookup/court_lookup.h"
#include "winapi/services.h"

extern "C" {

int KVI_StartGetSpezialMahnFromPostalCode(HWND__*, CKVI_IsamKavi* database, char* result,
                                          int postalCode, const char* role) {
  const std::string plz = std::to_string(postalCode);
  kvi::AnswerCourtLookup("KVI_StartGetSpezialMahnFromPostalCode", {plz, kvi::Quoted(role)},
                         database, result, "Fehler: kein Mahngericht zur Postleitzahl " + plz);
  return 0;
}

// `buffer` is input and output at once: its text must end in a NUL on entry, and it must have room
// for CourtLookupBufferSize bytes. A null buffer counts as an empty court text and receives
// nothing.
int KVI_StartGetMGVFromAg(HWND__*, CKVI_IsamKavi* database, const char* catalogue, int value,
                          const char* postalCode, int flag, char* buffer) {
  // The court's record text is an argument too: the answer overwrites it.
  const std::string gericht = buffer ? buffer : "";
  kvi::AnswerCourtLookup("KVI_StartGetMGVFromAg",
                         {kvi::Quoted(catalogue), std::to_string(value), kvi::Quoted(postalCode),
                          std::to_string(flag), kvi::Quoted(gericht.c_str())},
                         database, buffer, "Fehler: keine Mahngerichtsdaten zu " + gericht);
  return 0;
}

}  // extern "C"
