// Every screen in every language, measured with the real font: each text's ink lies inside its
// panel at least two pixels clear of the frame, no two texts touch, no text runs into the panel's
// other pieces, and a translated text stands centred where the Hungarian one does.
#include "panel_fixture.h"
#include "platform/text/text_engine.h"
#include "puzzle/deal_code.h"
#include "screens/deal_texts.h"
#include "screens/game_screen.h"
#include "screens/help_screen.h"
#include "screens/help_texts.h"
#include "screens/layout.h"
#include "screens/play_texts.h"
#include "screens/statistics_screen.h"
#include "screens/win_screen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>

namespace plix {
namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

// Pixels kept clear between a text's ink and the panel's frame, at the least.
constexpr int FrameClearance = 2;

// Where a text was drawn and the cell the real face gives it.
struct DrawnText {
    std::string text;
    Font font;
    Rect cell;
    // The control the text is painted in, or an empty rectangle for texts on the canvas.
    Rect control;
};

// Hands every text on to the real engine, remembering where it went.
class RecordingEngine final : public TextDrawer {
public:
    explicit RecordingEngine(TextEngine& engine) : engine_(engine) {}

    int drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                 const Colour* cellFill) override {
        const TextExtent extent = engine_.measure(text, font);
        drawn.push_back(
            {std::string(text), font, Rect{x, y, x + extent.width, y + extent.height}, control});
        return engine_.drawText(canvas, x, y, text, font, cellFill);
    }
    TextExtent measure(std::string_view text, const Font& font) override {
        return engine_.measure(text, font);
    }

    std::vector<DrawnText> drawn;
    Rect control{};

private:
    TextEngine& engine_;
};

