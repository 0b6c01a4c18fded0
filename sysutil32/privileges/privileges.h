// Membership of the current user in the built-in groups, and what it allows for the update of
// the program loader on this workstation.
#pragma once

#include "common/visibility.h"

namespace kvi::sysutil {

// The groups INT_HasPrivileg asks for; any other value asks for the users.
constexpr int kAdministratoren = 1;
constexpr int kHauptbenutzer = 2;

// The codes of KVI_GetLoaderUpdateInformation.
constexpr int kLoaderUpdate = 1;          // the user may update the loader
constexpr int kLoaderNoUpdate = 2;        // the user may not
constexpr int kLoaderRemote = 16;         // a terminal-server session
constexpr int kLoaderServerAdmin = 32;    // a server, the user an administrator
constexpr int kLoaderServerNoAdmin = 64;  // a server, the user not

}  // namespace kvi::sysutil

// True when the current user belongs to the built-in group: 1 administrators, 2 power users,
// any other value users. False when the answer can not be found out.
KVI_VISIBLE bool INT_HasPrivileg(int group);
