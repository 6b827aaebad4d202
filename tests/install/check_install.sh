#!/usr/bin/env bash
# Installs the built program into a fresh temporary prefix, checks that every
# file a desktop needs is there (and nothing else), validates the desktop entry
# and the AppStream metainfo with the desktop's own validators, and starts the
# installed program away from the build folder.
#
#     check_install.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

source "$(dirname "$0")/expected_files.sh"
diff <(expected_files | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) \
  || fail "installed files differ from the expected list (< expected, > installed)"
[ -x "$prefix/bin/surimaru" ] || fail "bin/surimaru is not executable"
# The web engine is loaded with the live preview's plug-in on first use; the
# program itself must not link it (its start-up and memory stay as they were).
# (ldd's output is taken whole first: with pipefail, grep -q ending the pipe
# early would fail it through ldd's broken pipe.)
program_libraries=$(ldd "$prefix/bin/surimaru")
if grep -i webengine <<<"$program_libraries"; then fail "bin/surimaru links Qt WebEngine"; fi
plugin_libraries=$(ldd "$prefix/$libdir/surimaru/libsurimaru_live_preview.so")
grep -q libQt6WebEngineWidgets <<<"$plugin_libraries" \
  || fail "the live preview plug-in does not link Qt WebEngine Widgets: $plugin_libraries"

# Each PNG is a PNG of its own size (width and height from the IHDR chunk).
for size in "${icon_sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/surimaru.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x${height}, not ${size}x${size}"
done

desktop=$prefix/share/applications/surimaru.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
for line in 'Exec=surimaru %F' 'Icon=surimaru' 'MimeType=text/html;application/xhtml+xml;text/plain;' \
            'Categories=Development;WebDevelopment;TextEditor;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks the line: $line"
done
for key in Name Name\\[ja\\] Comment Comment\\[ja\\]; do
  grep -q "^$key=." "$desktop" || fail "desktop entry lacks $key"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli rejects the metainfo"

# The installed program starts on its own: a fresh home, run from an unrelated
# folder, offscreen. It is still running (and showing its window) when the
# timeout ends it; a failure to start would end it sooner.
home=$work/home
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
status=0
(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
   XDG_CONFIG_HOME="$home/.config" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
   timeout 3 "$prefix/bin/surimaru" >"$work/run.log" 2>&1) || status=$?
[ "$status" = 124 ] || { cat "$work/run.log"; fail "the installed program ended with status $status before the timeout"; }
# The offscreen platform's own notice about window size hints is no fault.
if grep -v 'does not support propagateSizeHints' "$work/run.log"; then fail "the installed program printed warnings"; fi
echo "installed and validated: $(expected_files | wc -l) files"
