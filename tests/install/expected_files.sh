# The files an install puts below its prefix, one a line, for the install
# and package checks (sourced after $build is set).
app_id=io.github.surimaru.surimaru
# The live preview's plug-in goes to the library folder the build chose.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
icon_sizes=(16 22 24 32 48 64 128 256)
expected_files() {
  printf '%s\n' bin/surimaru share/applications/surimaru.desktop \
    "share/metainfo/$app_id.metainfo.xml" share/icons/hicolor/scalable/apps/surimaru.svg \
    "$libdir/surimaru/libsurimaru_live_preview.so"
  for size in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/surimaru.png"; done
}
