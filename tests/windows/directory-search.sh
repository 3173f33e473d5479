#!/bin/sh
# Our directory search (the Linux build of directory-probe, over the Wine prefix) against the
# search of Windows (the Windows build, run under Wine) on one folder of awkward entries: the same
# entries, in the same order, with the same attribute words.
# Usage: directory-search.sh LINUX_PROBE WINE_RUN WINDOWS_PROBE WORK_DIR
set -eu
linux_probe=$1 wine_run=$2 windows_probe=$3 work=$4

if [ ! -x "$linux_probe" ]; then
  echo "no Linux directory-probe at $linux_probe: build the dev preset first" >&2
  exit 1
fi
# The prefix wine-run runs the Windows probe in: our search maps drive Z: through it.
prefix=$(sed -n "s/^WINEPREFIX='\(.*\)'$/\1/p" "$wine_run")

tree="$work/Aircraft"
chmod -R u+w "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$tree" "$work/elsewhere/Plane"
cd "$tree"
mkdir B737_400 B737A b737b c172 .hidden '_under' '~tilde' 10 9 'a b' 'été' 'Łódź' Ab aB
touch readme.txt .cfg Zulu 'Zulu.TXT' 'a.b.c' '[bracket]' locked.txt 'naïve.cfg'
chmod 444 locked.txt
chmod 555 c172
ln -s ../elsewhere/Plane linked
ln -s ../nowhere dangling
cd - >/dev/null

# Wine gives a Windows program the host's folders on drive Z:.
win=$(printf 'Z:%s' "$tree" | tr / '\\')
status=0
# Not "*.": Wine lists every name for it, where Windows lists the names without an extension;
# the program never searches so.
for pattern in '*.*' '*' 'b737*' '?????' '*.txt' 'readme.txt' 'README.TXT' 'c172' 'linked' \
  'dangling' 'missing' 'missing\*.*' '' 'Zulu*' '.*'; do
  "$linux_probe" "$win\\$pattern" "$prefix" >"$work/ours.txt"
  "$wine_run" "$windows_probe" "$win\\$pattern" >"$work/windows.txt"
  if cmp -s "$work/ours.txt" "$work/windows.txt"; then
    echo "same: $pattern"
  else
    echo "DIFFERENT: $pattern (ours, then Windows)" >&2
    diff "$work/ours.txt" "$work/windows.txt" >&2 || true
    status=1
  fi
done
chmod u+w "$tree/c172"
exit $status
