// The menu commands of the form window (menus 123 and 124 of the library's resources).
#pragma once

namespace kvi::formular {

// A job with neither edit flag gets this menu, a print job among them, although its window is
// never shown.
constexpr int kMenuAnsicht = 123;     // view jobs
constexpr int kMenuBearbeiten = 124;  // edit jobs

// These numbers arrive by value from the menus, so each has to match its menu item; the response
// table in formular.cpp leads each one to its handler.
constexpr int CM_DRUCKEN = 9990;
constexpr int CM_BEENDEN = 24310;
constexpr int CM_ZOOMEN = 24311;
constexpr int CM_ZOOM_HOEHE = 24312;
constexpr int CM_ZOOM_BREITE = 24313;
constexpr int CM_ZOOM_MEHRERE = 24314;
constexpr int CM_DRUCKEROFFSET = 24341;
constexpr int CM_HILFE = 24400;
constexpr int CM_SCHRIFTART = 24401;  // also the info items of both menus
constexpr int CM_RASTER = 24402;
constexpr int CM_MAKRO = 24403;
constexpr int CM_SEITE = 24500;
constexpr int CM_SEITE_EINFUEGEN = 24501;
constexpr int CM_SEITE_ANHAENGEN = 24502;
constexpr int CM_SEITE_LOESCHEN = 24503;
constexpr int CM_OBJEKT_NEU = 24600;
constexpr int CM_OBJEKT_AENDERN = 24601;
constexpr int CM_OBJEKT_UMWANDELN = 24602;
constexpr int CM_OBJEKT_SCHRIFT = 24603;
constexpr int CM_OBJEKT_FARBE = 24604;
constexpr int CM_KOPIEREN = 24605;
// Enabled by what the engine's form clipboard holds, unlike the object commands around it, which
// depend on the object count.
constexpr int CM_EINFUEGEN = 24606;
constexpr int CM_AUSSCHNEIDEN = 24607;
constexpr int CM_LOESCHEN = 24608;
constexpr int CM_RANDFARBE = 24609;
constexpr int CM_EIGENSCHAFTEN = 24610;
constexpr int CM_UMRISS = 24611;
constexpr int CM_GROESSE = 24612;
// The six arranging commands do not pass these numbers on: their handlers give the engine the
// codes 1, 2, 4, 8, 64 and 128.
constexpr int CM_LINKS = 24615;
constexpr int CM_RECHTS = 24616;
constexpr int CM_OBEN = 24617;
constexpr int CM_UNTEN = 24618;
constexpr int CM_BREITE = 24620;
constexpr int CM_HOEHE = 24621;
constexpr int CM_EINSTELLUNGEN = 24700;
constexpr int CM_EINGABEREIHENFOLGE = 24701;
constexpr int CM_TESTMODUS = 24702;
constexpr int CM_VERFALLSDATUM = 24703;

}  // namespace kvi::formular
