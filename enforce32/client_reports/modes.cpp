// KaViZvFuBRFILEWRITE: the client reporting files. Item 0 is the mode.
#include "common/modes.h"

#include "enforce32/client_reports/client_reports.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::meldung;

KVI_EXPORT int KaViZvFuBRFILEWRITE(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, NegativSatz, kFailed},             // client_reports/records.cpp
      {2, SachstandSatz, kFailed},           // client_reports/records.cpp
      {3, FremdgeldSatz, kFailed},           // client_reports/records.cpp
      {4, AktenDurchlauf, kFailed},          // client_reports/file_walk.cpp
      {5, MeldeSatzM, kFailed},              // client_reports/cover_sheet.cpp
      {6, MeldeSatzS, kFailed},              // client_reports/records.cpp
      {7, MeldeSatzB, kFailed},              // client_reports/records.cpp
      {8, SemikolonZeile, kFailed},          // client_reports/records.cpp
      {9, SatzA, kFailed},                   // client_reports/records.cpp
      {10, SatzB, kFailed},                  // client_reports/records.cpp
      {11, SatzC, kFailed},                  // client_reports/records.cpp
      {12, AdressZeile, kFailed},            // client_reports/records.cpp
      {13, SaldenZeile, kFailed},            // client_reports/records.cpp
      {kAnyOtherMode, NurOeffnen, kFailed},  // client_reports/records.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
