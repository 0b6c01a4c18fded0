// The outside services that the system calls (clearing house, mail, document and journal
// stores, document history, the PDF converter) are stand-ins. Each records every call with its
// arguments and result in the user-interface journal, and answers from the script that a test
// or scenario sets: answers queued per service for its next calls, and settings that hold until
// they are changed (a library left out, a function dropped from it).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvi {

// One scripted answer of a service: named values ("status" = "3", "number" = "17").
using ServiceAnswer = std::map<std::string, std::string>;

class ServiceScript {
 public:
  static ServiceScript& Instance();

  // Queues an answer for the next call of `service`, first in, first out.
  void Answer(const std::string& service, ServiceAnswer answer);
  // The next queued answer of `service`; an empty answer (the service's own defaults) when none
  // is queued.
  ServiceAnswer Next(const std::string& service);

  // Settings: "absent pdfprint3", "missing pdfprint3 KVI_FileToFORMATEx", ...
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);
  // The setting's value, or `fallback` when it is not set.
  std::string Setting(const std::string& name, const std::string& fallback = "") const;
  // The setting's value as an unsigned number (strtoul's reading), or `fallback` when it is not
  // set or empty.
  unsigned long SettingNumber(const std::string& name, unsigned long fallback = 0) const;
  bool IsSet(const std::string& name) const;

  // Forgets every answer and setting.
  void Clear();

  // The queued answers, and the queues set to them again: the host's check of every call runs a
  // call once more with the answers the first run had.
  using Queues = std::map<std::string, std::deque<ServiceAnswer>>;
  const Queues& Queued() const { return answers_; }
  void SetQueued(Queues queues) { answers_ = std::move(queues); }

 private:
  Queues answers_;
  std::map<std::string, std::string> settings_;
};

// The value `name` of an answer as a number; `fallback` when the answer does not name it.
long AnswerNumber(const ServiceAnswer& answer, const std::string& name, long fallback);
// The value `name` of an answer as a text; `fallback` when the answer does not name it.
std::string AnswerText(const ServiceAnswer& answer, const std::string& name,
                       const std::string& fallback = "");

// Records a call of an outside service in the journal: "KVI_StartAnwVSTransfer(7, ***,
// "\OUT\AT.txt") -> 0". Arguments are given as the journal shows them (Quoted texts, numbers,
// "***" for a secret, which never reaches the journal).
void RecordServiceCall(const std::string& service, const std::vector<std::string>& arguments,
                       const std::string& result);
// The status that the script answers for the next call of `service` (its answer's "status"),
// 0 when none is queued. A service that is answered a status fails with it and does nothing.
int ScriptedStatus(const std::string& service);
// Asks the system to open the file `path` in the user's text editor: a request with the path as
// its one argument, never a command line built from it. Recorded as a call of the service
// "Texteditor"; nothing is started. The script's "status" for "Texteditor" refuses the request.
// True when the request was made.
bool OpenInTextEditor(const std::string& path);

// A text argument as the journal shows it: in double quotes ("null" for a null pointer).
std::string Quoted(const char* text);

// Asks for a file to be shown in the user's text editor. Nothing is started (the stand-ins start
// no program): the request is recorded as a call of the service "Editor" with the path as its
// one argument, as a program would be handed it, never as a command line to run.
void ShowInEditor(const std::string& windowsPath);

}  // namespace kvi
