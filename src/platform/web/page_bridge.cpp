/*
 * Carries calls both ways between the C++ code and the page's script. Outgoing calls pass through
 * the EM_JS functions to Module.plixPage, which gets its texts as JavaScript strings. Incoming
 * ones arrive at the two exported functions at the end, which use what setPageStateSource and
 * setPageKeeper last registered; before that, the state is "{}" and keeping does nothing.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

EM_JS(void, plix_script_output, (const char* line),
      { Module.plixPage.scriptOutput(UTF8ToString(line)); });

EM_JS(void, plix_take_shot, (const char* name), { Module.plixPage.takeShot(UTF8ToString(name)); });

EM_JS(void, plix_script_done, (int failed), { Module.plixPage.scriptDone(failed); });

// Keeps a file in the browser's storage; 0, or 1 with the reason written into error.
EM_JS(int, plix_store_file,
      (const char* name, const void* bytes, int size, char* error, int capacity), {
          const reason =
              Module.plixPage.storeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
          if (!reason) {
              // An empty or null result from storeFile means success; anything else is the
              // reason's text.
              return 0;
          }
          stringToUTF8(reason, error, capacity);
          return 1;
      });

EM_JS(void, plix_remove_file, (const char* name),
      { Module.plixPage.removeFile(UTF8ToString(name)); });

namespace plix {

namespace {

// Counts the terminating zero; stringToUTF8 cuts a longer reason to fit.
constexpr int ReasonCapacity = 256;

// What the page's window.plix.state() reads.
struct StateSource {
    // Not owned: the form must outlive its registration, or be replaced by null first.
    const FormEvents* form = nullptr;
    std::string state;
};

StateSource& stateSource() {
    static StateSource source;
    return source;
}

struct Keeper {
    void (*keep)(void*) = nullptr;
    void* context = nullptr;
};

Keeper& pageKeeper() {
    static Keeper keeper;
    return keeper;
}

} // namespace

void passScriptLine(const std::string& line) {
    plix_script_output(line.c_str());
}

void keepCanvasAsShot(const std::string& name) {
    plix_take_shot(name.c_str());
}

void announceScriptEnd(bool failed) {
    plix_script_done(failed ? 1 : 0);
}

void setPageStateSource(const FormEvents* form) {
    stateSource().form = form;
}

void setPageKeeper(void (*keep)(void*), void* context) {
    pageKeeper() = Keeper{keep, context};
}

void BrowserStorage::remove(std::string_view name) {
    // A string_view need not end in a zero, which UTF8ToString relies on, hence the copy.
    plix_remove_file(std::string(name).c_str());
}

// The page gets its own copy of the bytes through slice, so they need to last only for the call.
// error is left untouched on success.
bool BrowserStorage::store(std::string_view name, std::span<const std::uint8_t> bytes,
                           std::string& error) {
    char reason[ReasonCapacity] = {};
    if (plix_store_file(std::string(name).c_str(), bytes.data(), static_cast<int>(bytes.size()),
                        reason, ReasonCapacity) == 0) {
        return true;
    }
    error = reason;
    return false;
}

} // namespace plix

// The page's window.plix.state(): the state line of the form now playing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plix_state() {
    // The text is kept in the static source so that the returned pointer stays valid until the
    // next call.
    plix::StateSource& source = plix::stateSource();
    source.state = source.form != nullptr ? source.form->stateJson() : std::string("{}");
    return source.state.c_str();
}

// The page is hidden or left: the game in progress is kept.
extern "C" EMSCRIPTEN_KEEPALIVE void plix_keep_game() {
    const plix::Keeper& keeper = plix::pageKeeper();
    if (keeper.keep != nullptr) {
        keeper.keep(keeper.context);
    }
}
