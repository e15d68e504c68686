#pragma once

#include <string_view>

namespace plix {

// The Windows virtual-key code of a browser key event, the same the desktop window gives for the
// same key: `code` names the key's place (KeyboardEvent.code, "KeyA", "ArrowLeft", "Numpad4"),
// `key` what the layout puts on it (KeyboardEvent.key, UTF-8: "a", "ö", "ArrowLeft"). Keys whose
// meaning does not depend on the layout go by their place; letters, digits and punctuation by
// what the layout puts on them, so the Hungarian ö gives 192; a character the table does not know
// gives the code of the key's place on a US keyboard. 0 for a key with no code.
int virtualKeyOfBrowserKey(std::string_view code, std::string_view key);

} // namespace plix
