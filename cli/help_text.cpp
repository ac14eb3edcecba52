// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/help_text.h"

namespace qex::cli {
namespace {

// Keeps the German help pages and picks the one for a command, or the general page when no command
// is named. The pages are raw string literals in static storage, so the view helpText returns
// stays valid for the whole run and picking a page allocates nothing. The pages restate as plain
// text what the commands do elsewhere, such as exit statuses, JSON keys and report wording, so a
// change in a command needs the same change here.
constexpr std::string_view ProgramHelp = R"(Aufruf: qex BEFEHL [OPTIONEN] [DATEI...]

qex macht aus einem Bitstrom aus Fünfergruppen Text aus 32 Zeichen
(Leerzeichen, A bis Z und . , : - #) und aus solchem Text wieder einen Bitstrom.

Befehle:
  decode   Bitstrom in Text umwandeln
  tally    Kodierungstabelle mit der Anzahl jedes Zeichens ausgeben
  encode   Text in einen Bitstrom umwandeln
  scan     die Lesarten eines Bitstroms in allen Alphabeten bewerten, die
           beste zuerst
  repair   verlorene, überzählige und falsch gelesene Ziffern finden und den
           Bitstrom reparieren
  ocr      die Ziffern 0 und 1 von Bildern lesen, in Zeilen und Gruppen wie
           auf dem Bild

Ohne DATEI oder für „-“ liest qex die Standardeingabe; mehrere Dateien
liest es nacheinander wie eine einzige (ocr: jede als eigenes Bild). Ist eine
DATEI ein Bild (PNG, JPEG, GIF, TIFF, WebP, BMP, PNM), lesen decode, tally,
scan und repair die Ziffern darauf wie ocr.

  -h, --help   diese Hilfe; „qex BEFEHL --help“ beschreibt einen Befehl
  --version    die Version

Lesart (decode, tally und repair): wie der Bitstrom geschrieben wurde.
  --offset N         die ersten N Ziffern (0 bis 4) überspringen
  --invert           0 und 1 vertauscht
  --reverse-groups   jede Gruppe mit der letzten Ziffer zuerst

Alphabet (alle Befehle außer ocr): welche Zeichen die 32 Codes bedeuten.
  --alphabet NAME    qex (Vorgabe, die 32 Zeichen oben), ita2 (Fernschreiber
                     nach ITU-T S.1, mit Buchstaben- und Ziffernumschaltung),
                     us-tty (dessen US-Variante), a0 (A = 00000 bis Z) oder
                     bacon24 (Bacons 24 Buchstaben, I = J und U = V)

Rückgabewert: 0 bei Erfolg, 1 wenn encode ein Zeichen nicht kodieren kann,
2 bei falschem Aufruf, Lese- oder Schreibfehlern, einem Bild ohne lesbare
Ziffern und jedem anderen Fehler.
)";

// The literal ends at the first closing parenthesis followed directly by an ASCII double quote, so
// no page may contain that pair; the German quotes are other characters. Leftover digits follow
// from groups of five: 13 digits read with --offset 1 leave 12, which give two characters and 2
// digits named on standard error.
constexpr std::string_view DecodeHelp = R"(Aufruf: qex decode [--alphabet NAME] [LESART] [DATEI...]

Liest den Bitstrom, behält nur die Ziffern 0 und 1 und schreibt für jede
Gruppe aus fünf Ziffern ihr Zeichen auf die Standardausgabe, am Ende einen
Zeilenumbruch. Eine Gruppe darf über das Ende einer Datei hinausgehen.
Ziffern nach der letzten vollständigen Gruppe werden nicht dekodiert; wie
viele es sind, steht auf der Standardfehlerausgabe.

  --alphabet NAME    in diesem Alphabet dekodieren: qex (Vorgabe), ita2,
                     us-tty, a0 oder bacon24. Bei ita2 und us-tty gilt eine
                     Umschaltung bis zur nächsten, auch über Dateien hinweg;
                     CR LF wird zu einem Zeilenumbruch, die Klingel zu [BEL],
                     WRU zu [WRU], ein Zeichen für nationale Verwendung zu ¤.
                     Gruppen, für die a0 oder bacon24 keinen Buchstaben
                     hat, fallen weg; wie viele, steht auf der
                     Standardfehlerausgabe.
  --offset N         die ersten N Ziffern (0 bis 4) überspringen
  --invert           0 und 1 vertauscht lesen
  --reverse-groups   jede Gruppe mit der letzten Ziffer zuerst lesen
)";

// The 32 rows are the 2^5 values a group of five digits can take, so their number is the same for
// each alphabet. Counts belong to codes, not characters: under ita2 the code for A and - has one
// row, and both uses add to its one number.
constexpr std::string_view TallyHelp = R"(Aufruf: qex tally [--format table|csv|json] [--alphabet NAME] [LESART]
                   [DATEI...]

Dekodiert den Bitstrom wie „qex decode“ und gibt die Kodierungstabelle aus:
32 Zeilen mit Index, Zeichen, Anzahl und Binär.

