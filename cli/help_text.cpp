#include "help_text.h"

namespace qex::cli {
namespace {

constexpr std::string_view ProgramHelp = R"(Aufruf: qex BEFEHL [OPTIONEN] [DATEI...]

qex macht aus einem Bitstrom aus Fünfergruppen Text aus 32 Zeichen
(Leerzeichen, A bis Z und . , : - #) und aus solchem Text wieder einen Bitstrom.

Befehle:
  decode   Bitstrom in Text umwandeln
  tally    Kodierungstabelle mit der Anzahl jedes Zeichens ausgeben
  encode   Text in einen Bitstrom umwandeln

Ohne DATEI oder für „-“ liest qex die Standardeingabe; mehrere Dateien
liest es nacheinander wie eine einzige.

  -h, --help   diese Hilfe; „qex BEFEHL --help“ beschreibt einen Befehl
  --version    die Version

Rückgabewert: 0 bei Erfolg, 1 wenn encode ein Zeichen nicht kodieren kann,
2 bei falschem Aufruf, Lese- oder Schreibfehlern und jedem anderen Fehler.
)";

constexpr std::string_view DecodeHelp = R"(Aufruf: qex decode [DATEI...]

Liest den Bitstrom, behält nur die Ziffern 0 und 1 und schreibt für jede
Gruppe aus fünf Ziffern ihr Zeichen auf die Standardausgabe, am Ende einen
Zeilenumbruch. Eine Gruppe darf über das Ende einer Datei hinausgehen.
Ziffern nach der letzten vollständigen Gruppe werden nicht dekodiert; wie
viele es sind, steht auf der Standardfehlerausgabe.
)";

constexpr std::string_view TallyHelp = R"(Aufruf: qex tally [--format table|csv|json] [DATEI...]

Dekodiert den Bitstrom wie „qex decode“ und gibt die Kodierungstabelle aus:
32 Zeilen mit Index, Zeichen, Anzahl und Binär.

  --format table   ausgerichtete Tabelle (Vorgabe)
  --format csv     CSV nach RFC 4180 (Zeilenende CR LF)
  --format json    JSON: eine Liste aus 32 Objekten
)";

constexpr std::string_view EncodeHelp = R"(Aufruf: qex encode [DATEI...]

Wandelt UTF-8-Text in einen Bitstrom: Gruppen aus fünf Ziffern, durch ein
Leerzeichen getrennt, elf Gruppen je Zeile. Kleinbuchstaben werden zu
Großbuchstaben, Ä, Ö, Ü und ß zu AE, OE, UE und SS; Zeilenumbrüche und
Tabulatoren werden zu Leerzeichen. Bei jedem anderen Zeichen nennt qex es mit
Zeile und Spalte, schreibt nichts auf die Standardausgabe und endet mit 1.
)";

} // namespace

std::string_view helpText(std::optional<Command> command)
{
    if (!command)
        return ProgramHelp;
    switch (*command) {
    case Command::Decode: return DecodeHelp;
    case Command::Tally: return TallyHelp;
    case Command::Encode: return EncodeHelp;
    }
    return ProgramHelp;
}

} // namespace qex::cli