// The rows and columns a text's glyphs actually colour: drawn alone, white on black, and looked
// for a little beyond its cell, where a glyph may reach.
Rect inkOf(TextEngine& engine, const DrawnText& text) {
    Canvas scratch;
    scratch.fill(Black);
    Font font = text.font;
    font.colour = White;
    engine.drawText(scratch, text.cell.left, text.cell.top, text.text, font, nullptr);
    Rect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    constexpr int Reach = 6;
    for (int y = text.cell.top - Reach; y < text.cell.bottom + Reach; ++y) {
        for (int x = text.cell.left - Reach; x < text.cell.right + Reach; ++x) {
            const Colour pixel = scratch.pixel(x, y);
            if (pixel != Black && pixel != Canvas::InvalidPixel) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

bool meet(Rect a, Rect b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(Rect inner, Rect outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string describe(Rect r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%d, %d) to (%d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

// One picture to check: how to draw it, the inset of the panel it lies in, the panel's pieces
// that texts must either keep out of or lie wholly within (a tile's mark, the podium's digits),
// and how many of its canvas texts, in drawing order, are centred (the rest are set flush left or
// right, and may differ in number between languages).
struct Scene {
    const char* name;
    int inset;
    std::function<void(const PanelContext&)> draw;
    std::vector<Rect> pieces;
    std::size_t centredCount = SIZE_MAX;
};

// A panel screen drawn as the form draws it when it opens.
std::function<void(const PanelContext&)> panel(Screen state) {
    return [state](const PanelContext& ctx) {
        ctx.ui.screenState = state;
        panelScreen(state)->draw(ctx, false, false);
    };
}

Rect square(float x, float y, float half) {
    return {static_cast<int>(x - half), static_cast<int>(y - half), static_cast<int>(x + half) + 1,
            static_cast<int>(y + half) + 1};
}

std::vector<Rect> selectionTiles() {
    std::vector<Rect> tiles;
    for (int k = 0; k < 4; ++k) {
        const float y = static_cast<float>(5 * G + 65 + 51 * k);
        tiles.push_back(square(7 * G, y, 15.5f));
        tiles.push_back(square(W - 7 * G, y, 15.5f));
    }
    return tiles;
}

// The widest names a player can type, and longer ones a score file may hold.
HighScoreTable wideNames() {
    const std::string names[] = {std::string(10, 'W'),
                                 std::string(10, 'M'),
                                 std::string(10, '\xD5'), // Ő
                                 std::string(255, 'W'),
                                 "W W W W W W W W W W",
                                 "Anonymous",
                                 "",
                                 "i",
                                 "WWWWWWW",
                                 "MMMMMMMM"};
    HighScoreTable table;
    for (int place = 0; place < ScorePlaces; ++place) {
        ScoreEntry& entry = table.entry(static_cast<int>(index(Game::Beta)), place);
        const std::string& name = names[place];
        entry.nameLength = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), entry.nameBytes.begin());
        entry.timeLength = 5;
        std::copy_n("99:59", 5, entry.timeBytes.begin());
    }
    return table;
}

// Counts and times as wide as the table shows them: a year of play every day, the clock's
// longest time, and many presses over par.
Statistics widestStatistics() {
    Statistics statistics;
    for (GameStatistics& game : statistics.games) {
        game.played = 99999;
        game.won = 99999;
        game.bestSeconds = 99 * 60 + 59;
        game.overParTotal = 99 * 99999;
        game.overParWins = 99999;
        game.bestOverPar = 99;
        for (std::int64_t day = 1000 - 998; day <= 1000; ++day) {
            game.daily[day] = DailyResult{60, 6, 5};
        }
    }
    return statistics;
}

// The win panel as it opens, with the line below its button set as the context asks.
std::function<void(const PanelContext&)> winPanel(bool tooLongToRank, bool typingRefused) {
    return [=](const PanelContext& ctx) {
        ctx.ui.screenState = Screen::Win;
        PanelContext win = ctx;
        win.tooLongToRank = tooLongToRank;
        win.typingRefused = typingRefused;
        drawWinScreen(win, false, false);
    };
}

std::vector<Scene> scenes() {
    const Rect nameBox{176, 225, 257, 251};
    const Rect scoreListSquare{198, 255, 234, 291};
    std::vector<Scene> list{
        {"about", panelInset(Screen::About), panel(Screen::About), {}},
        // The quit panel's texts have their places fixed in every language.
        {"quit", panelInset(Screen::Quit), panel(Screen::Quit), {}, 0},
        {"game selection", panelInset(Screen::GameSelection), panel(Screen::GameSelection),
         selectionTiles()},
        // The title, the rows and the rule are centred; the statistics item is set flush right.
        {"high scores", panelInset(Screen::HighScores), panel(Screen::HighScores), {}, 23},
        // The title and the games' names are centred; the measures' names are set flush left.
        {"statistics", panelInset(Screen::Statistics), panel(Screen::Statistics), {}, 5},
        {"statistics with the widest values",
         panelInset(Screen::Statistics),
         [](const PanelContext& ctx) {
             ctx.ui.screenState = Screen::Statistics;
             PanelContext wide = ctx;
             const Statistics statistics = widestStatistics();
             wide.statistics = &statistics;
             wide.today = 1000;
             drawStatisticsScreen(wide, false, false);
         },
         {},
         5},
        {"credits", panelInset(Screen::Credits), panel(Screen::Credits), {}},
        {"welcome", panelInset(Screen::Welcome), panel(Screen::Welcome), {}},
        {"win", panelInset(Screen::Win), panel(Screen::Win), {nameBox, scoreListSquare}},
        // The notes that take the press line's place below the score-list button.
        {"win too long to rank",
         panelInset(Screen::Win),
         winPanel(true, false),
         {nameBox, scoreListSquare}},
        {"win with letters refused",
         panelInset(Screen::Win),
         winPanel(true, true),
         {nameBox, scoreListSquare}},
        // Names are cut with an ellipsis before they reach the times.
        {"high scores with wide names",
         panelInset(Screen::HighScores),
         [](const PanelContext& ctx) {
             ctx.ui.screenState = Screen::HighScores;
             const HighScoreTable table = wideNames();
             const PanelContext wide{ctx.canvas, ctx.scheme,   ctx.ui,     ctx.arcSegments,
                                     ctx.host,   ctx.controls, table,      Game::Beta,
                                     Game::Beta, ctx.language, ctx.elapsed};
             panelScreen(Screen::HighScores)->draw(wide, false, false);
         },
         {},
         23},
    };
    // The help screen of each game: the question and the goal are centred, the key columns flush.
    for (const Game game : Games) {
        list.push_back({"help",
                        panelInset(Screen::Help),
                        [game](const PanelContext& ctx) {
                            ctx.ui.screenState = Screen::Help;
                            const PanelContext forGame{ctx.canvas,      ctx.scheme, ctx.ui,
                                                       ctx.arcSegments, ctx.host,   ctx.controls,
                                                       ctx.scores,      game,       game,
                                                       ctx.language,    ctx.elapsed};
                            drawHelpScreen(forGame, false, false);
                        },
                        {PictureBoxArea},
                        2});
        // The same for a player's fingers, whose columns tell of touch.
        list.push_back({"help by touch",
                        panelInset(Screen::Help),
                        [game](const PanelContext& ctx) {
                            ctx.ui.screenState = Screen::Help;
                            test::CountingHost fingers;
                            fingers.fingers = true;
                            const PanelContext forGame{ctx.canvas,      ctx.scheme, ctx.ui,
                                                       ctx.arcSegments, fingers,    ctx.controls,
                                                       ctx.scores,      game,       game,
                                                       ctx.language,    ctx.elapsed};
                            drawHelpScreen(forGame, false, false);
                        },
                        {PictureBoxArea},
                        2});
    }
    return list;
}

class TextPlacement : public test::ChromeTest {
protected:
    TextPlacement() {
        std::string error;
        engine = TextEngine::create(error);
        EXPECT_NE(engine, nullptr) << error;
    }

    // Every text of the scene in one language: the canvas's in drawing order, then those of the
    // visible controls, painted as the control layer paints them.
    std::vector<DrawnText> drawnTexts(const Scene& scene, Language language) {
        RecordingEngine recording(*engine);
        canvas.setTextDrawer(&recording);
        FormControls controls(&recording, nullptr, language);
        test::CountingHost host;
        const HighScoreTable scores;
        const ClockText elapsed{'0', '0', ':', '0', '3', '\0'};
        // The win panel's press line with as many digits as a long solve and its par take.
        const PanelContext ctx{canvas,     scheme,     ui,       6.0f,    host, controls, scores,
                               Game::Beta, Game::Beta, language, elapsed, 888,  18};
        scene.draw(ctx);
        Canvas surface;
        surface.setTextDrawer(&recording);
        for (Control* control : controls.layer.controls()) {
            if (control->visible() &&
                control != &controls.nameBox) { // the name box holds no text of ours
                recording.control = control->area();
                surface.setClip(control->area());
                control->paint(surface);
            }
        }
        canvas.setTextDrawer(&text);
        return recording.drawn;
    }

    std::unique_ptr<TextEngine> engine;
};

TEST_F(TextPlacement, EveryTextStaysInItsPanelAndClearOfEveryOtherInEachLanguage) {
    ASSERT_NE(engine, nullptr);
    for (const Scene& scene : scenes()) {
        const int n = scene.inset;
        const int margin = FrameClearance;
        const Rect clear{(n + 1) * G + 1 + margin, (n + 1) * G + 1 + margin,
                         W - (n + 1) * G - 1 - margin, H - (n + 1) * G - 1 - margin};
        for (const Language language : Languages) {
            const auto texts = drawnTexts(scene, language);
            ASSERT_FALSE(texts.empty()) << scene.name;
            std::vector<Rect> inks;
            for (const DrawnText& text : texts) {
                const Rect ink = inkOf(*engine, text);
                const std::string where = std::string(scene.name) + " in language " +
                                          std::to_string(index(language)) + ": '" + text.text +
                                          "' " + describe(ink);
                EXPECT_TRUE(inside(ink, clear)) << where << " leaves " << describe(clear);
                if (text.control.width() > 0) {
                    EXPECT_TRUE(inside(ink, text.control))
                        << where << " is cut by its control " << describe(text.control);
                }
                for (const Rect piece : scene.pieces) {
                    EXPECT_TRUE(!meet(ink, piece) || inside(ink, piece))
                        << where << " runs into " << describe(piece);
                }
                for (std::size_t other = 0; other < inks.size(); ++other) {
                    EXPECT_FALSE(meet(ink, inks[other]))
                        << where << " touches '" << texts[other].text << "'";
                }
                inks.push_back(ink);
            }
        }
    }
}

TEST_F(TextPlacement, ATranslatedTextStandsCentredWhereTheHungarianOneDoes) {
    ASSERT_NE(engine, nullptr);
    const auto canvasTexts = [](std::vector<DrawnText> texts) {
        std::erase_if(texts, [](const DrawnText& text) { return text.control.width() > 0; });
        return texts;
    };
    for (const Scene& scene : scenes()) {
        const auto hungarian = canvasTexts(drawnTexts(scene, Language::Hungarian));
        for (const Language language : std::span(Languages).subspan(1)) {
            const auto texts = canvasTexts(drawnTexts(scene, language));
            if (scene.centredCount == SIZE_MAX) {
                ASSERT_EQ(texts.size(), hungarian.size())
                    << scene.name << " in " << index(language);
            }
            const std::size_t centred =
                std::min({texts.size(), hungarian.size(), scene.centredCount});
            for (std::size_t i = 0; i < centred; ++i) {
                const auto middle = [](Rect cell) { return (cell.left + cell.right) / 2.0; };
                EXPECT_LE(std::abs(middle(texts[i].cell) - middle(hungarian[i].cell)), 1.0)
                    << scene.name << ": '" << texts[i].text << "' in " << index(language)
                    << " beside '" << hungarian[i].text << "'";
            }
        }
    }
}

// The about and credits panels set the version under the game's name, centred on it.
TEST_F(TextPlacement, TheVersionStandsCentredUnderTheName) {
    ASSERT_NE(engine, nullptr);
    for (const Scene& scene : scenes()) {
        for (const Language language : Languages) {
            const auto texts = drawnTexts(scene, language);
            const auto named = [&texts](std::string_view text) {
                return std::find_if(texts.begin(), texts.end(),
                                    [text](const DrawnText& drawn) { return drawn.text == text; });
            };
            const auto name = named("PLIX");
            const auto version = named("v. 1.0");
            if (name == texts.end() && version == texts.end()) {
                continue;
            }
            ASSERT_TRUE(name != texts.end() && version != texts.end()) << scene.name;
            const Rect nameInk = inkOf(*engine, *name);
            const Rect versionInk = inkOf(*engine, *version);
            EXPECT_LE(
                std::abs((nameInk.left + nameInk.right) - (versionInk.left + versionInk.right)), 2)
                << scene.name << " in " << index(language) << ": " << describe(nameInk) << " above "
                << describe(versionInk);
        }
    }
}

// The game's name in the band above the cube: two pixels clear of the bar, above the cube's
// background cross, and far from the corners' controls, in every game.
TEST_F(TextPlacement, TheGamesNameStandsInTheBandAboveTheCube) {
    ASSERT_NE(engine, nullptr);
    const Rect clear{TopBand.left, G + 1 + FrameClearance, TopBand.right, FrameMargin};
    for (const Game game : Games) {
        RecordingEngine recording(*engine);
        canvas.setTextDrawer(&recording);
        drawGameName(canvas, game, White);
        canvas.setTextDrawer(&text);
        ASSERT_EQ(recording.drawn.size(), 1u);
        const Rect ink = inkOf(*engine, recording.drawn[0]);
        EXPECT_TRUE(inside(ink, clear))
            << recording.drawn[0].text << ' ' << describe(ink) << " leaves " << describe(clear);
        EXPECT_LE(std::abs(ink.left + ink.right - W), 3) << "centred";
    }
}

TEST_F(TextPlacement, ANameTooWideForItsColumnIsCutWithAnEllipsis) {
    ASSERT_NE(engine, nullptr);
    const std::vector<Scene> all = scenes();
    const auto scene = std::find_if(all.begin(), all.end(), [](const Scene& s) {
        return std::string(s.name) == "high scores with wide names";
    });
    ASSERT_NE(scene, all.end());
    std::vector<std::string> names;
    for (const DrawnText& text : drawnTexts(*scene, Language::Hungarian)) {
        if (text.font.sizePoints == 12 && text.text != "99:59") {
            names.push_back(text.text);
        }
    }
    ASSERT_EQ(names.size(), 10u);
    const HighScoreTable table = wideNames();
    for (int place = 0; place < ScorePlaces; ++place) {
        const std::string whole(table.name(static_cast<int>(index(Game::Beta)), place));
        const std::string& shown = names[static_cast<std::size_t>(place)];
        if (shown == whole) {
            continue;
        }
        ASSERT_FALSE(shown.empty()) << whole;
        EXPECT_EQ(shown.back(), '\x85') << whole;
        EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << whole;
        EXPECT_NE(shown[shown.size() - 2], ' ') << "no space before the ellipsis";
    }
    EXPECT_NE(names[0], table.name(static_cast<int>(index(Game::Beta)), 0)) << "ten W are cut";
    EXPECT_EQ(names[5], "Anonymous");
    EXPECT_EQ(names[6], "");

    // The ellipsis has a glyph, so the cut shows.
    const DrawnText ellipsis{"\x85", Font{"Garamond", 12, White}, Rect{100, 100, 120, 120}, {}};
    EXPECT_GT(inkOf(*engine, ellipsis).width(), 0);
}

// The rule texts are set in one face at one pitch, so their lines step alike in every box.
TEST_F(TextPlacement, EveryRuleTextStepsItsLinesByOnePitch) {
    ASSERT_NE(engine, nullptr);
    for (const Language language : Languages) {
        RecordingEngine recording(*engine);
        FormControls controls(&recording, nullptr, language);
        Canvas surface;
        surface.setTextDrawer(&recording);
        for (const Memo& memo : controls.ruleTexts) {
            recording.drawn.clear();
            memo.paint(surface);
            for (std::size_t line = 1; line < recording.drawn.size(); ++line) {
                EXPECT_EQ(recording.drawn[line].cell.top - recording.drawn[line - 1].cell.top,
                          RuleLinePitch)
                    << memo.name() << " line " << line << " in " << index(language);
            }
        }
    }
}

} // namespace
} // namespace plix

namespace plix {
namespace {

// Codes of wide and narrow characters alike, for every game.
std::vector<ButtonMask> codePositions() {
    return {0x000000, 0xFFFFFF, 0x7BDEF7, 0x318C63, 0xE739CE};
}

// The deal's note at the band's left end, the name in its middle and the code at its right end:
// inside the band and none meeting another, in every game and language whatever the code's
// characters.
TEST_F(TextPlacement, TheDealsNoteAndCodeStandInTheBandClearOfTheGamesName) {
    ASSERT_NE(engine, nullptr);
    const Rect clear{TopBand.left, G + 1 + FrameClearance, TopBand.right, FrameMargin};
    std::vector<std::string_view> notes;
    for (const DealTexts& texts : DealTextsByLanguage) {
        notes.insert(notes.end(), {texts.difficulty[0], texts.difficulty[2], texts.daily});
    }
    for (const Game game : Games) {
        for (const std::string_view note : notes) {
            for (const ButtonMask position : codePositions()) {
                RecordingEngine recording(*engine);
                canvas.setTextDrawer(&recording);
                drawGameName(canvas, game, White);
                drawDealNote(canvas, note, White);
                drawDealCode(canvas, game, position, White);
                canvas.setTextDrawer(&text);
                ASSERT_EQ(recording.drawn.size(), 3u);
                std::vector<Rect> inks;
                for (const DrawnText& drawn : recording.drawn) {
                    inks.push_back(inkOf(*engine, drawn));
                    EXPECT_TRUE(inside(inks.back(), clear))
                        << drawn.text << ' ' << describe(inks.back()) << " leaves "
                        << describe(clear);
                }
                EXPECT_FALSE(meet(inks[0], inks[1]))
                    << recording.drawn[0].text << " meets " << recording.drawn[1].text;
                EXPECT_FALSE(meet(inks[0], inks[2]))
                    << recording.drawn[0].text << " meets " << recording.drawn[2].text;
            }
        }
    }
}

// The presses and the par either side of the clock, at their widest, in every language: inside
// the clock's strip and clear of its reading.
TEST_F(TextPlacement, ThePressesAndTheParStandClearOfTheClock) {
    ASSERT_NE(engine, nullptr);
    for (const Language language : Languages) {
        for (const std::optional<int> par :
             {std::optional<int>(), std::optional<int>(-1), std::optional<int>(88)}) {
            RecordingEngine recording(*engine);
            canvas.setTextDrawer(&recording);
            canvas.setFont("Garamond", 15, White);
            canvas.textOut(ClockLeft, ClockTop, "88:88");
            drawPressesAndPar(canvas, language, 888, par, White);
            canvas.setTextDrawer(&text);
            ASSERT_EQ(recording.drawn.size(), 3u);
            std::vector<Rect> inks;
            for (const DrawnText& drawn : recording.drawn) {
                inks.push_back(inkOf(*engine, drawn));
                EXPECT_TRUE(inside(inks.back(), ClockStrip))
                    << drawn.text << ' ' << describe(inks.back()) << " leaves "
                    << describe(ClockStrip);
            }
            EXPECT_FALSE(meet(inks[0], inks[1])) << recording.drawn[1].text;
            EXPECT_FALSE(meet(inks[0], inks[2])) << recording.drawn[2].text;
        }
    }
}

// The notices over the cube take the band's width at most, the copied code's widest included.
TEST_F(TextPlacement, EveryNoticeFitsTheBand) {
    ASSERT_NE(engine, nullptr);
    for (const Language language : Languages) {
        const PlayTexts& texts = PlayTextsByLanguage[index(language)];
        char copied[96];
        std::snprintf(copied, sizeof copied, texts.codeCopied.data(),
                      dealCodeText({Game::Omega, 0x7BDEF7}).data());
        for (const std::string_view notice :
             {texts.noSolution, std::string_view(copied), texts.notACode, texts.mistypedCode,
              texts.solvedCode, texts.soundOnNotice, texts.soundOffNotice}) {
            const TextExtent extent = engine->measure(notice, Font{"Garamond", 10, White});
            EXPECT_LE(extent.width, TopBand.width() - 2 * FrameClearance) << notice;
        }
    }
}

} // namespace
} // namespace plix
