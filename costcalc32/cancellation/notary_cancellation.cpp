// KaViKosStorno: the cancellation run over the notary invoices selected in the list of the
// cancellation mask.
//
// Items: 0 the invoice list; 2 the journal folder part; groups (table, record layout, key number)
// from item 3 every three items while the group's first item is at most 66 (after a TBTBILL
// group the next starts 16 items on: its thirteen further items name the time-billing tables);
// 67 to 69 the file record; fields: 70 cancellation date, 71 file reference, 72 mode ('1', '2'
// or other), 73 journal code, 74 department, 75/76, 77/78, 79/80, 81/82 code and percentage of
// shares 1 to 4, 83 '1' deletes the register entries, 84 a credit note's invoice number or the
// text of the cancellation entry; literal 85 the kind ("S" cancellation booked "STO", "G" credit
// note, anything else a cancellation booked "STG").
//
// A call without a cancellation date, or without the group of the file's postings (MAND3), is
// refused before anything is written. Each selected invoice
// dated before 01.01.2002 is refused with a box; every other one runs the steps of its groups and
// its correction of the file totals in one transaction. An invoice that is refused or fails (a
// line whose values do not enter, a recipient whose linked party, nation or EU membership can not
// be read, a step that fails) is rolled back and reported, naming it, and the run goes on with
// the next invoice; the invoices cancelled stay cancelled, each with its totals corrected, and a
// journal month that a failed invoice moved on to binds no later one. The result is 0, also after
// a reported failure.
#include "costcalc32/cancellation/notary_cancellation.h"

#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/list_line.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "costcalc32/cancellation/notary_steps.h"
#include "costcalc32/exports.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/client_tax/client_nation.h"
#include "sheetcore/office_records/expense_account.h"

namespace kvi::notarstorno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kListe = 0;
constexpr int kPraefix = 2;
constexpr int kErsteGruppe = 3;
constexpr int kLetzteGruppe = 66;
constexpr int kAkte = 67;
constexpr int kStornoDatum = 70;
constexpr int kAktenzeichen = 71;
constexpr int kModus = 72;
constexpr int kCode = 73;
constexpr int kReferat = 74;
constexpr int kAnteile = 75;
constexpr int kRegister = 83;
constexpr int kEintragText = 84;
constexpr int kArt = 85;

// A line of the list is read as the text of a 200-byte buffer.
constexpr std::size_t kZeileHoechstens = 199;
constexpr int kNummerFeld = 11;
constexpr int kTextFeld = 151;

// Invoices dated before the euro became the house currency can no longer be cancelled.
constexpr const char* kVorDemEuro =
    "Da die Hauswährung bereits EUR ist kann diese Sollstellung nicht mehr storniert werden !";

Auftrag StornoAuftragLesen(CKVI_Window* mask, const Args& args) {
  Auftrag a = AuftragLesen(mask, args, kPraefix, kStornoDatum, kAktenzeichen, kModus, kCode,
                           kReferat, kAnteile);
  a.registerLoeschen = ReadText(mask, 0, args.Field(kRegister), kSchalterFeld).starts_with('1');
  const std::string art = args.Text(kArt);
  a.gutschrift = art == "G";
  a.stg = art != "S";
  if (a.gutschrift)
    a.gutschriftNummer = ReadText(mask, 0, args.Field(kEintragText), kNummerFeld);
  else
    a.text = ReadText(mask, 0, args.Field(kEintragText), kTextFeld);
  a.akte = TripelAb(args, kAkte);
  a.resteNeu = !a.Modus1();
  return a;
}

// The groups of one invoice in their order; the first posting table's group, for the refusal of
// an invoice cancelled before.
std::optional<Tripel> Buchungsgruppe(const Args& args) {
  for (int item = kErsteGruppe; item <= kLetzteGruppe;) {
    const Tripel t = TripelAb(args, item);
    if (t.tabelle == kvi::tabelle::kMAND3) return t;
    item += t.tabelle == kvi::tabelle::kTBTBILL ? kZeitGruppeItems : 3;
  }
  return std::nullopt;
}

Ausgang Schritte(const Auftrag& a, Rechnung& r, Grundbuch* grundbuch) {
  if (const std::optional<Tripel> buchungen = Buchungsgruppe(a.args))
    if (Ausgang e = SchonStorniert(a, *buchungen, r); !e.Gut()) return e;
  for (int item = kErsteGruppe; item <= kLetzteGruppe;) {
    const Tripel t = TripelAb(a.args, item);
    if (Ausgang e = GruppenSchritt(a, t, r, grundbuch); !e.Gut()) return e;
    item += t.tabelle == kvi::tabelle::kTBTBILL ? kZeitGruppeItems : 3;
  }
  return AkteSchritt(a, r);
}

// Whether a failure's box names the invoice itself.
bool NenntRechnung(const Ausgang& ausgang, const Rechnung& r) {
  return !r.meldung.empty() ||
         ((ausgang.schritt == Schritt::Unentschieden || ausgang.schritt == Schritt::OhneDatum) &&
          !ausgang.rechnung.empty());
}

// The box after the box of a failure that does not name the invoice: the run goes on with the
// next invoice, and the clerk learns which one stays as it was.
void NichtStorniert(CKVI_Window* mask, const Rechnung& r) {
  buchhaltung::NichtStorniertMelden(mask, r.nummer);
}

