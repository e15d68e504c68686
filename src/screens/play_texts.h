#pragma once

#include <array>
#include <string_view>

namespace plix {

// The texts of keyboard play, the hint, the press count and the deal codes, in Windows-1250 bytes,
// by language (Hungarian, English, German).
struct PlayTexts {
    // Shown over the cube when a hint finds that no presses solve the position any more.
    std::string_view noSolution;
    // The win panel's line: two %d, the presses the solve took, then the fewest that solve the
    // deal.
    std::string_view pressLine;
    // The win panel's line instead, when the game took longer than the clock shows (99:59).
    std::string_view tooLongToRank;
    // The win panel's line instead, while the last text typed held characters that a name cannot.
    std::string_view typingRefused;
    // Shown over the cube for a moment when M switches the sound on or off.
    std::string_view soundOnNotice;
    std::string_view soundOffNotice;
    // The about panel's sound switch, as it stands.
    std::string_view soundOn;
    std::string_view soundOff;
    // Beside the clock while playing: %d, the presses made in the deal; then the fewest that solve
    // it (%d), with parSought while that is being worked out and parNone when nothing solves it.
    std::string_view pressCount;
    std::string_view par;
    std::string_view parSought;
    std::string_view parNone;
    // Over the cube for a while: the deal's code went to the clipboard (%s, the code); a code
    // played from the clipboard or the command line was not a code, was mistyped, or names a
    // position already solved.
    std::string_view codeCopied;
    std::string_view notACode;
    std::string_view mistypedCode;
    std::string_view solvedCode;
};

constexpr std::array<PlayTexts, 3> PlayTextsByLanguage = {{
    {"Innen nincs megold\xE1s \x96 vissza: Ctrl+Z", "L\xE9p\xE9sek: %d, legkevesebb: %d",
     "T\xFAl hossz\xFA j\xE1t\xE9k, nem ker\xFCl a list\xE1ra", "Ilyen bet\xFB nem \xEDrhat\xF3 be",
     "Hang bekapcsolva (M)", "Hang kikapcsolva (M)", "Hang: be", "Hang: ki", "L\xE9p\xE9s: %d",
     "Par: %d", "Par: \x85", "Par: \x96",
     "K\xF3"
     "d a v\xE1g\xF3lapon: %s",
     "Ez nem j\xE1t\xE9kk\xF3"
     "d",
     "Elg\xE9pelt k\xF3"
     "d: ellen\xF5rizze",
     "Ez az \xE1ll\xE1s m\xE1r megoldott"},
    {"No solution from here \x96 undo: Ctrl+Z", "Presses: %d \x96 par, the fewest possible: %d",
     "Too long a game for the list", "That letter cannot be typed here", "Sound on (M)",
     "Sound off (M)", "Sound: on", "Sound: off", "Presses: %d", "Par: %d", "Par: \x85", "Par: \x96",
     "Code copied: %s", "That is not a deal code", "A mistyped code: check it",
     "That position is already solved"},
    // "zur\xFC" "ck": a hex escape would run on into the c.
    {"Von hier keine L\xF6sung \x96 zur\xFC"
     "ck: Strg+Z",
     "Gedr\xFC"
     "ckt: %d-mal, mindestens n\xF6tig: %d",
     "Zu lang f\xFCr die Bestenliste", "Dieses Zeichen geht hier nicht", "Ton an (M)",
     "Ton aus (M)", "Ton: an", "Ton: aus",
     "Gedr\xFC"
     "ckt: %d",
     "Par: %d", "Par: \x85", "Par: \x96", "Code kopiert: %s", "Das ist kein Spielcode",
     "Vertippter Code: bitte pr\xFC"
     "fen",
     "Diese Stellung ist schon gel\xF6st"},
}};

} // namespace plix
