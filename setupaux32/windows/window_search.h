// Windows of other programs found by a part of their text, and the waits for the database
// engine's installer: until its options dialog shows (its options then set, two of them hidden)
// or until all of its windows are gone. A wait pauses between its polls and ends at the latest
// after kHoechsteWartezeit, as it ends when the awaited window stays absent.
#pragma once

#include <chrono>
#include <string>

#include "winapi/winapi.h"

namespace kvi::setup {

constexpr unsigned kPauseMs = 100;
constexpr std::chrono::minutes kHoechsteWartezeit{15};
constexpr int kTitelLaenge = 80;  // only the first 80 characters of a title are searched

// The first top-level window (with `parent`: the first child of it) whose text holds `text`,
// case-sensitive; null when none. Paint and timer messages of the thread are dispatched before
// and after each test, all others discarded.
HWND FensterSuchen(const std::string& text, HWND parent = nullptr);

}  // namespace kvi::setup
