/*
 * Answers a help request from the service script: the result, 1 unless scripted, is fetched before
 * the call is journaled, because the journal line ends with it, and is then returned.
 */
#include "officecore3/help.h"

#include <string>

#include "owl/owl.h"
#include "winapi/services.h"

extern "C" int KVI_DisplayHelp(HWND owner, const char* file, unsigned command, unsigned long data,
                               int flag) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("KVI_DisplayHelp");
  int result = static_cast<int>(kvi::AnswerNumber(answer, "result", 1));
  kvi::RecordServiceCall("KVI_DisplayHelp",
                         {kvi::WindowArgument(owner), kvi::Quoted(file), std::to_string(command),
                          std::to_string(data), std::to_string(flag)},
                         std::to_string(result));
  return result;
}
