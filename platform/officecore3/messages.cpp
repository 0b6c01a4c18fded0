// The numbered messages of the host and how they are shown.
//
// The shown text is the message's text, then ": " and the detail when the caller formats one
// (a table or record name, a path, a field name), else a closing point:
//   14237 with "%s" and "GEBUE"  ->  "Datensatz nicht gefunden: GEBUE"
//   14232 with " "               ->  "Nicht genügend Arbeitsspeicher."
#include "officecore3/messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "winapi/journal.h"

namespace {

struct Message {
  int number;
  const char* text;  // without closing point: the detail or the point follows
};

constexpr Message kMessages[] = {
    {10404, "Das Feld fehlt in der Satzbeschreibung"},
    {12033, "Nicht genügend Arbeitsspeicher für den Schlüsselpuffer"},
    {14207, "Nicht genügend Arbeitsspeicher für den Zeilen- oder Übertragungspuffer"},
    {14210, "Die Datei kann nicht angelegt werden"},
    {14227, "Die gewählte Zeile ist leer"},
    {14228, "Das Feld ist in der Maske nicht vorhanden"},
    {14230, "Der Datensatz kann nicht geändert werden"},
    {14232, "Nicht genügend Arbeitsspeicher"},
    {14236, "Die Übertragungsdefinition ist nicht vorhanden"},
    {14237, "Datensatz nicht gefunden"},
    {14249, "Der Datensatzpuffer kann nicht angelegt werden"},
    {21001, "Über dieser Zeile steht keine Wertzeile"},
    {21002, "Der Nenner des Gebührensatzes ist 0"},
    {21003, "Der Datensatz kann nicht gelöscht werden"},
    {21004, "Der Datensatz kann nicht geschrieben werden"},
    {21005, "Diese Zeile darf nicht gelöscht werden"},
    {21006, "Eine Gebühr, die diese Gebühr ausschließt, steht bereits in der Instanz"},
    {21007, "Für die Gesamtsumme muss die letzte Zeile des Kostenblatts gewählt sein"},
    {21008, "Ein Beteiligter hat keinen Anteil"},
    {21009, "Die Gebührennummer steht bereits in der Instanz"},
    {21214, "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden"},
    {21215, "Die Tabelle kann nicht geschlossen werden"},
};

constexpr const char* kUnknownMessage = "Unbekannte Meldung";

bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string FormatDetail(const char* format, va_list args) {
  if (!format) return {};
  va_list sizing;
  va_copy(sizing, args);
  int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  if (length <= 0) return {};
  std::string detail(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(detail.data(), detail.size(), format, args);
  detail.resize(static_cast<std::size_t>(length));
  return detail;
}

}  // namespace

namespace kvi {

const char* MessageText(int number) {
  for (const Message& m : kMessages)
    if (m.number == number) return m.text;
  return "";
}

}  // namespace kvi

extern "C" {

int _ErrorMessage(HWND owner, int reserved1, int reserved2, int number, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string detail = FormatDetail(format, args);
  va_end(args);

  std::string text = kvi::MessageText(number);
  if (text.empty()) text = kUnknownMessage;
  if (IsBlankText(detail))
    text += '.';
  else
    text += ": " + Trimmed(detail);

  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Message;
  entry.number = number;
  entry.text = std::move(text);
  entry.window = owner;
  kvi::Journal::Instance().Record(std::move(entry));
  return IDOK;
}

}  // extern "C"
