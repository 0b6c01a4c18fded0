// The answer files that the AnwVS clearing house returns for each transfer (AnwVSAntwortdatei),
// named as the transfer file is: two characters of the path's name, the seven digits and the
// two-digit year of the invoice number, '_', the kind letter, "T" or '_' for a test transfer or
// not, '_', the date and the answer extension ("AT000012312_R_20120505.ant").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/mask_function.h"

namespace kvi::anwvs {

// The invoice number "nnnnnnn/yy" that the name of an answer file carries in its characters 2-10,
// or none for a name shorter than 14 characters or without digits there.
std::optional<std::string> RechnungDerAntwort(std::string_view dateiName);

// Modes of KaViKorAnwVs (transfers/modes.cpp).
int AntwortDateienListen(CKVI_Window* mask, const Args& args);
int AntwortDateiLoeschen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::anwvs