// Cancels one invoice as one unit and reports a failure once its records are free again, naming
// the invoice; the journal forgets a month the failed invoice moved on to. A value of its records
// that the gate refuses refuses the invoice the same way.
bool RechnungStornieren(const Auftrag& a, Rechnung& r, std::optional<Grundbuch>& grundbuch) {
  const std::optional<Grundbuch> vorher = grundbuch;
  Ausgang ausgang;
  try {
    ausgang = AlsEinheit(a.mask, kvi::tabelle::kMAND3,
                         [&] { return Schritte(a, r, grundbuch ? &*grundbuch : nullptr); });
  } catch (const Verweigert& v) {
    grundbuch = vorher;
    AblehnungMelden(a.mask, v.Fehler(), kDone);
    NichtStorniert(a.mask, r);
    return false;
  }
  if (ausgang.Gut()) return true;
  grundbuch = vorher;
  Melden(a.mask, ausgang, kDone);
  if (!r.meldung.empty()) NichtsGeaendertMelden(a.mask, r.meldung);
  if (!NenntRechnung(ausgang, r)) NichtStorniert(a.mask, r);
  return false;
}

int Stornieren(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(kListe));
  TListBox* liste = info.List();
  if (!liste || liste->GetSelCount() <= 0) return kDone;

  const Auftrag a = StornoAuftragLesen(mask, args);
  if (!BuchungenGenannt(mask, Buchungsgruppe(args).has_value()) || !StornoDatumGegeben(a))
    return kDone;
  if (a.anteilFehler) return AblehnungMelden(a.mask, *a.anteilFehler, kDone);
  std::vector<int> zeilen = SelectedLines(*liste);
  if (a.Modus1())
    zeilen =
        liste->GetSelIndex() >= 0 ? std::vector<int>{liste->GetSelIndex()} : std::vector<int>{};

  // The journal's folder part goes into a path: refused before anything is written.
  std::optional<Grundbuch> grundbuch;
  for (int item = kErsteGruppe; item <= kLetzteGruppe && !grundbuch;) {
    const Tripel t = TripelAb(args, item);
    if (t.tabelle == kvi::tabelle::kGRUNDB) {
      grundbuch.emplace(mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung, a.praefix);
      if (!grundbuch->PraefixGueltig()) return Melden(mask, grundbuch->PraefixAbgelehnt(), kDone);
    }
    item += t.tabelle == kvi::tabelle::kTBTBILL ? kZeitGruppeItems : 3;
  }
  const unsigned short euroAb = KVI_Datum().KVI_DateToJulian(1, 1, 2002);

  for (int index : zeilen) {
    const std::string zeile = ReadListLine(*liste, index, kZeileHoechstens);
    Rechnung r = RechnungAusZeile(zeile, a.Modus1());
    if (r.buchTag < euroAb) {
      // Only this invoice is left out; the run goes on with the next.
      HinweisMelden(mask, kVorDemEuro, "Systemmeldung", MB_OK | MB_ICONWARNING);
      continue;
    }
    // An invoice refused for itself is passed over, its box naming it; the run goes on.
    if (const std::string falsch = BetraegeGeprueft(r); !falsch.empty()) {
      Verweigern(mask, falsch);
      continue;
    }
    // Read before the invoice's records are held; the look-up has shown why it failed.
    if (!EmpfaengerLesen(a, r)) {
      NichtStorniert(mask, r);
      continue;
    }
    RechnungStornieren(a, r, grundbuch);
  }
  return kDone;
}

}  // namespace

bool EmpfaengerLesen(const Auftrag& a, Rechnung& r) {
  if (a.Modus1()) return true;
  if (r.auslagen > 0) {
    char konto[16] = {};
    AuslagenKontoLesen(a.mask, r.ustSatz, konto, sizeof konto);
    r.auslagenKonto = konto;
  }
  bool gescheitert = false;
  const int32_t partei = VerknuepftenBeteiligtenLesen(a.mask, r.akte, r.empfaenger, &gescheitert);
  if (gescheitert) return false;
  char nation[8] = {};
  if (!MandantNationLesen(a.mask, partei, nation, sizeof nation)) return false;
  const SteuerStatus status = SteuerStatusDerNation(a.mask, nation, &gescheitert);
  if (gescheitert) return false;
  r.eu = status == SteuerStatus::EU;
  if (status == SteuerStatus::Drittland) HonorarEGNKontoLesen(a.mask, r.egnKonto);
  return true;
}

}  // namespace kvi::notarstorno

using namespace kvi;

// KaViKosStorno: the run takes each selected invoice once into its cancellation ("bereits
// storniert"), and each invoice is a step of its own: the invoices done before a failure stay
// cancelled.
static constexpr Erklaerung kStornoErklaerung{Nahme::Einmal, "", "Rechnung -> Storno",
                                              Ausnahme::EineEinheitJePosten,
                                              "jede Rechnung des Laufs ist ein Schritt"};

KVI_EXPORT int KaViKosStorno(CKVI_Window* mask, int, const char* args) {
  return Guarded(mask, args, kStornoErklaerung, kFailedNegative,
                 [&] { return notarstorno::Stornieren(mask, Args(args)); });
}
