// The state report of scripted runs: one JSON object a line.
#include "app/app.h"
#include "platform/text/encoding.h"
#include "puzzle/deal_code.h"

#include <cstdio>

namespace plix {

namespace {

// A JSON string of Windows-1250 text.
std::string jsonString(std::string_view cp1250) {
    // The text is turned into UTF-8 first and escaped byte by byte after that, so accented letters
    // pass through as they are.
    std::string json = "\"";
    for (const char c : cp1250ToUtf8(cp1250)) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

const char* cursorName(Cursor cursor) {
    switch (cursor) {
    case Cursor::Hand:
        return "hand";
    case Cursor::IBeam:
        return "ibeam";
    // Leaves the switch for the return below, which also names a value outside the enum.
    case Cursor::Arrow:
        break;
    }
    return "arrow";
}

} // namespace

// Appends the fields in a fixed order to one string, which ends without a line break.
std::string App::stateJson() const {
    std::string json = "{\"screen\":" + std::to_string(reportedNumber(ui_.screenState));
    json += ",\"hot\":" + std::to_string(reportedNumber(ui_.hotItem));
    json += ",\"game\":" + std::to_string(index(puzzle_.currentGame));
    json += ",\"buttons\":\"";
    for (const auto state : puzzle_.buttonState) {
        // Any state other than zero counts as 1.
        json += state != 0 ? '1' : '0';
    }
    json += "\",\"heights\":[";
    // Shared by the heights, the fade and the eye: each result is copied into the string before
    // the next one overwrites it.
    char number[96];
    for (int b = 0; b < ButtonCount; ++b) {
        // The comma goes before every height but the first, so heights 0, 0.5 and 1 give 0,0.5,1.
        std::snprintf(number, sizeof number, "%s%g", b == 0 ? "" : ",",
                      static_cast<double>(buttonHeights_[b]));
        json += number;
    }
    const ClockText elapsed = clock_.elapsedText();
    // Takes exactly five characters without looking for a terminator, so the clock's text must
    // hold at least that many.
    json += "],\"elapsed\":\"" + std::string(elapsed.data(), 5) + "\"";
    std::snprintf(number, sizeof number, "%g", static_cast<double>(ui_.barFade));
    json += ",\"bar_fade\":" + std::string(number);
    std::snprintf(number, sizeof number, "[%.4f,%.4f,%.4f]", static_cast<double>(camera_.eye.x),
                  static_cast<double>(camera_.eye.y), static_cast<double>(camera_.eye.z));
    json += ",\"eye\":" + std::string(number);
    json += ",\"click_armed\":" + std::string(input_.clickArmed ? "true" : "false");
    json += ",\"ctrl_held\":" + std::string(input_.ctrlHeld ? "true" : "false");
    json += ",\"key_buffer\":\"" + input_.keyBuffer + "\"";
    json += ",\"cursor\":\"" + std::string(cursorName(cursor())) + "\"";
    json += ",\"help_game\":" + std::to_string(index(input_.helpGame));
    json += ",\"presses\":" + std::to_string(gameScreen_.presses());
    // Given on every screen, while panelContext() passes -1 outside the win screen.
    json += ",\"par\":" + std::to_string(gameScreen_.par());
    json += ",\"difficulty\":" + std::to_string(static_cast<int>(puzzle_.difficulty));
    // Also false while there is no last deal, which is tested before its origin is read.
    json +=
        ",\"daily\":" +
        std::string(puzzle_.lastDeal && puzzle_.lastDeal->origin == DealOrigin::Daily ? "true"
                                                                                      : "false");
    // Made from the history's deal start, as in copyDealCode(), and not from the buttons reported
    // above.
    json +=
        ",\"deal\":\"" +
        std::string(dealCodeText({puzzle_.currentGame, gameScreen_.history().dealStart()}).data()) +
        "\"";
    json += ",\"hint\":" + std::to_string(ui_.hintButton);
    json += ",\"highlight\":" + std::to_string(ui_.highlightButton);
    json += ",\"language\":" + std::to_string(index(language_));
    json += ",\"sound\":" + std::string(soundOn_ ? "1" : "0");
    json += ",\"name\":" + jsonString(controls_.nameBox.text());
    json += ",\"visible\":[";
    // Tracks the first visible control, not the first in the list: a hidden one ahead of it must
    // not leave a leading comma.
    bool first = true;
    for (const Control* control : controls_.layer.controls()) {
        if (control->visible()) {
            json += (first ? "\"" : ",\"") + std::string(control->name()) + "\"";
            first = false;
        }
    }
    json += "]}";
    return json;
}

} // namespace plix