  --format table   ausgerichtete Tabelle (Vorgabe)
  --format csv     CSV nach RFC 4180 (Zeilenende CR LF)
  --format json    JSON: eine Liste aus 32 Objekten
  --alphabet NAME
                   die Spalte Zeichen in diesem Alphabet (qex, ita2, us-tty,
                   a0 oder bacon24): bei ita2 und us-tty Buchstabe/Ziffer,
                   wo die Umschaltungen verschiedenes bedeuten (A/-, E/3,
                   D/WRU, J/BEL, H/national), sonst ein Name (CR, LF, SP,
                   NUL, LTRS, FIGS); bei a0 und bacon24 der Buchstabe, für
                   unbelegte Codes —. Gezählt wird je Code, gleich in welcher
                   Umschaltung.

Die Lesart (--offset N, --invert, --reverse-groups) wie bei „qex decode“.
)";

// Status 1 in this page is NotEncodable in io.h, kept apart from Trouble, which is 2. Keeping the
// promise to write nothing on a failure means that no block may go out before the whole text is
// known to be encodable. A full line is 65 characters, 11 groups of 5 digits with 10 spaces
// between them.
constexpr std::string_view EncodeHelp = R"(Aufruf: qex encode [--alphabet NAME] [DATEI...]

Wandelt UTF-8-Text in einen Bitstrom: Gruppen aus fünf Ziffern, durch ein
Leerzeichen getrennt, elf Gruppen je Zeile. Kleinbuchstaben werden zu
Großbuchstaben, Ä, Ö, Ü und ß zu AE, OE, UE und SS; Zeilenumbrüche und
Tabulatoren werden zu Leerzeichen. Bei jedem anderen Zeichen nennt qex es mit
Zeile und Spalte, schreibt nichts auf die Standardausgabe und endet mit 1.

  --alphabet NAME   in diesem Alphabet kodieren: qex (Vorgabe, wie oben),
                    ita2 oder us-tty (beginnt mit LTRS, schaltet um, wo
                    nötig; Zeilenumbrüche als CR LF, Tabulatoren als
                    Leerzeichen; nur Zeichen, die das Alphabet hat), a0 oder
                    bacon24 (nur Buchstaben, bei bacon24 J als I und V als U;
                    Leerzeichen, Zeilenumbrüche, Ziffern und Satzzeichen
                    fallen weg)
)";

// The 20 readings are 5 offsets times 2 for swapped digits times 2 for reversed groups; five
// alphabets make 100 rows of them. The JSON keys are the ones scanJson writes and the columns
// follow scanTable's heading, so these must change together. The message that nothing looks like
// text depends on the verdict having no starting reading, not on the score in the first row.
constexpr std::string_view ScanHelp = R"(Aufruf: qex scan [--format table|json] [--alphabet NAME] [DATEI...]

Bewertet alle 20 Lesarten des Bitstroms (0 bis 4 Ziffern vorweg
übersprungen, Ziffern vertauscht oder nicht, Gruppen rückwärts oder nicht),
jede in jedem der fünf Alphabete, danach, wie sehr ihr Text nach deutschem
oder englischem Text aussieht, und gibt sie geordnet aus: zuerst die Lesart,
in der der Anfang des Bitstroms geschrieben ist (die „qex repair“ ohne
Lesart nimmt), dann die übrigen nach ihrer Bewertung über den ganzen
Bitstrom. Je Lesart und Alphabet: Rang, Alphabet, Versatz, invertiert,
rückwärts, Bewertung (Bit je Zeichen gegenüber Zufall über den ganzen
Bitstrom, höher ist besser) und die ersten 60 Zeichen. Mit --alphabet NAME
nur in diesem Alphabet. Sieht keine Lesart nach Text aus, sagt qex das auf
der Standardfehlerausgabe.

  --format table   ausgerichtete Tabelle (Vorgabe), mit der Spalte Alphabet
  --format json    JSON: eine Liste von Objekten mit offset, inverted,
                   reversed, alphabet, score und text
  --alphabet NAME
                   nur dieses Alphabet bewerten: qex, ita2, us-tty, a0 oder
                   bacon24
)";

