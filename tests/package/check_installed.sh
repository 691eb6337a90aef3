#!/usr/bin/env bash
# Checks what `cmake --install` puts under a staging prefix, as a desktop, a
# software centre and man(1) will read it.
#   check_installed.sh stage BUILD_DIR STAGE   install the build tree into STAGE
#   check_installed.sh desktop|man|icons STAGE
#   check_installed.sh metainfo STAGE VERSION
#   check_installed.sh version STAGE VERSION   every program's --version
#   check_installed.sh docs STAGE SOURCE_DIR
#   check_installed.sh examples STAGE SOURCE_DIR
set -uo pipefail

fail() {
  echo "FAIL: $*" >&2
  failed=1
}
failed=0

# A validator's complaints: appstreamcli's E: and W: lines, desktop-file-validate's
# errors and warnings. Hints and infos are not complaints, and neither is the
# summary line, whose leading symbol depends on the locale ("✔" or "?").
complaints() {
  grep -E '^\s*[EW]: |: (error|warning): ' || true
}

mode=$1
case "$mode" in
  stage)
    build=$2 stage=$3
    # rm does not follow symbolic links inside the tree it deletes.
    rm -rf --one-file-system -- "$stage"
    cmake --install "$build" --prefix "$stage" >/dev/null || fail "cmake --install"
    ;;
  desktop)
    stage=$2
    shopt -s nullglob
    entries=("$stage"/share/applications/*.desktop)
    ((${#entries[@]} > 0)) || fail "no desktop entry installed"
    for entry in "${entries[@]}"; do
      output=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry"
      [ -z "$(complaints <<<"$output")" ] || fail "$entry: $output"
      program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
      [ -x "$stage/bin/$program" ] || fail "$entry starts '$program', which is not installed"
      icon=$(sed -n 's/^Icon=//p' "$entry")
      [ -f "$stage/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$entry: icon '$icon' is not installed"
      grep -q '^Name\[en\]=' "$entry" || fail "$entry: no English name"
      grep -q '^Comment\[en\]=' "$entry" || fail "$entry: no English comment"
    done
    ;;
  metainfo)
    stage=$2 version=$3
    shopt -s nullglob
    files=("$stage"/share/metainfo/*.metainfo.xml)
    ((${#files[@]} > 0)) || fail "no metainfo installed"
    for file in "${files[@]}"; do
      output=$(appstreamcli validate --no-net "$file" 2>&1) || fail "appstreamcli validate $file"
      [ -z "$(complaints <<<"$output")" ] || fail "$file: $output"
      launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$file")
      [ -f "$stage/share/applications/$launchable" ] || fail "$file: '$launchable' is not installed"
      binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$file")
      [ -x "$stage/bin/$binary" ] || fail "$file: program '$binary' is not installed"
      # What software centres show beyond the validator's minimum.
      grep -q "<release version=\"$version\"" "$file" || fail "$file: no release $version"
      grep -q '<content_rating type="oars-1.1"' "$file" || fail "$file: no content rating"
      grep -q '<screenshot type="default">' "$file" || fail "$file: no screenshot"
    done
    # The tree as a whole: metainfo, menu entries and icons together.
    output=$(appstreamcli validate-tree --no-net "$stage" 2>&1) || fail "appstreamcli validate-tree"
    [ -z "$(complaints <<<"$output")" ] || fail "tree: $output"
    ;;
  man)
    stage=$2
    for program in "$stage"/bin/*; do
      page="$stage/share/man/man1/$(basename "$program").1.gz"
      if [ ! -f "$page" ]; then
        fail "no manual page for $(basename "$program")"
        continue
      fi
      output=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "groff $page"
      [ -z "$output" ] || fail "groff $page: $output"
      # How lintian reads a page: man's own warnings on an 80-column terminal.
      output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man $page"
      [ -z "$output" ] || fail "man $page: $output"
    done
    ;;
  icons)
    stage=$2
    for size in 16 22 24 32 48 64 128 256; do
      png="$stage/share/icons/hicolor/${size}x${size}/apps/tariff.png"
      if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
      fi
      # Width and height: the first two words of the IHDR chunk, big-endian.
      read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
      [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
    done
    ;;
  version)
    stage=$2 version=$3
    for program in "$stage"/bin/*; do
      # No display: a program that made a window before answering would fail.
      output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$program" --version 2>&1) || fail "$program --version"
      first=$(head -n 1 <<<"$output")
      [ "$first" = "$(basename "$program") $version" ] ||
        fail "$program --version printed '$output'"
    done
    ;;
  docs)
    stage=$2 source=$3
    # The README and the user guide beside it, as they are in the tree.
    for file in README.md docs/user-guide.md; do
      cmp -s "$source/$file" "$stage/share/doc/tariff/$(basename "$file")" ||
        fail "$file is not installed as it is in the tree"
    done
    ;;
  examples)
    stage=$2 source=$3
    installed="$stage/share/doc/tariff/examples"
    for file in "$source"/docs/examples/*; do
      cmp -s "$file" "$installed/$(basename "$file")" ||
        fail "$(basename "$file") is not installed as it is in docs/examples"
    done
    # The manual's example, run on the files where the package puts them.
    if [ -x "$stage/bin/tariff-report" ]; then
      output=$(env -u TZ LC_ALL=C "$stage/bin/tariff-report" usage --zone Europe/Moscow \
        "$installed/calls.xml" "$installed/tariffs.ini" 2>&1) ||
        fail "tariff-report usage on the installed examples: $output"
      grep -q '^Для ваших звонков дешевле всего: ' <<<"$output" ||
        fail "tariff-report usage on the installed examples names no cheapest: $output"
      # The tariffs as operators sell them: the monthly verdict.
      output=$(env -u TZ LC_ALL=C "$stage/bin/tariff-report" usage --zone Europe/Moscow \
        "$installed/calls.xml" "$installed/sms.xml" --data-mb 15360 "$installed/plans.ini" 2>&1) ||
        fail "tariff-report usage on the installed plans: $output"
      grep -q '^Самый дешёвый в среднем: .* — дешевле всех в [0-9]* из 3 месяцев[.]$' <<<"$output" ||
        fail "tariff-report usage on the installed plans gives no monthly verdict: $output"
    fi
    ;;
  *)
    echo "usage: check_installed.sh stage|desktop|metainfo|man|icons|version|docs|examples ..." >&2
    exit 2
    ;;
esac
exit "$failed"
