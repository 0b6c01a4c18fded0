/*
 * Plays the part of outside services: answers come from a script and calls go to the journal. A
 * test queues answers or sets settings on the one shared ServiceScript. A service function first
 * takes its answer from the queue, then hands arguments and result to RecordServiceCall, since the
 * journal line holds both. Settings stay until changed, while an answer is used up by the call
 * that takes it.
 */
#include "winapi/services.h"

#include <cstdlib>

#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace kvi {

ServiceScript& ServiceScript::Instance() {
  static ServiceScript script;
  return script;
}

void ServiceScript::Answer(const std::string& service, ServiceAnswer answer) {
  answers_[service].push_back(std::move(answer));
}

ServiceAnswer ServiceScript::Next(const std::string& service) {
  auto it = answers_.find(service);
  // A queue stays in the map after its last answer is taken, so the empty check is needed as well:
  // front() on an empty deque is undefined.
  if (it == answers_.end() || it->second.empty()) return {};
  ServiceAnswer answer = std::move(it->second.front());
  it->second.pop_front();
  return answer;
}

void ServiceScript::Set(const std::string& name, const std::string& value) {
  settings_[name] = value;
}

void ServiceScript::Unset(const std::string& name) {
  settings_.erase(name);
}

std::string ServiceScript::Setting(const std::string& name, const std::string& fallback) const {
  auto it = settings_.find(name);
  return it == settings_.end() ? fallback : it->second;
}

unsigned long ServiceScript::SettingNumber(const std::string& name, unsigned long fallback) const {
  const std::string value = Setting(name);
  // Text that does not begin with a number gives 0, not the fallback.
  return value.empty() ? fallback : std::strtoul(value.c_str(), nullptr, 10);
}

bool ServiceScript::IsSet(const std::string& name) const {
  return settings_.count(name) != 0;
}

void ServiceScript::Clear() {
  answers_.clear();
  settings_.clear();
}

long AnswerNumber(const ServiceAnswer& answer, const std::string& name, long fallback) {
  auto it = answer.find(name);
  // The fallback stands only for a missing name; a value that is present but empty reads as 0.
  return it == answer.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 10);
}

std::string AnswerText(const ServiceAnswer& answer, const std::string& name,
                       const std::string& fallback) {
  auto it = answer.find(name);
  return it == answer.end() ? fallback : it->second;
}

void RecordServiceCall(const std::string& service, const std::vector<std::string>& arguments,
                       const std::string& result) {
  // What goes to a service can not be taken back: the check of every call stops it here.
  AusgangPruefen();
  MarkWrite(WriteChannel::Service);
  JournalEntry entry;
  entry.kind = JournalEntry::Kind::Call;
  entry.caption = service;
  std::string text = service + "(";
  // For service "Texteditor", one quoted argument and result "0" the text becomes:
  // Texteditor("a.txt") -> 0. An empty result drops the arrow.
  for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + arguments[i];
  text += ")";
  if (!result.empty()) text += " -> " + result;
  entry.text = text;
  Journal::Instance().Record(std::move(entry));
}

int ScriptedStatus(const std::string& service) {
  // This removes the whole answer from the queue, so it may be called only once for a service
  // call.
  return static_cast<int>(AnswerNumber(ServiceScript::Instance().Next(service), "status", 0));
}

bool OpenInTextEditor(const std::string& path) {
  int status = ScriptedStatus("Texteditor");
  RecordServiceCall("Texteditor", {Quoted(path.c_str())}, std::to_string(status));
  return status == 0;
}

std::string Quoted(const char* text) {
  return text ? "\"" + std::string(text) + "\"" : "null";
}

void ShowInEditor(const std::string& windowsPath) {
  RecordServiceCall("Editor", {Quoted(windowsPath.c_str())}, "");
}

}  // namespace kvi
