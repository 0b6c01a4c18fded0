#include "common/guard.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/declaration_check.h"
#include "common/guard_files.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "maskwin3/mask_journal.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"

namespace kvi {

namespace {

constexpr std::string_view kNichtsGeaendert = "Es wurde nichts geändert.";

}  // namespace

void NachAbschluss(std::function<void()> arbeit) {
  if (!arbeit) return;
  if (!ImGeschuetztenAufruf()) {
    arbeit();
    return;
  }
  Laufend().nachAbschluss.push_back(std::move(arbeit));
}

void NachAblehnung(std::function<void()> arbeit) {
  if (arbeit && ImGeschuetztenAufruf()) Laufend().nachAblehnung.push_back(std::move(arbeit));
}

bool LaufenderAufrufAngehalten() {
  return Laufend().Angehalten();
}

// ---------------------------------------------------------------------------------------------
// The guard of a call

namespace {

// What a declared exception keeps of a refused call: its database work (each item's own unit,
// the work up to the failure, a record, a recovery) and with it its mask.
bool BehaeltArbeit(Ausnahme ausnahme) {
  return ausnahme == Ausnahme::EineEinheitJePosten || ausnahme == Ausnahme::BehaeltBisFehler ||
         ausnahme == Ausnahme::BehaeltSatz || ausnahme == Ausnahme::FestVorMeldung;
}

isam::Engine* EngineDerMaske(CKVI_Window* mask) {
  CKVI_IsamKavi* db = mask ? mask->KVI_ReturnDatabasePointer() : nullptr;
  return db && db->IsOpen() ? &db->Engine() : nullptr;
}

void ArbeitTun(std::vector<std::function<void()>>& liste, bool rueckwaerts) {
  if (rueckwaerts) std::reverse(liste.begin(), liste.end());
  for (std::function<void()>& arbeit : liste) {
    try {
      arbeit();
    } catch (...) {
      // Work of the end that fails leaves what it could not do to the next run.
    }
  }
}

// What the clerk hears when a unit's commit failed (`status`), with its cause. Where the engine
// could not learn the commit's outcome (the connection to the database server broke during it,
// or the files' commit could not be made sure on the disk), nobody knows whether nothing was
// changed: the masks keep what the call showed, and the office's database decides the call's
// files once it can be read again (the unit's records write them, or there are none).
std::string NichtGespeichertText(const isam::Engine& engine, int status) {
  if (!engine.OutcomeUnknown())
    return "Die Änderungen konnten nicht gespeichert werden " + isam::StatusWithCause(status) +
           " " + std::string(kNichtsGeaendert);
  const std::string fehlerstatus = "(Fehlerstatus " + std::to_string(status) + ")";
  const bool server = !engine.Options().server.empty();
  return std::string("Ob die Änderungen gespeichert wurden, ist nicht bekannt: ") +
         (server ? "der Datenbankserver hat das Speichern nicht bestätigt "
                 : "das Speichern wurde nicht bestätigt ") +
         fehlerstatus +
         ". Die Masken zeigen den Stand nach diesem Schritt. Ob er gilt, entscheidet die "
         "Bürodatenbank, sobald " +
         (server ? "der Datenbankserver wieder antwortet" : "sie wieder gelesen werden kann") +
         ": dann werden die Dateien des Schritts geschrieben oder verworfen, beim nächsten Zugriff "
         "auf eine von ihnen oder beim nächsten Öffnen der Kanzlei. Bitte prüfen Sie das "
         "Ergebnis, bevor Sie den Schritt wiederholen.";
}

// The end of the wait of an outermost call that runs once more (NeuBeginnen), until it ends.
std::optional<LocalTimeMs>& NeuBeginnBis() {
  static std::optional<LocalTimeMs> bis;
  return bis;
}

}  // namespace

CallGuard::CallGuard(CKVI_Window* mask, const char* args, const Erklaerung* erklaerung,
                     Aufrufart art, const char* funktion) noexcept
    : mask_(mask), args_(args), art_(art), funktion_(funktion) {
  LaufenderAufruf& laufend = Laufend();
  aeusserer_ = laufend.tiefe == 0;
  ++laufend.tiefe;
  // The mode the mode table named is this call's; an inner call's is dropped.
  modusGegeben_ = laufend.modeGiven;
  modus_ = laufend.mode;
  laufend.modeGiven = false;
  try {
    erklaerung_ = erklaerung;
    abgelehntVorher_ = laufend.Abgelehnt();
    if (aeusserer_) {
      laufend.Beginnen();
      schreibVorher_ = isam::Engine::WritesInProcess();
      isam::Engine* engine = EngineDerMaske(mask);
      laufend.nachAbschluss.clear();
      laufend.nachAblehnung.clear();
      AufrufBericht& bericht = LetzterAufruf();
      bericht.erklaerung = erklaerung;
      bericht.abgelehnt = false;
      bericht.eigenesErgebnis = bericht.erledigtNachAblehnung = false;
      bericht.gelaufen = true;
      bericht.befunde.clear();
      bericht.ohneErklaerung = art == Aufrufart::Innen && ErklaerungVerlangt();
      if (bericht.ohneErklaerung) {
        // An export that left its declaration out: its body does not run.
        ohneErklaerung_ = true;
        Verweigern(mask,
                   "Dieser Aufruf erklärt nicht, was er nimmt und ändert, und wird nicht "
                   "ausgeführt. Es wurde nichts geändert.",
                   kFailed, "Fehler");
        return;
      }
      if (!erklaerung || erklaerung->ausnahme != Ausnahme::EineEinheitJePosten)
        if ((engine_ = engine)) {
          engine_->ArmUnit();
          laufend.einheitAufgeben = [engine = engine_] { engine->DisarmUnit(); };
        }
      // The office's write lock is the call's from its unit's start (or, for a run of one unit
      // per item, each item's transaction) to its end; a transaction of the host holds it by the
      // host's choice.
      if (engine && !engine->HostTransaction())
        laufend.haeltBuero = [engine] { return engine->UnitBegun() || engine->HostTransaction(); };
      // A call whose unit is its own may run once more where it met a file held by another
      // workstation's call under the office's write lock (NeuBeginnen).
      laufend.neuBeginnenNach.clear();
      if (engine_ && !engine_->HostTransaction()) {
        journalVorher_ = Journal::Instance().Recorded();
        antwortenVorher_ = Journal::Instance().Answers();
        laufend.neuBeginnbar = [this] { return NeuBeginnbar(); };
      }
      if (AmEndeAblehnen()) laufend.ausgangHalt = [] { throw AusgangGehalten{}; };
      guard_files::Begin(engine_);
      // What the call changes on any mask is kept from its first change on; calls inside this
      // one join the journal.
      MaskJournal::Begin();
    }
  } catch (...) {
    ungesichert_ = true;
  }
}

CallGuard::~CallGuard() {
  Beenden();
}

bool CallGuard::GibtEigenesErgebnis() const {
  // Whatever the call declares, work that could not be saved is no answer of its own.
  if (nichtGespeichert_) return false;
  // A call that found nothing to do answers what it answers then.
  if (nichtsGeaendert_ || (!aeusserer_ && Laufend().NichtsNeues())) return true;
  // A call inside another that declares nothing of its own (a wrapper that reports to another
  // mask) answers as the declaration in force says.
  const Erklaerung* erklaerung =
      aeusserer_ || !erklaerung_ ? LetzterAufruf().erklaerung : erklaerung_;
  // A call not yet declared keeps the result its handler answered after its report, as the
  // mask expects it today; a declared one answers its failure value unless it declares that it
  // answers 0 after its report.
  // A declared exception is where the call's answer after a reported failure is its own: a run
  // of one unit per item that stops at the item that failed, the work up to the failure, a
  // record, a recovery, a field set on failure, a report that answers 0.
  return !erklaerung || erklaerung->nahme == Nahme::Offen ||
         erklaerung->ausnahme != Ausnahme::Keine;
}

void CallGuard::AntwortVermerken(bool erledigt, bool fehlwertNull) const {
  if (!aeusserer_ || still_) return;
  AufrufBericht& bericht = LetzterAufruf();
  bericht.eigenesErgebnis = fehlwertNull || GibtEigenesErgebnis();
  bericht.erledigtNachAblehnung =
      erledigt && !bericht.eigenesErgebnis && !nichtGespeichert_ && !AmEndeAblehnen();
}

void CallGuard::ErklaerungVergleichen() {
  // A library function or dialog on its own declares nothing that could be compared.
  const Erklaerung* erklaerung = LetzterAufruf().erklaerung;
  if (art_ != Aufrufart::Export || !erklaerung) return;
  try {
    std::vector<std::string>& befunde = LetzterAufruf().befunde;
    const std::string aufruf =
        ExportName(funktion_) + (modusGegeben_ ? " Modus " + std::to_string(modus_) : "") + ": ";
    const std::string erklaert =
        std::string(" (erklärt \"") + (erklaerung->aendert ? erklaerung->aendert : "") + "\")";
    for (const std::string& aenderung : NichtErklaerteAenderungen(*erklaerung, args_, mask_)) {
      befunde.push_back(aufruf + aenderung + erklaert);
      ErklaerungsBefundMelden(befunde.back());
    }
  } catch (...) {
    // Without memory for it the check sees no change.
  }
}

bool CallGuard::NeuBeginnbar() const {
  const LaufenderAufruf& laufend = Laufend();
  constexpr unsigned kBleibt = static_cast<unsigned>(WriteChannel::DocumentTable) |
                               static_cast<unsigned>(WriteChannel::Service) |
                               static_cast<unsigned>(WriteChannel::Registry);
  return engine_ && engine_->UnitArmed() && !engine_->HostTransaction() && !laufend.Angehalten() &&
         !(laufend.written & kBleibt) && Journal::Instance().Recorded() == journalVorher_;
}

bool CallGuard::NeuBeginnen() noexcept {
  LaufenderAufruf& laufend = Laufend();
  if (!aeusserer_ || beendet_ || laufend.neuBeginnenNach.empty()) return false;
  std::string pfad = std::move(laufend.neuBeginnenNach);
  laufend.neuBeginnenNach.clear();
  if (!NeuBeginnbar()) return false;
  try {
    Journal::Instance().SetAnswers(antwortenVorher_);
  } catch (...) {
    return false;
  }
  laufend.kaesten.clear();
  still_ = true;
  abgelehnt_ = true;
  Beenden();
  // The run once more keeps its place at the office's write lock: it goes before the
  // workstations that queued for it meanwhile.
  if (engine_) engine_->KeepTurn();
  // The whole wait is the bound of one wait for a held file, counted from the first meeting.
  std::optional<LocalTimeMs>& bis = NeuBeginnBis();
  if (!bis) bis = NowMs() + std::chrono::milliseconds(5000);
  if (!GehalteneDateiAbwarten(pfad, laufend.neuBeginnenAendert, *bis)) laufend.ohneNeubeginn = true;
  return true;
}

CallGuard::Entscheidung CallGuard::Entscheiden(Ausnahme ausnahme) const {
  if (still_) return {Ende::Zuruecklegen, Grund::Abgelehnt, true};
  const bool abgelehnt = abgelehnt_ || Laufend().Abgelehnt() || AmEndeAblehnen();
  // What a refusal puts back: everything, or all but the fields a call declared to set on failure.
  const Ende zurueck = ausnahme == Ausnahme::SetztBeiFehler ? Ende::NurZeilen : Ende::Zuruecklegen;
  // No call keeps a unit that a step gave up or that could not be kept whole.
  if (engine_ && engine_->UnitArmed() && engine_->UnitFault())
    return {zurueck, Grund::EinheitNichtGanz, abgelehnt};
  if (engine_ && engine_->UnitArmed() && engine_->UnitDropped())
    return {zurueck, Grund::EinheitAufgegeben, abgelehnt};
  if (!abgelehnt) return {Ende::Behalten, Grund::NichtAbgelehnt, abgelehnt};
  // A refused call keeps its work only where its declaration says so.
  if (BehaeltArbeit(ausnahme)) return {Ende::Behalten, Grund::AusnahmeBehaelt, abgelehnt};
  return {zurueck, Grund::Abgelehnt, abgelehnt};
}

CallGuard::Entscheidung CallGuard::EinheitBeenden(Entscheidung entscheidung, Ausnahme ausnahme) {
  // The unit itself could not be kept whole: told where nobody told the clerk, and always where
  // the office moved away from this store since it was opened here (the clerk opens it again).
  if (entscheidung.grund == Grund::EinheitNichtGanz &&
      (!entscheidung.abgelehnt || engine_->UnitFault() == ISAM_OFFICE_MOVED)) {
    const std::string text = "Die Arbeit konnte nicht als Ganzes ausgeführt werden " +
                             isam::StatusWithCause(engine_->UnitFault()) + " " +
                             std::string(kNichtsGeaendert);
    MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  }
  if (!engine_) return entscheidung;
  const bool behalten = entscheidung.ende == Ende::Behalten;
  // The mark of a call that changed files goes into its unit: files and database commit as one.
  const int vermerkt = behalten ? guard_files::Prepare(engine_) : ISAM_OK;
  int status = engine_->EndUnit(behalten && vermerkt == ISAM_OK);
  if (vermerkt != ISAM_OK) status = vermerkt;
  // The unit has ended and the office is free: what the step showed meanwhile is shown now, its
  // reports only where the unit committed.
  WartendeKaestenZeigen(behalten && status == ISAM_OK);
  if (!behalten || status == ISAM_OK) return entscheidung;
  const std::string text = NichtGespeichertText(*engine_, status);
  MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  return {ausnahme == Ausnahme::SetztBeiFehler ? Ende::NurZeilen : Ende::Zuruecklegen,
          engine_->OutcomeUnknown() ? Grund::AusgangOffen : Grund::NichtGespeichert,
          entscheidung.abgelehnt};
}

bool CallGuard::Beenden() noexcept {
  if (beendet_) return abgelehnt_;
  beendet_ = true;
  LaufenderAufruf& laufend = Laufend();
  if (!aeusserer_) {
    --laufend.tiefe;
    if (laufend.Abgelehnt() && !abgelehntVorher_) abgelehnt_ = true;
    if (abgelehnt_) laufend.Ablehnen();
    return abgelehnt_;
  }

  // The decision, under the declaration in force (a sub-mode may have declared its own), and the
  // unit's end, which a failed commit turns into a put back.
  const Erklaerung* erklaerung = LetzterAufruf().erklaerung;
  const Ausnahme ausnahme = erklaerung ? erklaerung->ausnahme : Ausnahme::Keine;
  const Entscheidung entscheidung = EinheitBeenden(Entscheiden(ausnahme), ausnahme);
  // A run of one unit per item: what its items showed while they held the office is shown now.
  if (!engine_ && !laufend.kaesten.empty())
    WartendeKaestenZeigen(entscheidung.ende == Ende::Behalten);
  abgelehnt_ = entscheidung.grund != Grund::NichtAbgelehnt;
  nichtGespeichert_ = entscheidung.grund == Grund::EinheitNichtGanz ||
                      entscheidung.grund == Grund::NichtGespeichert ||
                      entscheidung.grund == Grund::AusgangOffen;

  // What follows the decision. The running call's record is cleared for the next call first.
  std::vector<std::function<void()>> nachAbschluss = std::move(laufend.nachAbschluss);
  std::vector<std::function<void()>> nachAblehnung = std::move(laufend.nachAblehnung);
  laufend.nachAbschluss.clear();
  laufend.nachAblehnung.clear();
  laufend.einheitAufgeben = nullptr;
  if (laufend.haeltBuero) laufend.haeltBuero = nullptr;
  laufend.neuBeginnbar = nullptr;
  laufend.neuBeginnenNach.clear();
  if (!still_) {
    laufend.ohneNeubeginn = false;
    NeuBeginnBis().reset();
  }
  laufend.ausgangHalt = nullptr;
  nichtsGeaendert_ = laufend.NichtsNeues();
  // Decided: no guarded call runs any more; the files are kept or put back below.
  laufend.Beenden();
  laufend.tiefe = 0;
  // What the call reached, whether it was kept and what it wrote on, for the record of the tests'
  // reach (while the mask journal still knows what the call changed).
  if (ReachLogged() && !still_) {
    unsigned written = laufend.written;
    if (MaskJournal::Changed()) written |= static_cast<unsigned>(WriteChannel::Mask);
    if (isam::Engine::WritesInProcess() != schreibVorher_)
      written |= static_cast<unsigned>(WriteChannel::Database);
    LogReach(funktion_, modusGegeben_, modus_, !abgelehnt_, written);
  }
  LetzterAufruf().abgelehnt = abgelehnt_;
  // What the call changed on the masks against what it declares it may change.
  if (ErklaerungGeprueft() && !still_) ErklaerungVergleichen();
  // The masks and the files stay or go back with the database, the masks newest change first.
  // The journals end before any work of the end runs, which may be a guarded call of its own.
  if (entscheidung.ende == Ende::Behalten) {
    MaskJournal::Keep();
    guard_files::Keep(engine_, [&] { ArbeitTun(nachAbschluss, false); });
    return abgelehnt_;
  }
  // A commit whose outcome nobody knows puts nothing back: the masks show what the call did,
  // which stands if its unit committed (the clerk is told to check it), and its files stay
  // undecided: what its unit recorded, if it committed, writes them where they are next met.
  if (entscheidung.grund == Grund::AusgangOffen) {
    MaskJournal::Keep();
    guard_files::LeaveUndecided(engine_);
  } else {
    if (entscheidung.ende == Ende::NurZeilen)
      MaskJournal::PutBackLines();
    else
      MaskJournal::PutBack();
    guard_files::PutBack(engine_);
  }
  ArbeitTun(nachAblehnung, true);
  // The work after a commit lets go of the files it held for it.
  nachAbschluss.clear();
  return abgelehnt_;
}

}  // namespace kvi
