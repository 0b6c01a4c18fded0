#include "feecalc32/family/instance_records.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/family/family_block.h"

namespace kvi::familie {

namespace {

// Where an instance record keeps what.
constexpr int kAnAkte = 3;
constexpr int kAnWerte = 7;
constexpr int kAnMarken = 359;
constexpr int kAnName1 = 368;
constexpr int kAnFlagge = 379;
constexpr int kAnName2 = 380;

constexpr std::string_view kInstanzCodes[] = {"I++", "II+", "III"};
constexpr long kInstanzen = std::size(kInstanzCodes);

enum Richtung { kSichern = 0, kLaden = 1, kLoeschen = 2 };

// The record of one instance and the fields of the calling mask that go with it.
struct Instanz {
  Record satz;
  int blockFeld;
  int textFeld;
};

// The key of an instance: its code and the file number.
void SchluesselSetzen(Record& satz, std::size_t instanz, int32_t akte) {
  satz.FillKey('\0');
  satz.SetKey(0, kInstanzCodes[instanz]);
  satz.SetKey(kAnAkte, {reinterpret_cast<const char*>(&akte), sizeof akte});
}

// The record definition can hold an instance record (for a deletion only its key matters).
// Otherwise the refusal is shown and the answer is false.
bool LayoutPasst(CKVI_Window* mask, const Record& satz, long richtung) {
  if (satz.KeyLength() >= kInstanzSchluesselLaenge &&
      (richtung == kLoeschen || satz.Length() >= kInstanzSatzLaenge))
    return true;
  const std::string text =
      "Die Satzart " + satz.RecordDefinition() + " der Tabelle " + satz.Table() + " (" +
      std::to_string(satz.Length()) + " Bytes, Schlüssel " + std::to_string(satz.KeyLength()) +
      " Bytes) kann keinen Instanzsatz aufnehmen: er braucht " +
      std::to_string(kInstanzSatzLaenge) + " Bytes und einen Schlüssel von " +
      std::to_string(kInstanzSchluesselLaenge) + " Bytes. Es wurde nichts geändert.";
  Verweigern(mask, text, kFailed, "Fehler");
  return false;
}

// The mark-and-name text that a record keeps in four places (a NUL reads as a blank).
std::string MerkText(const Record& satz) {
  return satz.Text(kAnMarken, kSachen, true) + satz.Text(kAnFlagge, 1, true) +
         satz.Text(kAnName1, kMerkName1.breite, true) +
         satz.Text(kAnName2, kMerkName2.breite, true);
}

void MerkTextSetzen(Record& satz, std::string text) {
  text.resize(kMerkTextLaenge, ' ');
  const std::string_view t = text;
  satz.SetBytes(kAnMarken, t.substr(0, kSachen));
  satz.SetBytes(kAnFlagge, t.substr(kMerkFlagge, 1));
  satz.SetBytes(kAnName1, t.substr(kMerkName1.start, kMerkName1.breite));
  satz.SetBytes(kAnName2, t.substr(kMerkName2.start, kMerkName2.breite));
}

// Save: each instance's block and text replace those of its record, or a new record is made.
// An instance whose field carries no block ends the saving; what was saved before it stays.
int Sichern(CKVI_Window* mask, std::vector<Instanz>& instanzen, int32_t akte,
            const std::string& tabelle) {
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  for (std::size_t i = 0; i < instanzen.size(); ++i) {
    const WertBlock* block = BlockImFeld(mask, instanzen[i].blockFeld);
    if (!block) break;
    const std::string text = ReadText(mask, 0, instanzen[i].textFeld, kMerkTextLaenge + 1);
    Record& satz = instanzen[i].satz;
    SchluesselSetzen(satz, i, akte);
    const int gelesen = satz.Read(ISAM_GET_EQUAL);
    if (gelesen != ISAM_OK && gelesen != ISAM_KEY_NOT_FOUND)
      return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
    if (gelesen == ISAM_KEY_NOT_FOUND) {
      satz.Fill('\0');
      satz.SetBytes(0, {satz.Key(), kInstanzSchluesselLaenge});
    }
    satz.SetBytes(kAnWerte,
                  {reinterpret_cast<const char*>(block->data()), block->size() * sizeof(int32_t)});
    MerkTextSetzen(satz, text);
    const int status = gelesen == ISAM_OK ? satz.Update() : satz.Insert();
    if (status != ISAM_OK) return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Abweisen(mask, kMsgNotUpdated, tabelle.c_str(), kDone);
  return kDone;
}

// Load: each instance found gets a new block in its field (the one it replaces is released) and
// its mark-and-name text.
int Laden(CKVI_Window* mask, std::vector<Instanz>& instanzen, int32_t akte,
          const std::string& tabelle) {
  // The instances as one save left them: read in one snapshot.
  LeseSchnappschuss schnappschuss(mask);
  if (schnappschuss.Fehler()) return Abweisen(mask, kMsgNotFound, tabelle.c_str(), kDone);
  for (std::size_t i = 0; i < instanzen.size(); ++i) {
    Record& satz = instanzen[i].satz;
    SchluesselSetzen(satz, i, akte);
    if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) continue;
    WertBlock block(kWerte);
    std::memcpy(block.data(), satz.Data() + kAnWerte, block.size() * sizeof(int32_t));
    ReplaceFieldObject(mask, 0, instanzen[i].blockFeld, Carry(std::move(block)));
    WriteText(mask, 0, instanzen[i].textFeld, MerkText(satz));
  }
  return kDone;
}

int Loeschen(CKVI_Window* mask, std::vector<Instanz>& instanzen, int32_t akte,
             const std::string& tabelle) {
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Abweisen(mask, kMsgNotDeleted, tabelle.c_str(), kDone);
  for (std::size_t i = 0; i < instanzen.size(); ++i) {
    Record& satz = instanzen[i].satz;
    SchluesselSetzen(satz, i, akte);
    const int gelesen = satz.Read(ISAM_GET_EQUAL);
    if (gelesen == ISAM_KEY_NOT_FOUND) continue;
    if (gelesen != ISAM_OK || satz.Delete() != ISAM_OK)
      return Abweisen(mask, kMsgNotDeleted, tabelle.c_str(), kDone);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Abweisen(mask, kMsgNotDeleted, tabelle.c_str(), kDone);
  return kDone;
}

}  // namespace

// Mode 1: "1" when the table holds a record with the key of a record kind (the key text that the
// record definition's description names), else "0".
// Items: 1 literal table, 2 literal record definition, 3 literal key number, 4 result text.
int SatzartVorhanden(CKVI_Window* mask, const Args& args) {
  const std::string tabelle = args.Text(1);
  const std::string satzart = args.Text(2);
  const int schluesselNummer = static_cast<int>(args.Long(3));
  TRECORD beschreibung{};
  const bool bekannt = mask->KVI_GetRecordFromName(&beschreibung, satzart.c_str()) == ISAM_OK &&
                       beschreibung.recordKind;
  Record satz(mask, tabelle, satzart, schluesselNummer);
  // The key text at the start of a key of blanks, as the table keeps its text keys.
  satz.FillKey(' ');
  if (bekannt) satz.SetKey(0, beschreibung.recordKind);
  const bool gefunden = bekannt && satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
  WriteText(mask, 0, args.Field(4), gefunden ? "1" : "0");
  return kDone;
}

// Mode 7: saves (direction 0), loads (1) or deletes (2) the records of a file's instances.
// Instance i (from 0, up to the count, 0 counting as 1) has the code "I++", "II+" or "III" and
// the record definition of item 3i + 6 (deleting: item i + 6). There are three instance codes:
// a count above 3 (or below 0) is refused before any record is made, read or written, so that
// no fourth instance overwrites the third's record. A record definition that the
// table does not have ends the mode with message 14232; one too short for an instance record is
// refused; both before any record is touched. The records of one save or deletion are written
// all or none: a failed write (message 14230, deleting 21003) leaves the table as it was.
// Items: 1 literal direction, 2 integer field: the file number, 3 integer field: the instance
// count, 4 literal table, 5 literal key number; per instance i: 3i + 6 literal record
// definition, 3i + 7 block field, 3i + 8 mark-and-name text.
int InstanzSaetze(CKVI_Window* mask, const Args& args) {
  const long richtung = args.Long(1);
  if (richtung != kSichern && richtung != kLaden && richtung != kLoeschen) return kDone;
  const int32_t akte = MaskenKennzahl(mask, 0, args.Field(2));
  const Geprueft<long> gezaehlt =
      MaskenAnzahl(mask, 0, args.Field(3), "Die Anzahl der Instanzen", {0, kInstanzen});
  if (!gezaehlt) return AblehnungMelden(mask, gezaehlt.Fehler());
  const long anzahl = std::max(*gezaehlt, 1L);
  const std::string tabelle = args.Text(4);
  const int schluesselNummer = static_cast<int>(args.Long(5));

  std::vector<Instanz> instanzen;
  for (long i = 0; i < anzahl; ++i) {
    const int item = static_cast<int>(richtung == kLoeschen ? i + 6 : 3 * i + 6);
    Record satz(mask, tabelle, args.Text(item), schluesselNummer);
    if (satz.Length() <= 0 || satz.KeyLength() <= 0)
      return Report(mask, kMsgNoMemory, nullptr, kFailed);
    if (!LayoutPasst(mask, satz, richtung)) return kFailed;
    instanzen.push_back({std::move(satz), args.Field(3 * static_cast<int>(i) + 7),
                         args.Field(3 * static_cast<int>(i) + 8)});
  }
  switch (richtung) {
    case kSichern:
      return Sichern(mask, instanzen, akte, tabelle);
    case kLaden:
      return Laden(mask, instanzen, akte, tabelle);
    default:
      return Loeschen(mask, instanzen, akte, tabelle);
  }
}

}  // namespace kvi::familie
