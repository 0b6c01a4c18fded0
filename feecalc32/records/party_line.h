// The party list of a file as the host fills it for the billing masks: lines of up to 200
// characters with the party's code, role, name and number at fixed columns.
#pragma once

#include <string_view>

#include "common/list_line.h"

namespace kvi::partei {

constexpr Spalte kCode{120, 5};
constexpr Spalte kRolle{130, 2};
constexpr Spalte kName{134, 30};
constexpr Spalte kNummer{165, 15};

// The role of a legal-expenses insurer.
constexpr std::string_view kRechtsschutzVersicherer = "RV";

}  // namespace kvi::partei
