# System libraries of the platform layer, found through pkg-config.
# gdi: drawing with cairo, text with pango (FreeType back end) and fontconfig.
pkg_check_modules(VPLATFORM_GRAPHICS REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig)
target_link_libraries(vplatform_base PUBLIC PkgConfig::VPLATFORM_GRAPHICS)
