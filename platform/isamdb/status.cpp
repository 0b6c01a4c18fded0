/*
 * Turns a numeric status into German text for the clerk. One switch holds the wording; the two
 * formatting functions both call it and differ only in where they put the full stop. Nothing here
 * keeps state, so the calls need no order.
 */
#include "isamdb/status.h"

namespace isam {

// Returns string literals, never null: the pointer needs no freeing, and the callers below can
// build a std::string from it directly. Since the parameter is an int, any number may come in,
// even one outside IsamStatus.
const char* StatusCause(int status) {
  switch (status) {
    case ISAM_RECORD_IN_USE:
    case ISAM_FILE_IN_USE:
      return "Ein anderer Arbeitsplatz bearbeitet diese Daten gerade. Bitte versuchen Sie es in "
             "einem Augenblick noch einmal.";
    case ISAM_DISK_FULL:
      return "Der Datenträger der Datenbank ist voll. Bitte schaffen Sie Platz auf dem "
             "Datenträger und versuchen Sie es dann noch einmal.";
    case ISAM_ACCESS_DENIED:
      return "Die Datenbank darf von diesem Arbeitsplatz aus nicht geändert werden (keine "
             "Schreibberechtigung). Bitte wenden Sie sich an Ihren Systembetreuer.";
    case ISAM_FILE_NOT_FOUND:
      return "Die Datei der Datenbank wurde nicht gefunden. Bitte wenden Sie sich an Ihren "
             "Systembetreuer.";
    case ISAM_DIRECTORY_ERROR:
      return "Der Ordner der Datenbank fehlt oder ist nicht erreichbar. Bitte wenden Sie sich an "
             "Ihren Systembetreuer.";
    case ISAM_SESSION_INVALID:
      return "Die Verbindung zum Datenbankserver ist abgerissen. Bitte versuchen Sie es noch "
             "einmal; bleibt der Server unerreichbar, wenden Sie sich an Ihren Systembetreuer.";
    case ISAM_TIMEOUT:
      return "Der Datenbankserver hat die Anweisung abgebrochen, weil sie länger dauerte, als "
             "seine Zeitgrenze für Anweisungen (statement_timeout) erlaubt, oder weil sie dort "
             "abgebrochen wurde. Bitte versuchen Sie es noch einmal; geschieht es wieder, wenden "
             "Sie sich an Ihren Systembetreuer.";
    // The factor of three is fixed wording, not computed here, so it has to be kept in step with
    // the server's bound by hand.
    case ISAM_UNIT_IDLE:
      return "Der Datenbankserver hat den Schritt beendet, weil dieser Arbeitsplatz die Kanzlei "
             "länger gesperrt hielt, als der Server einen Schritt ohne Anweisung warten lässt "
             "(dreimal die Wartezeit auf die Sperre der Kanzlei), so dass die anderen "
             "Arbeitsplätze nicht länger warten mussten. Bitte wiederholen Sie den Schritt.";
    case ISAM_OFFICE_MOVED:
      return "Die Datenbank der Kanzlei ist umgezogen (kvimove), seit die Kanzlei an diesem "
             "Arbeitsplatz geöffnet wurde; hier wird nichts mehr gespeichert. Bitte schließen Sie "
             "die Kanzlei und öffnen Sie sie wieder.";
    case ISAM_IO_ERROR:
      return "Die Datenbank konnte nicht gelesen oder geschrieben werden; die Datei kann "
             "beschädigt sein. Bitte wenden Sie sich an Ihren Systembetreuer.";
    // Failures without a case land here too, such as 86, so an empty text does not mean success.
    default:
      return "";
  }
}

std::string StatusWithCause(int status) {
  const std::string cause = StatusCause(status);
  // The full stop after the bracket stands in either case: status 4 gives "(Fehlerstatus 4)." and
  // nothing more.
  return "(Fehlerstatus " + std::to_string(status) + ")." + (cause.empty() ? "" : " " + cause);
}

std::string StatusInSentence(int status) {
  const std::string cause = StatusCause(status);
  // Here the full stop comes only with a cause, so 86 leaves the sentence open for the caller,
  // while 18 ends with the cause's own full stop.
  return "(Fehlerstatus " + std::to_string(status) + ")" + (cause.empty() ? "" : ". " + cause);
}

}  // namespace isam
