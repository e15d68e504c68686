#pragma once

#include "platform/controls/form_events.h"
#include "platform/web/kept_files.h"

#include <string>

namespace plix {

// The page's side of a scripted run: each state line goes into the page's output block, each
// shot is what the page's canvas holds, and the page learns when the run has ended.
void passScriptLine(const std::string& line);
void keepCanvasAsShot(const std::string& name);
void announceScriptEnd(bool failed);

// The form whose state the page's window.plix.state() reads; null for none.
void setPageStateSource(const FormEvents* form);

// What the page's plix_keep_game() runs as the page is hidden or left (null for nothing): the
// game in progress is kept then, as the browser may discard the page without another word.
void setPageKeeper(void (*keep)(void*), void* context);

// The browser's storage (localStorage), holding whole files by name.
class BrowserStorage final : public FileStore {
public:
    bool store(std::string_view name, std::span<const std::uint8_t> bytes,
               std::string& error) override;
    void remove(std::string_view name) override;
};

} // namespace plix
