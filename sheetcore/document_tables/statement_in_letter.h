// A statement that a step writes into the tables of a letter's document view (the settlement
// with the client, a damage statement) stands in the letter once. The view only creates tables
// and appends to them and tells nothing of what it holds, so the office database keeps a record
// of each statement written into a letter (BRIEFAUFST: the letter's history entry and the kind
// of statement). The record is set in the unit of work of the call, which holds the office's
// write lock from its read to its commit, and the tables are written once it has committed: a
// second call on the same letter, also from another workstation at the same moment, finds the
// record and is refused with a message instead of appending the statement again.
//
// A view that names no history entry (a document not yet in the history) can not be told from
// another letter; its statement is written without a record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CKVI_Window;
class TDocView;

namespace kvi {

// What became of a statement for a letter.
enum class BriefAufstellung {
  Geschrieben,  // recorded and written
  SchonDa,      // the letter holds it already: nothing written, the box said so
  Fehler,       // the record could not be read or set: reported, nothing written
};

// What a step does when the letter holds its statement already: it takes nothing (the box says
// so, and the call ends as one that took nothing, NichtsGeaendertMelden), or it goes on with the
// rest of its work (the walk over the deeds of a cost list, whose lines leave the list all the
// same: the box only informs).
enum class WennSchonDa { NichtsGenommen, WeiterImLauf };

// Writes the statement of kind `art` (at most 10 characters) of file or account `akte` into the
// letter of `view` through `schreiben`, which sends its table commands, once. When the letter
// holds it already, `schreiben` is not run and a box (caption "Meldung") says `schonDa`, for a
// step that takes nothing then with " Es wurde nichts geändert."; it is shown when no lock is
// held any more.
BriefAufstellung AufstellungInsSchreiben(CKVI_Window* mask, const TDocView& view,
                                         std::string_view art, int32_t akte,
                                         const std::string& schonDa,
                                         const std::function<void()>& schreiben,
                                         WennSchonDa wenn = WennSchonDa::NichtsGenommen);

// Whether the letter of `view` holds the statement of kind `art` already, read without setting
// the record: for a step that creates its table before it reads what goes into it, so that a
// letter holding the statement gets not even an empty table. SchonDa shows the box of
// AufstellungInsSchreiben, Fehler the failed read; none when the letter does not hold it (or the
// view names no history entry). The statement is then written through AufstellungInsSchreiben,
// which decides again under the lock.
std::optional<BriefAufstellung> AufstellungSchonImSchreiben(
    CKVI_Window* mask, const TDocView& view, std::string_view art, const std::string& schonDa,
    WennSchonDa wenn = WennSchonDa::NichtsGenommen);

}  // namespace kvi
