// mailquit: closes the mail client through its automation object, so that the files it holds are
// released before an update. Started by the setup or update.
#pragma once

namespace kvi {

// The whole run; returns the program's exit code: 0 when the client is closed or not installed,
// 1 when it could not be closed (a message says why).
int MailprogrammBeenden();

}  // namespace kvi
