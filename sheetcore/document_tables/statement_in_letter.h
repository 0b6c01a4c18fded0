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

// What a call does once the letter holds the statement: as a rule it has found nothing new and
// ends as a call that changed nothing; a step that goes on with work of its own (a deed list that
// takes the printed deed's lines out of its list, so that the next call prints the next deed)
// keeps what it does after the box.
enum class BeiSchonDa {
  NichtsNeues,
  Weiter,
};

// What became of a statement for a letter.
enum class BriefAufstellung {
  Geschrieben,  // recorded and written
  SchonDa,      // the letter holds it already: nothing written, the box said so
  Fehler,       // the record could not be read or set: reported, nothing written
};

// Writes the statement of kind `art` (at most 10 characters) of file or account `akte` into the
// letter of `view` through `schreiben`, which sends its table commands, once. When the letter
// holds it already, `schreiben` is not run and a box (caption "Meldung") says `schonDa` and
// " Es wurde nichts geändert."; it is shown when no lock is held any more, and the call ends as
// one that found nothing new (NichtsGeaendertMelden): whatever it changed before is put back,
// and it answers what its handler answers (BeiSchonDa::Weiter: the box only informs).
BriefAufstellung AufstellungInsSchreiben(CKVI_Window* mask, const TDocView& view,
                                         std::string_view art, int32_t akte,
                                         const std::string& schonDa,
                                         const std::function<void()>& schreiben,
                                         BeiSchonDa beiSchonDa = BeiSchonDa::NichtsNeues);

// Whether the letter of `view` holds the statement of kind `art` already, read without setting
// the record: for a step that creates its table before it reads what goes into it, so that a
// letter holding the statement gets not even an empty table. SchonDa shows the box of
// AufstellungInsSchreiben, Fehler the failed read; none when the letter does not hold it (or the
// view names no history entry). The statement is then written through AufstellungInsSchreiben,
// which decides again under the lock.
std::optional<BriefAufstellung> AufstellungSchonImSchreiben(
    CKVI_Window* mask, const TDocView& view, std::string_view art, const std::string& schonDa,
    BeiSchonDa beiSchonDa = BeiSchonDa::NichtsNeues);

}  // namespace kvi