// Two ways of counting meet here: a repair's position starts at 0 and counts only the digits 0 and
// 1, while line and column start at 1 anew in each input and count characters. In the JSON of a
// flip, digits holds the digit put right, so a 0 corrected to 1 gives "1". A reading given without
// --alphabet is repaired in qex, the name repair() falls back to.
constexpr std::string_view RepairHelp = R"(Aufruf: qex repair [--format text|json] [--bits] [--no-flips]
                    [--alphabet NAME] [LESART] [DATEI...]

Sucht Stellen, an denen Ziffern verloren gegangen oder hinzugekommen sind,
so dass der Text danach wieder stimmt, fügt dort ein oder zwei Ziffern ein
oder entfernt sie, und schreibt den reparierten Text auf die
Standardausgabe. Auch falsch gelesene Ziffern, eine 0 für eine 1 oder eine
1 für eine 0, stellt es richtig, wo der Text danach deutlich besser zu lesen
ist; ist die Eingabe ein einziges Bild, zählt dabei, wie sicher der
Bildleser jede Ziffer erkannt hat. Jede Reparatur steht in einer Zeile auf
der Standardfehlerausgabe: die Nummer der Ziffer (ab 0 gezählt, nur 0 und
1), Zeile und Spalte in der Eingabe und was eingefügt oder entfernt wurde
oder welche Ziffer statt der gelesenen gilt. Ein Bitstrom, der gut lesbar
ist, oder einer aus Zufallsziffern bleibt, wie er ist. Ohne Lesart
repariert qex in der Lesart, in der der Anfang des Bitstroms geschrieben
ist, wie „qex scan“ sie zuerst nennt, auch in ihrem Alphabet, und nennt sie
auf der Standardfehlerausgabe, wenn es nicht die gewohnte ist; mit
--offset N, --invert oder --reverse-groups in der angegebenen, mit
--alphabet NAME in diesem Alphabet.

  --format text   der reparierte Text (Vorgabe)
  --format json   ein Objekt mit text und repairs (position, action:
                  inserted, removed oder flipped, digits)
  --bits          die reparierten Ziffern in Fünfergruppen, elf je Zeile, in
                  der gewohnten Lesart, so dass „qex decode“ ohne Lesart den
                  reparierten Text liest
  --no-flips      nur verlorene und überzählige Ziffern reparieren, keine
                  falsch gelesenen
  --alphabet NAME
                  in diesem Alphabet reparieren: qex, ita2, us-tty, a0 oder
                  bacon24
)";

// The pipe works because repair keeps only 0 and 1 and passes over the spaces and line breaks
// between them. It carries no confidences, though: repair has those only when the picture itself
// is its input. Status 2 for a bad picture is the Trouble that ocr() remembers while it goes on
// with the rest.
constexpr std::string_view OcrHelp = R"(Aufruf: qex ocr [BILD...]

Liest die Ziffern 0 und 1 von jedem Bild (PNG, JPEG, TIFF, GIF, BMP, WebP
oder PNM; ein Bildschirmfoto oder das Foto eines gedruckten Blatts) und
schreibt sie auf die Standardausgabe, Zeile für Zeile und in Gruppen wie auf
dem Bild, eine Gruppe von der nächsten durch ein Leerzeichen getrennt. Helle
Ziffern auf dunklem Grund, leicht schräge und ungleich beleuchtete Bilder
liest es auch. Was wie O oder l aussieht, wird zu 0 oder 1; andere Zeichen
fallen weg. Ein Bild ohne lesbare Ziffern, ein beschädigtes und eines mit mehr
als 50 Millionen Bildpunkten nennt qex auf der Standardfehlerausgabe, liest
die übrigen und endet mit 2.

Die Ziffern lassen sich weitergeben: „qex ocr foto.jpg | qex repair“.
)";

} // namespace

std::string_view helpText(std::optional<Command> command)
{
    // Must come before the switch, as dereferencing an empty optional is undefined behaviour.
    if (!command)
        return ProgramHelp;
    // There is no default label, so a compiler that warns about unhandled enumerators names a
    // Command added without a page.
    switch (*command) {
    case Command::Decode: return DecodeHelp;
    case Command::Tally: return TallyHelp;
    case Command::Encode: return EncodeHelp;
    case Command::Scan: return ScanHelp;
    case Command::Repair: return RepairHelp;
    case Command::Ocr: return OcrHelp;
    }
    // Reached only by a value that is no named Command; without this return it would run off the
    // end of the function, which is undefined.
    return ProgramHelp;
}

} // namespace qex::cli
