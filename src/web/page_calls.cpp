/*
 * Carries the game window's calls from C++ to the page's object. Each Page function breaks its
 * arguments into plain numbers and pointers with counts, and the JavaScript body it calls rebuilds
 * strings, booleans and size objects from them. Only the box waits on a promise; the other calls
 * return as soon as the page's method does.
 */
#include "web/page_calls.h"

#include <emscripten.h>

// Texts cross as UTF-16 code units (pointer and count), read with TextDecoder, which keeps
// every code unit of the game's text, U+0000 included.
// clang-format off
EM_JS(void, tw_page_append, (const char16_t* text, int size), {
  Module.page.append(Module.textAt(text, size));
});
EM_JS(void, tw_page_clear, (), { Module.page.clear(); });
// A flag crosses as a number, and the comparison turns it back into a real boolean.
EM_JS(void, tw_page_view, (int atEnd), { Module.page.view(atEnd !== 0); });
EM_JS(void, tw_page_lock, (int locked), { Module.page.lock(locked !== 0); });
EM_JS(void, tw_page_set_input, (const char16_t* text, int size), {
  Module.page.setInput(Module.textAt(text, size));
});
// Suspends the C++ stack until the promise of the box settles. Both texts are read before the wait
// begins. The array's order must match IconNumber: 2 picks "exclamation".
EM_ASYNC_JS(void, tw_page_box, (const char16_t* text, int size, const char16_t* title,
                                int titleSize, int icon), {
  await Module.page.box(Module.textAt(text, size), Module.textAt(title, titleSize),
                        ["none", "stop", "exclamation"][icon]);
});
EM_JS(void, tw_page_caption, (const char16_t* text, int size), {
  Module.page.caption(Module.textAt(text, size));
});
EM_JS(void, tw_page_box_widths, (double centimetres), { Module.page.boxWidths(centimetres); });
EM_JS(void, tw_page_background, (int red, int green, int blue), {
  Module.page.background(red, green, blue);
});
EM_JS(void, tw_page_shrink_timer, (int tickMs, int stepWidth, int stepHeight, int floorWidth,
                                   int floorHeight), {
  Module.page.shrinkTimer(tickMs, {width: stepWidth, height: stepHeight},
                          {width: floorWidth, height: floorHeight});
});
EM_JS(void, tw_page_surface, (const char16_t* text, int size), {
  Module.page.surface(Module.textAt(text, size));
});
EM_JS(void, tw_page_end, (), { Module.page.end(); });
EM_JS(void, tw_page_reset, (), { Module.page.reset(); });
// clang-format on

namespace talewisp::web {
namespace {

// Counts UTF-16 code units, not bytes or characters, so a surrogate pair counts as 2.
int Size(std::u16string_view text) { return static_cast<int>(text.size()); }

int IconNumber(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop: return 1;
    case MessageIcon::Exclamation: return 2;
    case MessageIcon::None: break;
  }
  // None ends here as 0, the place of "none" in the array of tw_page_box.
  return 0;
}

}  // namespace

void PageAppend(std::u16string_view text) { tw_page_append(text.data(), Size(text)); }
void PageClear() { tw_page_clear(); }
void PageView(bool atEnd) { tw_page_view(atEnd ? 1 : 0); }
void PageLock(bool locked) { tw_page_lock(locked ? 1 : 0); }
void PageSetInput(std::u16string_view text) { tw_page_set_input(text.data(), Size(text)); }

void PageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  tw_page_box(text.data(), Size(text), title.data(), Size(title), IconNumber(icon));
}

void PageCaption(std::u16string_view caption) { tw_page_caption(caption.data(), Size(caption)); }
void PageBoxWidths(double centimetres) { tw_page_box_widths(centimetres); }
void PageBackground(Rgb colour) { tw_page_background(colour.red, colour.green, colour.blue); }
void PageShrinkTimer(int tickMs, TwipSize step, TwipSize floor) {
  // The sizes are taken apart because only plain numbers cross; the order is width before height,
  // step before floor.
  tw_page_shrink_timer(tickMs, step.width, step.height, floor.width, floor.height);
}
void PageSurface(std::u16string_view text) { tw_page_surface(text.data(), Size(text)); }
void PageEnd() { tw_page_end(); }
void PageReset() { tw_page_reset(); }

}  // namespace talewisp::web
