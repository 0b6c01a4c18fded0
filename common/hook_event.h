// The event hooks of the masks' list fields (the lawyer's billing masks: KaViKorKey; the
// notary's cost masks: KaViKosMessage): the host calls a hook when a line of a list field is
// selected (event code 1) or chosen (event code 2), with the argument string of the mask: item
// 0 the list field, item 1 the mode, further items fields of the calling mask. The hook answers
// -1 when it does not act, so that the host goes on with its own handling; 0 when it acted; 1000
// after it refused a selection; -1000 after message 14232. The guards of the selection that
// both families use: the first selected line with a negative amount, a line taken out of the
// selection, fields that follow the selection.
#pragma once

#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "common/call.h"
#include "common/list_line.h"
#include "winapi/guarded_call.h"

namespace kvi {

constexpr int kNichtBehandelt = -1;

// One event: the calling mask, its argument items, the field that the event concerns and the
// list field of item 0.
class Ereignis : public Aufruf {
 public:
  Ereignis(CKVI_Window* mask, const Args& args, unsigned feldId, TListBox& liste)
      : Aufruf(mask, args), feldId_(feldId & 0xFFFF), liste_(liste) {}

  TListBox& Liste() const { return liste_; }
  // The event concerns the list itself (the field identifier names the field of item 0).
  bool BetrifftListe() const { return feldId_ == static_cast<unsigned>(Feld(0)); }
  // The selected line of the list ("" when none is selected).
  std::string GewaehlteZeile() const;
  // Posts KVI_JUMP_FIELD to the calling mask, so that the host moves the focus to the field of
  // item `item`; nothing (false) when the mask has no such field.
  bool Springen(int item) const;
  // The field of item `item` gets the focus.
  void Fokus(int item) const;

 private:
  unsigned feldId_;
  TListBox& liste_;
};

// A mode of the hook: the event code it acts on, whether the event must concern the list
// itself, its handler, its declaration (what the call takes and may change, see
// winapi/guarded_call.h), the result after a failure (message 14232) and the result when the mask
// has no list field of item 0.
struct EreignisModus {
  long modus;
  int ereignis;
  bool nurListe;
  int (*handler)(const Ereignis&);
  Erklaerung erklaerung;
  int fehlschlag;
  int ohneListe = kNichtBehandelt;
};

// Runs the mode of item 1 when the event code is its own and the mask has the list field of
// item 0 (else the mode's `ohneListe`); -1 on another event code and for a mode that the table
// does not hold.
int EreignisBehandeln(CKVI_Window* mask, int eventCode, unsigned fieldId, const char* args,
                      std::span<const EreignisModus> modi,
                      std::source_location wo = std::source_location::current());

// Guards of a selection. The first of the selected lines `auswahl` whose amount in `spalte` is
// negative (read through the gate; a line whose amount is no number is none); -1 when there is
// none.
int ErsteNegative(const TListBox& liste, const std::vector<int>& auswahl, Spalte spalte);
// Line `index` leaves the selection; the other lines stay selected.
void AusDerAuswahl(TListBox& liste, int index);
// Every one of the selected lines `auswahl` whose amount in `spalte` is negative leaves the
// selection, not only the first: lines selected at once (a range) may hold several, and none may
// stay selected behind the first for the action to take. True when one left.
bool NegativeAbwaehlen(TListBox& liste, const std::vector<int>& auswahl, Spalte spalte);
// The fields of items `von` to `bis` are enabled while lines are selected, the field of item
// `gegen` while none is.
void NachAuswahl(const Ereignis& e, int von, int bis, int gegen);

}  // namespace kvi
