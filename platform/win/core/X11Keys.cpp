/*
 * Maps keysyms to virtual-key codes and works out the screen density, in two independent functions
 * that keep no state. Both end in a plain fallback rather than an error: 0 for a key, 96 for the
 * density.
 */
#include "win/core/X11Keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace winsys {

namespace {

constexpr int kDefaultDpi = 96;

// Left and right modifiers and keypad twins fold into one code, so callers cannot tell them apart;
// ISO_Level3_Shift counts as Alt.
constexpr std::array<std::pair<uint32_t, UINT>, 27> kNamedKeys{{
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},
}};

}  // namespace

UINT VirtualKeyOfKeysym(uint32_t keysym)
{
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) {
        return static_cast<UINT>('A' + (keysym - XKB_KEY_a));
    }
    // These keysyms equal their ASCII codes, which are also the virtual-key codes.
    if ((keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) || (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9)) {
        return static_cast<UINT>(keysym);
    }
    // Both ranges run without gaps, so F5 is VK_F1 + 4; F13 and above give 0.
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F12) {
        return static_cast<UINT>(VK_F1 + (keysym - XKB_KEY_F1));
    }
    for (const auto& [sym, vk] : kNamedKeys) {
        if (sym == keysym) {
            return vk;
        }
    }
    return 0;
}

int DpiOfResources(std::string_view resources, int widthPixels, int widthMillimetres)
{
    constexpr std::string_view key = "Xft.dpi:";
    for (size_t at = resources.find(key); at != std::string_view::npos; at = resources.find(key, at + 1)) {
        // The key counts only at the start of a line, so "*Xft.dpi:" is passed over.
        if (at != 0 && resources[at - 1] != '\n') {
            continue;
        }
        size_t value = resources.find_first_not_of(" \t", at + key.size());
        double dpi = 0;
        if (value != std::string_view::npos) {
            std::from_chars(resources.data() + value, resources.data() + resources.size(), dpi);
        }
        // A missing or unreadable number leaves dpi at 0, which fails this test as an out-of-range
        // one does, and the search goes on to the next entry.
        if (dpi >= 1 && dpi <= 1000) {
            return static_cast<int>(std::lround(dpi));
        }
    }
    if (widthPixels > 0 && widthMillimetres > 0) {
        // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
        return static_cast<int>(std::lround(widthPixels * 25.4 / widthMillimetres));
    }
    return kDefaultDpi;
}

}  // namespace winsys
