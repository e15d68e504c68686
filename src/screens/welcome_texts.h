#pragma once

#include "screens/texts.h"

#include <array>
#include <string_view>

namespace plix {

// The welcome's texts in Windows-1250 bytes, by language (Hungarian, English, German): a
// greeting at the top, an invitation to start at the bottom, and between them the lines that
// tell how to play, an empty line standing for a small gap. Every language has the same lines and
// gaps, so each line stands where the Hungarian one does.
struct WelcomeTexts {
    std::string_view greeting;
    std::array<std::string_view, 13> lines;
    std::string_view start;
};

constexpr std::array<WelcomeTexts, LanguageCount> WelcomeTextsByLanguage{{
    {"\xDC"
     "dv\xF6z\xF6l a PLIX!",
     {{"A c\xE9l: csak egy gomb maradjon benyomva.", "",
       "Kattints egy ki\xE1ll\xF3 gombra: bes\xFCllyed,",
       "\xE9s a vele \xF6sszek\xF6t\xF6tt gombok", "kiemelkednek vagy \xE1tv\xE1ltanak.", "",
       "A kocka forgat\xE1sa: Ctrl + eg\xE9r,", "h\xFAz\xE1s a bal vagy a jobb eg\xE9rgombbal",
       "a gombok mell\xF5l, vagy a nyilak.", "", "H: tipp a k\xF6vetkez\xF5 l\xE9p\xE9shez.", "",
       "F1: a j\xE1t\xE9k szab\xE1lyai."}},
     "Kattints, vagy nyomj Entert a kezd\xE9shez!"},
    {"Welcome to PLIX!",
     {{"The aim: leave only one button pushed in.", "", "Click a button that is out: it sinks in,",
       "and the buttons linked to it", "rise or switch.", "", "Turn the cube: Ctrl + mouse,",
       "drag with the left or right button", "off the buttons, or the arrow keys.", "",
       "H: a hint for the next press.", "", "F1: the rules of the game."}},
     "Click or press Enter to start!"},
    {"Willkommen bei PLIX!",
     {{"Ziel: nur ein Knopf bleibt eingedr\xFC"
       "ckt.",
       "", "Klicke auf einen Knopf, der heraussteht:", "Er sinkt ein, und die mit ihm verbundenen",
       "Kn\xF6pfe heben sich oder schalten um.", "", "W\xFCrfel drehen: Strg + Maus,",
       "mit der linken oder rechten Maustaste", "neben den Kn\xF6pfen ziehen, oder Pfeiltasten.",
       "",
       "H: ein Tipp f\xFCr den n\xE4"
       "chsten Zug.",
       "", "F1: die Spielregeln."}},
     "Klicke oder dr\xFC"
     "cke Enter, um zu beginnen!"},
}};

} // namespace plix
