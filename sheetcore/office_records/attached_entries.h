// Entries attached to the instances of a cost sheet, as the copy-cost masks of the lawyer
// (KaViKorKopierkosten) and of the notary (KaViKosKopierkosten) keep them: copies with their
// page counts, or lines with amounts, each carrying a record number, are tied to the instance in
// which the selected cost-sheet line stands. Two integer arrays carried in integer mask fields
// hold the attachment from call to call:
//   InstanzGruppen  pairs (instance number from 1, number of entries of the group)
//   GruppenNummern  the record numbers of all groups, group after group
// A further field holds the number of groups, another the total number of entries. An array
// whose size does not agree with the counts that describe it is left alone: the call then
// changes nothing. Pairs keep the order in which they were added; an instance may have several.
//
// The columns of the lists differ between the two families (EintragsSpalten); so does what
// counts as an instance header: any "_INST" line of a lawyer's sheet, the "_INST" line with
// the row number '0' of a notary's.
#pragma once

#include <cstdint>
#include <vector>

#include "common/list_line.h"
#include "common/mask_function.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// Whether a cost-sheet line is an instance header of its family's sheet.
using InstanzKopfTest = bool (*)(const KostenBlattZeile& zeile);
// Any "_INST" line (the lawyer's sheet).
bool IstInstanzZeile(const KostenBlattZeile& zeile);

// The number (from 1) of the instance that holds line `zeile`: of the first `h` instance headers
// of the list, the nearest at or above the line. 0 when the line lies under none of them (or is
// outside the list). `kopf` receives the index of that header.
int InstanzNummer(const TListBox& liste, int zeile, int h, int* kopf = nullptr,
                  InstanzKopfTest istKopf = IstInstanzZeile);

// The attachment: its groups in order, each with its instance and record numbers.
struct Gruppe {
  int32_t instanz = 0;
  std::vector<int32_t> nummern;
};
using Zuordnung = std::vector<Gruppe>;

// The fields of one attachment, at one mask level.
struct ZuordnungsFelder {
  int level;
  int nummern;  // GruppenNummern
  int gruppen;  // InstanzGruppen
  int anzahl;   // number of groups
  int gesamt;   // total number of entries
};

// Reads the two arrays and the number of groups. False when they disagree with each other: the
// group array must hold that many pairs, no count may be negative, and the counts must add up
// to the record numbers held.
bool ZuordnungLesen(CKVI_Window* mask, const ZuordnungsFelder& f, Zuordnung& zuordnung);
// Stores the attachment in new arrays (none when it holds no entry: then no group either) and
// releases the old ones; writes the number of groups and the total. A failed allocation of the
// new arrays is reported (14232) with 1000 and leaves the fields as they were.
int ZuordnungSpeichern(CKVI_Window* mask, const ZuordnungsFelder& f, const Zuordnung& zuordnung);

// The attachment that the forgetting calls read (all fields on the calling mask: 1 the
// cost-sheet list, 2 number of instances, 3 GruppenNummern, 4 InstanzGruppen, 5 total, 6 number
// of groups) and the instance of the selected line: 1 with fewer than one instance expected, 0
// for an empty sheet. `gelesen` is false when the list is missing or the arrays disagree with
// their counts.
struct AuswahlZuordnung {
  ZuordnungsFelder felder;
  Zuordnung zuordnung;
  int32_t instanz = 0;
  bool gelesen = false;

  AuswahlZuordnung(CKVI_Window* mask, const Args& args, InstanzKopfTest istKopf);
  int Speichern(CKVI_Window* mask) const { return ZuordnungSpeichern(mask, felder, zuordnung); }
};

// Where the lists of a family hold their figures.
struct EintragsSpalten {
  InstanzKopfTest istKopf;
  // Source lists of the taking: the record number of a selected entry (kinds 0, 1, 3) and of
  // every entry (kind 2), the pages (kind 0), the amounts (kinds 1 and 3).
  Spalte nummer;
  Spalte nummerAlle;
  Spalte seiten;
  Spalte betrag1;
  Spalte betrag3;
  // Selection lists of the removal: the record number by kind 0 to 4.
  Spalte auswahlNummer[5];
  // Kind 1 of the removal: a payment line whose posting number (94-101) is not 0 and whose
  // amount (41-52) is 0 goes as well.
  bool zahlungenOhneBetrag;
};

// Takes entries of a source list into the instance of the selected cost-sheet line.
// Items: 1 kind t (0 copies with pages, 1 and 3 amounts, 2 all entries), 2 source list, 3
// cost-sheet list (level -2 for t 0 and 1, else -1), 4 number of instances (the same level),
// of the parent mask 5 GruppenNummern, 6 InstanzGruppen, 7 number of groups, 8 total, 9 page
// total (t = 0, read and written) or amount total (t = 1; t = 3 in the calling mask).
// Kind 2 joins the group the instance has already; the other kinds always add a group. An entry
// that the attachment holds already (in any group) is taken once: only new entries join, their
// pages or amounts alone are counted, and a call without a new entry writes nothing and says so.
// Without either list, and without an entry to take (none selected; for kind 2 an empty list),
// the call is refused with a box (-1000).
int EintraegeZuordnen(CKVI_Window* mask, const Args& args, const EintragsSpalten& spalten);
// The sum of a column over all lines of a list: with the flag of item 2 not 0 the integers of
// columns 1-10 into the integer field of item 3, with 0 the amounts of columns 1-12 as text (12
// characters, two decimals). Without the list the call is refused naming item 1 (1000), as it is
// in ZugeordneteSumme.
// Items: 1 list, 2 literal flag, 3 result field.
int SpaltenSumme(CKVI_Window* mask, const Args& args);
// The counts (columns 1-10) of the lines whose record number (columns 12-23) is attached, added
// to an integer field; the walk stops once every attached number was matched. The field is read
// on every way: with nothing attached it keeps its sum.
// Items: 1 list, 2 GruppenNummern, 3 its number of entries, 4 the sum (grows).
int ZugeordneteSumme(CKVI_Window* mask, const Args& args);
// The lines of a selection list whose record number is attached are removed.
// Items: 1 kind k (0-4), 2 list, 3 GruppenNummern, 4 its number of entries (both of the
// parent's parent for k = 3, else of the parent).
int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args, const EintragsSpalten& spalten);
// Every group of the selected instance is forgotten; the other groups keep their entries.
// Items: as AuswahlZuordnung.
int GruppeEntfernen(CKVI_Window* mask, const Args& args, InstanzKopfTest istKopf);

}  // namespace kvi
