// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/help_text.h"

namespace qex::cli {
namespace {

constexpr std::string_view ProgramHelp = R"(Aufruf: qex BEFEHL [OPTIONEN] [DATEI...]

qex macht aus einem Bitstrom aus Fünfergruppen Text aus 32 Zeichen
(Leerzeichen, A bis Z und . , : - #) und aus solchem Text wieder einen Bitstrom.

Befehle:
  decode   Bitstrom in Text umwandeln
  tally    Kodierungstabelle mit der Anzahl jedes Zeichens ausgeben
  encode   Text in einen Bitstrom umwandeln
  scan     die 20 Lesarten eines Bitstroms bewerten, die beste zuerst
  repair   verlorene und überzählige Ziffern finden und den Bitstrom reparieren

Ohne DATEI oder für „-“ liest qex die Standardeingabe; mehrere Dateien
liest es nacheinander wie eine einzige.

  -h, --help   diese Hilfe; „qex BEFEHL --help“ beschreibt einen Befehl
  --version    die Version

Lesart (decode, tally und repair): wie der Bitstrom geschrieben wurde.
  --offset N         die ersten N Ziffern (0 bis 4) überspringen
  --invert           0 und 1 vertauscht
  --reverse-groups   jede Gruppe mit der letzten Ziffer zuerst

Rückgabewert: 0 bei Erfolg, 1 wenn encode ein Zeichen nicht kodieren kann,
2 bei falschem Aufruf, Lese- oder Schreibfehlern und jedem anderen Fehler.
)";

constexpr std::string_view DecodeHelp = R"(Aufruf: qex decode [LESART] [DATEI...]

Liest den Bitstrom, behält nur die Ziffern 0 und 1 und schreibt für jede
Gruppe aus fünf Ziffern ihr Zeichen auf die Standardausgabe, am Ende einen
Zeilenumbruch. Eine Gruppe darf über das Ende einer Datei hinausgehen.
Ziffern nach der letzten vollständigen Gruppe werden nicht dekodiert; wie
viele es sind, steht auf der Standardfehlerausgabe.

  --offset N         die ersten N Ziffern (0 bis 4) überspringen
  --invert           0 und 1 vertauscht lesen
  --reverse-groups   jede Gruppe mit der letzten Ziffer zuerst lesen
)";

constexpr std::string_view TallyHelp = R"(Aufruf: qex tally [--format table|csv|json] [LESART] [DATEI...]

Dekodiert den Bitstrom wie „qex decode“ und gibt die Kodierungstabelle aus:
32 Zeilen mit Index, Zeichen, Anzahl und Binär.

  --format table   ausgerichtete Tabelle (Vorgabe)
  --format csv     CSV nach RFC 4180 (Zeilenende CR LF)
  --format json    JSON: eine Liste aus 32 Objekten

Die Lesart (--offset N, --invert, --reverse-groups) wie bei „qex decode“.
)";

constexpr std::string_view EncodeHelp = R"(Aufruf: qex encode [DATEI...]

Wandelt UTF-8-Text in einen Bitstrom: Gruppen aus fünf Ziffern, durch ein
Leerzeichen getrennt, elf Gruppen je Zeile. Kleinbuchstaben werden zu
Großbuchstaben, Ä, Ö, Ü und ß zu AE, OE, UE und SS; Zeilenumbrüche und
Tabulatoren werden zu Leerzeichen. Bei jedem anderen Zeichen nennt qex es mit
Zeile und Spalte, schreibt nichts auf die Standardausgabe und endet mit 1.
)";

constexpr std::string_view ScanHelp = R"(Aufruf: qex scan [--format table|json] [DATEI...]

Bewertet alle 20 Lesarten des Bitstroms (0 bis 4 Ziffern vorweg
übersprungen, Ziffern vertauscht oder nicht, Gruppen rückwärts oder nicht)
danach, wie sehr ihr Text nach deutschem oder englischem Text aussieht, und
gibt sie geordnet aus: zuerst die Lesart, in der der Anfang des Bitstroms
geschrieben ist (die „qex repair“ ohne Lesart nimmt), dann die übrigen nach
ihrer Bewertung über den ganzen Bitstrom. Je Lesart: Rang, Versatz,
invertiert, rückwärts, Bewertung (Bit je Zeichen gegenüber Zufall über den
ganzen Bitstrom, höher ist besser) und die ersten 60 Zeichen. Sieht keine
Lesart nach Text aus, sagt qex das auf der Standardfehlerausgabe.

  --format table   ausgerichtete Tabelle (Vorgabe)
  --format json    JSON: eine Liste aus 20 Objekten mit offset, inverted,
                   reversed, score und text
)";

constexpr std::string_view RepairHelp = R"(Aufruf: qex repair [--format text|json] [--bits] [LESART] [DATEI...]

Sucht Stellen, an denen Ziffern verloren gegangen oder hinzugekommen sind,
so dass der Text danach wieder stimmt, fügt dort ein oder zwei Ziffern ein
oder entfernt sie, und schreibt den reparierten Text auf die
Standardausgabe. Jede Reparatur steht in einer Zeile auf der
Standardfehlerausgabe: die Nummer der Ziffer (ab 0 gezählt, nur 0 und 1),
Zeile und Spalte in der Eingabe und was eingefügt oder entfernt wurde. Ein
Bitstrom, der gut lesbar ist, oder einer aus Zufallsziffern bleibt, wie er
ist. Ohne Lesart repariert qex in der Lesart, in der der Anfang des
Bitstroms geschrieben ist, wie „qex scan“ sie zuerst nennt, und nennt sie
auf der Standardfehlerausgabe, wenn es nicht die gewohnte ist; mit
--offset N, --invert oder --reverse-groups in der angegebenen.

  --format text   der reparierte Text (Vorgabe)
  --format json   ein Objekt mit text und repairs (position, action, digits)
  --bits          die reparierten Ziffern in Fünfergruppen, elf je Zeile, in
                  der gewohnten Lesart, so dass „qex decode“ ohne Lesart den
                  reparierten Text liest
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
    case Command::Scan: return ScanHelp;
    case Command::Repair: return RepairHelp;
    }
    return ProgramHelp;
}

} // namespace qex::cli
