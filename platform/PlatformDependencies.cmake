# System libraries of the platform layer, found through pkg-config.
# gdi: drawing with cairo, text with pango (FreeType back end) and fontconfig.
pkg_check_modules(VPLATFORM_GRAPHICS REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig)
target_link_libraries(vplatform_base PUBLIC PkgConfig::VPLATFORM_GRAPHICS)
# html: the browser's protocol messages with nlohmann-json, its pictures' base64 with GLib.
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(VPLATFORM_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
target_link_libraries(vplatform_base PRIVATE nlohmann_json::nlohmann_json PkgConfig::VPLATFORM_GLIB)
# win/core: the X11 display through xcb, its keys with xkbcommon, its pixels with cairo's xcb surfaces.
pkg_check_modules(VPLATFORM_X11 REQUIRED IMPORTED_TARGET xcb xcb-xkb xkbcommon xkbcommon-x11 cairo-xcb)
