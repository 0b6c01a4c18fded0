// The check of what a call declares it may change on its masks (`aendert` of its `Erklaerung`,
// winapi/guarded_call.h): which fields, lists and masks a declaration names for the call's
// argument items, and which of the call's changes on the masks it does not name. The guard
// (common/guard.h) runs it at the end of every outermost call while the check is on
// (ErklaerungPruefen: the host's check of every call, every unit test); the host's check of
// a repeat and of a refusal reads the same names.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "winapi/guarded_call.h"

namespace kvi {

// What `aendert` lets a call change: (level, field number) for each field and list its tokens
// name, read from the call's argument items `args` and, for a transfer definition (U<n>), from
// the definition of that name on the mask at its level; (level, MaskJournal::kMaskItself) for
// the mask's own caption and state (M). Level 0 is `mask`, -1 its parent, -2 the parent's parent.
std::set<std::pair<int, int>> NamedFields(const char* aendert, const char* args, CKVI_Window* mask);

// The tokens of `aendert` of one kind (N: fields a repeat sets to say "nothing new"; H: lists the
// host fills afresh before each call), as a text of tokens parted by blanks.
std::string TokensOfKind(const char* aendert, char kind);

// Every change that the running call left on the masks (maskwin3/mask_journal.h) and that
// `erklaerung` does not name for the call's items `args` on `mask`, each as a German text
// ("änderte Feld 3", "änderte Feld 1 der Elternmaske", "änderte Titel oder Zustand der Maske").
std::vector<std::string> NichtErklaerteAenderungen(const Erklaerung& erklaerung, const char* args,
                                                   CKVI_Window* mask);

}  // namespace kvi
