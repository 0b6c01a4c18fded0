// An invoice to a legal-expenses insurer as it is stored: the link of the file to its insurer
// (CMTOGDV), the invoice header (RVGTOGDV) with the client's address and input-tax mark, and the
// count of its positions (RVGPOS, insurer_positions.h). Each function works through a record
// object on the mask's database and writes inside the running transaction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

// The insurer link of a file.
struct VersichererVerknuepfung {
  int32_t nummer = 0;       // the link's number; 0: a new link, which receives its number here
  int32_t akte = 0;         // file number
  int32_t versicherer = 0;  // address number of the insurer
  int32_t beteiligung = 0;  // the file-party link (AdressVerknuepfungSuchen)
  std::string versichererNummer;  // up to 5 characters
  std::string betreff;            // reference and subject of the claim, up to 115
  std::string police;             // policy number, up to 30
  std::string schaden;            // claim number, up to 30
};

// Writes the link. A new one gets every field, line of business "070", type and status 1 and
// identical creation and change stamps; an existing one (read by its number) gets the values
// only where its fields hold 0 or nothing, and always a new change stamp. Stamps: the signed-on
// user and workstation, today, now (minutes since midnight). Returns the status of the failed
// read, insert or update, 0 when written.
int VersichererVerknuepfungSchreiben(CKVI_Window* mask, VersichererVerknuepfung& v);

// The value of the last value line ("_WERT") of the cost sheet, columns 30-45; 0 when there is
// none.
double LetztenWertLesen(const TListBox* liste);

// The header of an invoice.
struct HonorarKopf {
  int32_t verknuepfung = 0;  // the insurer link
  std::string mailText;      // text of the mail to the insurer, up to 115 characters
  std::string kontakt;       // contact of the office
  std::string inhaber, bank, bankleitzahl, konto, iban, bic;  // the payee's account
  int32_t mandant = 0;                                        // address number of the client
  std::string rechnungsNummer;
  std::string rechnungsArt;   // "V..." gives the kind mark "1", any other "2"
  double wert = 0;            // matter value
  double summe = 0;           // invoice total
  unsigned short datum = 0;   // invoice date, also the end of the service period
  unsigned short beginn = 0;  // start of the service period
};

// Writes the header with the client's name, first name, street, postal code and town (MAND2)
// and input-tax mark ("0", the client's D_M2VORSTABZ, replaced by that of the client's
// supplement record "EI" in MAND2ZU when there is one). Without the client's address nothing is
// written. Returns 0 and the new header number in `nummer`, or the status of the failed look-up
// or insert.
int HonorarKopfSchreiben(CKVI_Window* mask, const HonorarKopf& k, int32_t& nummer);

// The header of the invoice numbered `rechnungsNummer` under the link `verknuepfung`: its number
// in `kopf`, 0 when the link has none. Returns the status of a read that failed other than with
// "not found", 0 otherwise.
int HonorarKopfSuchen(CKVI_Window* mask, int32_t verknuepfung, const std::string& rechnungsNummer,
                      int32_t& kopf);

// The file and the insurer's address number of link `nummer` (0 where the link names none).
// Returns the status of the read, 0 when found.
int VerknuepfungLesen(CKVI_Window* mask, int32_t nummer, int32_t& akte, int32_t& versicherer);

// The links of file `akte` to the insurer of address number `versicherer`, in the order of the
// file key. Returns the status of a read that failed other than with "not found", 0 otherwise.
int VerknuepfungenDesVersicherers(CKVI_Window* mask, int32_t akte, int32_t versicherer,
                                  std::vector<int32_t>& verknuepfungen);

// Stores the number of positions written for the header. Returns the status of the failed read
// or update, 0 when stored.
int PositionsAnzahlSetzen(CKVI_Window* mask, int32_t kopf, int32_t anzahl);

}  // namespace kvi
