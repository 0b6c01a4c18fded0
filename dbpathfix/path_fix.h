// dbpathfix: repairs the folder of the reference database ("SYSTEM_DB"/"OrgDB") in the system
// ini file when the folder it names does not exist, by pointing it at the reference database
// below the data root. Started by the setup or update; the word "silent" anywhere in its command
// line keeps it from showing anything.
#pragma once

namespace kvi {

// The whole run on `commandLine`; returns the program's exit code: 0, or 1 when the system ini
// could not be written (said in a box unless the run is silent).
int DbPfadKorrektur(const char* commandLine);

}  // namespace kvi
