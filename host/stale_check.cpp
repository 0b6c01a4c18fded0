// The check of output left from the call before (--check-stale). A call that answers as done
// writes, or empties, every output field its declaration names on the way it took; a field that
// it does not even look up keeps what the call before it wrote there, and the host stores or
// shows that value as this call's (another claim's contract date, the previous position's
// interest). The host remembers, for each function, the fields its calls filled and the values
// they left there, under the declaration in force (a mode's row, a sub-mode's own declaration):
// a later call under the same declaration that answers as done, that names such a field as its
// output, that finds it still holding that value, and that neither looks it up nor changes it,
// has left it standing: a finding. It costs no copy of the process: it watches the call itself.
// Not output fields: the lists (a call fills them, appends to them or keeps them as its input),
// the masks' own state, the fields that carry an object of the host, buttons, and the ranges of
// fields a call enables or clears (F<a>..<b>).
#include <set>
#include <string>
#include <vector>

#include "common/declaration_check.h"
#include "host/scenario.h"
#include "host/world.h"
#include "maskwin3/field_watch.h"
#include "maskwin3/mask_journal.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "owl/owl.h"
#include "winapi/guarded_call.h"

namespace kvi::host {

namespace {

// The fields the running call looked up.
std::set<std::pair<CKVI_Window*, int>>& Angesehen() {
  static std::set<std::pair<CKVI_Window*, int>> felder;
  return felder;
}

bool& FuerErkundung() {
  static bool an = false;
  return an;
}

void AnsehenVermerken(CKVI_Window& mask, int number) {
  Angesehen().insert({&mask, number});
  if (FuerErkundung()) NoteFieldLookup(mask, number);
}

// The declaration's tokens without the ranges of fields a call enables or clears (F<a>..<b>):
// a field of such a range is one the call switches, not one it hands out; and without the flags
// that the sheet changed (G<n>), which a call sets when it changed the sheet and otherwise leaves
// standing on purpose: they say "changed since stored", not what this call handed out.
std::string OhneBereiche(const char* aendert) {
  std::string tokens;
  std::string token;
  const std::string text = aendert ? aendert : "";
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      const std::size_t art = token.find_first_not_of('^');
      const bool flagge = art != std::string::npos && token[art] == 'G';
      if (!token.empty() && token.find("..") == std::string::npos && !flagge)
        tokens += (tokens.empty() ? "" : " ") + token;
      token.clear();
    } else {
      token += text[i];
    }
  }
  return tokens;
}

bool Ausgabefeld(const MaskField& f) {
  switch (f.kind) {
    case FieldKind::List:
    case FieldKind::MultiList:
    case FieldKind::Combo:
    case FieldKind::Button:
    case FieldKind::Control:
      return false;
    case FieldKind::Long:
      return !kvi::CarriedKeptOrLive(static_cast<int32_t>(f.longValue));
    default:
      return true;
  }
}

// A field as the check compares it: every value it holds.
std::string Stand(const MaskField& f) {
  return f.Text() + '\x01' + std::to_string(f.doubleValue) + '\x01' + std::to_string(f.longValue) +
         '\x01' + std::to_string(f.dateValue) + '\x01' + std::to_string(f.byteValue);
}

// Whether a field holds something a host would store: not blank, not 0, a date.
bool HaeltEtwas(const MaskField& f) {
  switch (f.kind) {
    case FieldKind::Double:
      return f.doubleValue != 0;
    case FieldKind::Long:
      return f.longValue != 0;
    case FieldKind::Date:
      return f.dateValue != 0xFFFF && f.dateValue != 0;
    case FieldKind::Byte:
      return f.byteValue != 0;
    default:
      return f.Text().find_first_not_of(" 0,.") != std::string::npos;
  }
}

}  // namespace

Scenario::StaleWatch Scenario::BeforeStale() {
  StaleWatch watch;
  watch.on = options_.checkStale || options_.explore || staleNoted_;
  if (!watch.on) return watch;
  for (const auto& [name, mask] : masks_)
    for (const auto& [number, f] : mask->Fields())
      if (Ausgabefeld(*f)) watch.stands[{name, number}] = Stand(*f);
  Angesehen().clear();
  FuerErkundung() = watchReads_;
  return watch;
}

kvi::FieldWatch Scenario::StaleLookupWatch(const StaleWatch& watch) const {
  if (watch.on) return &AnsehenVermerken;
  return watchReads_ ? &NoteFieldLookup : nullptr;
}

void Scenario::AfterStale(const Statement& s, CKVI_Window* mask, const StaleWatch& watch) {
  if (!watch.on) return;
  FuerErkundung() = false;
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (!report.gelaufen || report.abgelehnt || !report.erklaerung) return;
  const std::string& function = s.words[1];
  auto& filled = filled_[function];
  // What the call before left and this call passed by.
  if (options_.checkStale) {
    std::set<std::pair<std::string, int>> outputs;
    const std::string tokens = OhneBereiche(report.erklaerung->aendert);
    for (const auto& [level, number] : kvi::NamedFields(tokens.c_str(), ArgsOf(s).c_str(), mask))
      if (CKVI_Window* at = mask->MaskAtLevel(level)) outputs.insert({MaskName(at), number});
    std::vector<std::string> left;
    for (const auto& [field, was] : filled) {
      if (was.erklaerung != report.erklaerung || !outputs.count(field)) continue;
      CKVI_Window* at = MaskByName(field.first);
      const auto before = watch.stands.find(field);
      if (!at || before == watch.stands.end() || before->second != was.stand) continue;
      const MaskField* f =
          at->Fields().count(field.second) ? at->Fields().at(field.second).get() : nullptr;
      if (!f || Angesehen().count({at, field.second}) || Stand(*f) != was.stand) continue;
      left.push_back(field.first + "." + std::to_string(field.second) + " hält noch \"" + was.text +
                     "\" vom Aufruf in Zeile " + std::to_string(was.line));
    }
    if (!left.empty())
      Finding(s, "Ausgabe vom Aufruf davor stehen gelassen, " + Declared(report) + ":", left);
  }
  // What this call filled, for the calls after it.
  for (const auto& [name, m] : masks_)
    for (const auto& [number, f] : m->Fields()) {
      const auto before = watch.stands.find({name, number});
      if (before == watch.stands.end() || !Ausgabefeld(*f)) continue;
      const std::string now = Stand(*f);
      if (now == before->second) continue;
      if (HaeltEtwas(*f))
        filled[{name, number}] = {report.erklaerung, now, f->Text(), s.lineNo};
      else
        filled.erase({name, number});
    }
}

}  // namespace kvi::host
