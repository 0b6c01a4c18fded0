// KaViZvFuBRFILEWRITE: the client reporting files. Item 0 is the mode.
#include "common/modes.h"

#include "enforce32/client_reports/client_reports.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::meldung;

KVI_EXPORT int KaViZvFuBRFILEWRITE(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, NegativSatz, kUnerklaert, kFailed},             // client_reports/records.cpp
      {2, SachstandSatz, kUnerklaert, kFailed},           // client_reports/records.cpp
      {3, FremdgeldSatz, kUnerklaert, kFailed},           // client_reports/records.cpp
      {4, AktenDurchlauf, kUnerklaert, kFailed},          // client_reports/file_walk.cpp
      {5, MeldeSatzM, kUnerklaert, kFailed},              // client_reports/cover_sheet.cpp
      {6, MeldeSatzS, kUnerklaert, kFailed},              // client_reports/records.cpp
      {7, MeldeSatzB, kUnerklaert, kFailed},              // client_reports/records.cpp
      {8, SemikolonZeile, kUnerklaert, kFailed},          // client_reports/records.cpp
      {9, SatzA, kUnerklaert, kFailed},                   // client_reports/records.cpp
      {10, SatzB, kUnerklaert, kFailed},                  // client_reports/records.cpp
      {11, SatzC, kUnerklaert, kFailed},                  // client_reports/records.cpp
      {12, AdressZeile, kUnerklaert, kFailed},            // client_reports/records.cpp
      {13, SaldenZeile, kUnerklaert, kFailed},            // client_reports/records.cpp
      {kAnyOtherMode, NurOeffnen, kUnerklaert, kFailed},  // client_reports/records.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
