// The notary's fee catalogue under the GNotKG, in its two versions, each a set of four tables:
// the fee codes with their rates and limits (GNOTKG, GNOTKG2), collective codes that stand for
// several fee codes (SGNOTKG, SGNOTKG2), exclusion groups, the codes that may not stand beside a
// fee code in one instance of a sheet (KGNOTKG, KGNOTKG2), and base groups, the percentage fees
// to whose base a fee code belongs (BGNOTKG, BGNOTKG2). Every look-up is a get equal on key
// number 1 with the code blank-filled to the key; a code longer than the key is cut to it.
//
// The group records are read and written by byte position: the 10-character key at 0, then the
// codes of 10 characters from byte 10, twenty in an exclusion group and ten in a base group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maskfield32/maskfield32.h"

namespace kvi {

constexpr int kGNotKGCodeLaenge = 10;  // a fee code of the GNotKG catalogue

// The tables of one catalogue version, and the digit its field names carry ('\0' none).
struct GNotKGKatalog {
  const char* gebuehren;
  const char* gebuehrenSatz;
  const char* sammel;
  const char* sammelSatz;
  const char* ausschluss;
  const char* ausschlussSatz;
  const char* basis;
  const char* basisSatz;
  char version;
};

// The catalogue of a catalogue number as the cost masks keep it ("1" or "2"): 2 the second
// version, every other number the first.
const GNotKGKatalog& GNotKGKatalogDerNummer(long nummer);

// A fee code of a list line or field: its first 10 characters, blank-filled to 10.
std::string GNotKGCode(std::string_view text);

// The collective codes of `count` lines of the source list (from the first line; never more
// than the list holds) expanded into their member codes, which are added to the end of the
// target list in order: the codes of the member field up to its last non-blank character, each
// of 10 characters as it stands (a member field of blanks adds one code of blanks). A collective
// code missing from SGNOTKG (SGNOTKG2) is reported as 14237 "Datensatz SGNOTKG" (
// "Datensatz SGNOTKG2") and gives -1000; the codes added before it stay in the target list.
// 0 when done; 0 without two lists.
int SammelKuerzelGNotKG(CKVI_Window* mask, const TFELDINFO* source, int count,
                        const TFELDINFO* target, long catalogue);

// The base-group test of `code`: with `testFlag` 0 whether the code has a base-group record at
// all, else whether its record names `wanted` (10 characters each, compared as they stand).
// 1 or 0; 0 when the record is missing.
unsigned char GebuehrGruppePruefen(CKVI_Window* mask, int testFlag, const char* code,
                                   long catalogue, const char* wanted);

// The rate of a fee code in the first catalogue (GNOTKG, the double at byte 270): the status of
// the read, the rate set only after a read with status 0. A stored rate beyond the highest GNotKG
// rate (or no finite number) refuses the step (Verweigert) with the record named.
int GNotKGSatzLesen(CKVI_Window* mask, const char* code, double* rate);

// The two kinds of group record, with the codes each holds.
enum class GruppenArt { Ausschluss, Basis };
int GruppenPlaetze(GruppenArt art);  // 20, 10

// A group record of `key` (10 characters) of the catalogue version: every one of its code
// places as it stands (blanks included); empty when there is no record. `status` receives the
// status of the read (Record::kNoBuffer when the table is not known).
std::vector<std::string> GruppeLesen(CKVI_Window* mask, GruppenArt art, long catalogue,
                                     std::string_view key, int* status = nullptr);

// Stores the group of `key`: the old record deleted and, for a list of codes that is not empty,
// a new one inserted with the codes in order, as one step. A list of more codes than the record
// holds is refused before anything changes (GroesseAbgelehnt); a failed read, delete or insert is
// reported (14237, 21003, 21004 with the table's name) and leaves the old record. 0 when done,
// 1000 after a report.
int GruppeSpeichern(CKVI_Window* mask, GruppenArt art, long catalogue, std::string_view key,
                    const std::vector<std::string>& codes);

// The catalogue records of `codes` copied from GNOTKG into GNOTKG2, byte for byte, as one step;
// a code missing from GNOTKG is passed over. A failed insert (a code GNOTKG2 holds already) is
// reported as 21004 "Datensatz GNOTKG2SA", takes back every copy of the call and gives -1000; 0
// when every code is copied or passed over.
int EintraegeInZweiteFassung(CKVI_Window* mask, const std::vector<std::string>& codes);

}  // namespace kvi
