// Taken once: a step that takes something that exists outside its target (a booked claim entry,
// a claim designation, a case of a dunning run, a party or the claim section of a dunning
// application) into a target (a claims account, a record, a list or attachment file) decides
// "already taken" here, from the target itself or from the records the step marks: never from the
// host's list (a list filled afresh has lost its marks) and never from what one call remembers
// (the next call has forgotten it). Called twice with the same selection, such a step takes each
// item once; a call that finds nothing new changes nothing and says so (NichtsNeues).
//
// One routine per kind of target:
// - claims accounts: Uebernahmen, the entries a claim transfer booked into a claim account
//   (they carry "ERLEDIG " in their invoice-number field) and the copies it left behind, each of
//   which carries the counter of its booked entry;
// - list controls that a mode takes lines into: ZeileInListe;
// - files: TextDatei, the lines of a list or attachment file as it stands, with ZeileFinden,
//   BlockFinden and AbschnittStehtDa for a case line, a block or a whole section (a party of a
//   dunning attachment) that is already there;
// - records: TeilStehtDa, a part of a joined text (a claim designation and its continuation)
//   that already stands in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CKVI_Window;
class TListBox;

namespace kvi::zv::einmal {

// The message of a step that found nothing new: `was` says what stands in the target already;
// " Es wurde nichts geändert." follows. Caption "Meldung", OK. The call counts as refused (the
// guard puts back what it did before) and answers what its handler answers.
void NichtsNeues(CKVI_Window* mask, const std::string& was);

// The message of a step that finds the whole text of the party it would add in its target
// already (`wo`: "in der Anlagedatei", "im Text"): the party was taken before, or a second party
// has the same name and address, which the box asks to tell apart. " Es wurde nichts
// geändert." follows; caption "Meldung".
void ParteiStehtDa(CKVI_Window* mask, const std::string& wo);

// ---- Claims accounts --------------------------------------------------------------------------

// Whether an entry carries the mark of a claim transfer that booked it: "ERLEDIG " in its
// invoice number (eintrag::kErledigt, enforce32/claims_account/account_entry.h).
bool TraegtErledigt(const char* eintrag);

// The entries of an account that a claim transfer booked, and the copies it left behind. The
// booking of a taken-over entry puts the booked entry under the counter of the entry it came
// from, marked "ERLEDIG ", and leaves a copy of that entry under a counter of its own; the copy
// carries the counter of its booked entry (MitKopieMarke). A marked entry is booked already
// exactly when it is such a copy and an entry marked "ERLEDIG " stands under the counter it
// carries: an entry equal to it in date, debtor and amounts that is no copy of it (a second
// claim of the same day and amount) is an origin of its own and is booked like any other.
class Uebernahmen {
 public:
  // A record of the walk over the whole account: a booked entry (with the mark) is counted.
  void Lesen(const char* eintrag);
  // Whether the entry is the copy of an entry that stands booked in the account.
  bool SchonGebucht(const char* eintrag) const;
  // The step booked an entry under `zaehler` just now: its copy counts as booked from here on.
  void Gebucht(uint16_t zaehler) { gebucht_.insert(zaehler); }

  // Marks `eintrag` as the copy of the entry booked under `gebucht`: "KOPIE" and the counter in
  // five digits in its invoice number (eintrag::kKopieMarke).
  static void MitKopieMarke(char* eintrag, uint16_t gebucht);
  // The counter of the booked entry that a copy carries; none for an entry without the mark.
  static std::optional<uint16_t> KopieVon(const char* eintrag);

 private:
  std::set<uint16_t> gebucht_;  // the counters of the entries marked "ERLEDIG "
};

// ---- Files ------------------------------------------------------------------------------------

// A list or attachment file as it stands: its bytes and its lines as a text stream reads them
// (every CR dropped, the LF dropped too), each with the place on disk where it begins.
struct TextDatei {
  struct Zeile {
    std::string text;
    std::size_t ab = 0;  // its first byte in `bytes`
    bool leer = false;   // a bare line end, no character before it
  };
  bool da = false;      // the file exists and was read
  bool fehler = false;  // it is there (or may be) but could not be read: decide nothing on it
  std::string bytes;
  std::vector<Zeile> zeilen;
};

// The lines of the bytes of a file (`da` true).
TextDatei TextDateiAus(std::string bytes);
// Reads the file; `da` false when it is missing, `fehler` when it can not be read (the name is a
// Windows path below the root mapping).
TextDatei TextDateiLesen(const std::string& name);

// The first line (from `ab`) for which `gesucht` answers true.
std::optional<std::size_t> ZeileFinden(const TextDatei& datei,
                                       const std::function<bool(std::string_view)>& gesucht,
                                       std::size_t ab = 0);

// The first line at which `block` stands, line by line (each line compared over its first
// `breite` characters, blanks to the right ignored).
std::optional<std::size_t> BlockFinden(const TextDatei& datei,
                                       const std::vector<std::string>& block, std::size_t breite);

// Whether `abschnitt` stands in the file as a section of its own, whole: a section runs from a
// line that `kopf` calls a heading up to the next heading, the first line that `ende` calls the
// end of the sections, or the end of the file (each line compared over its first `breite`
// characters, blanks to the right ignored). A run of equal lines inside a longer section is not
// the section.
bool AbschnittStehtDa(const TextDatei& datei, const std::vector<std::string>& abschnitt,
                      std::size_t breite, const std::function<bool(std::string_view)>& kopf,
                      const std::function<bool(std::string_view)>& ende);

// ---- Lists of the masks ------------------------------------------------------------------------

// Whether a list control that a mode takes lines into holds `zeile` already (the list is the
// target there: a list filled afresh from the records has lost the line and takes it again).
bool ZeileInListe(const TListBox& liste, std::string_view zeile);

// ---- Records ----------------------------------------------------------------------------------

// Whether `teil` stands in `text` as a whole part between the separators: at the start or after
// one of `trenner`, and at the end or before one of them.
bool TeilStehtDa(std::string_view text, std::string_view teil,
                 const std::vector<std::string_view>& trenner);

}  // namespace kvi::zv::einmal
