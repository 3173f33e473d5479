#!/bin/sh
# Converts the demo installation with the Linux quillby-cli and with quillby-cli.exe under Wine,
# in the same time zone, and compares what they write byte for byte: the two tables, their dumps
# and a board.
# Usage: demo-on-both.sh LINUX_CLI WINE_RUN WINDOWS_CLI SOURCE_DIR WORK_DIR
set -eu
linux_cli=$1 wine_run=$2 windows_cli=$3 source=$4 work=$5

if [ ! -x "$linux_cli" ]; then
  echo "no Linux quillby-cli at $linux_cli: build the dev preset first" >&2
  exit 1
fi
demo="$source/data/demo/FS2002"
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
# A zone that both C runtimes read alike: an hour east of UTC, with summer time.
TZ=CET-1CEST
export TZ

on_linux() { (cd "$work/linux" && "$linux_cli" "$@"); }
# Wine gives a Windows program the host's folders on drive Z:.
on_windows() { (cd "$work/windows" && "$wine_run" "$windows_cli" "$@"); }

for side in linux windows; do
  cp "$source/data/Airport.cds" "$work/$side/Airport.cds"
done
on_linux convert-aircraft --fs-path "$demo" "$demo/Aircraft.TXT" >/dev/null
on_linux convert-flightplans "$demo/FlightPlans.TXT" >/dev/null
on_windows convert-aircraft --fs-path "Z:$demo" "Z:$demo/Aircraft.TXT" >/dev/null
on_windows convert-flightplans "Z:$demo/FlightPlans.TXT" >/dev/null

status=0
same() {
  if cmp "$work/linux/$1" "$work/windows/$1"; then
    echo "same: $1"
  else
    echo "DIFFERENT: $1" >&2
    status=1
  fi
}
same aircraft.cds
same flight.cds
for table in aircraft.cds flight.cds; do
  on_linux dump --format csv "$table" >"$work/linux/$table.csv"
  on_windows dump --format csv "$table" >"$work/windows/$table.csv"
  same "$table.csv"
done
on_linux board --weekday 3 LIRF >"$work/linux/board.txt"
on_windows board --weekday 3 LIRF >"$work/windows/board.txt"
same board.txt
# A comparison of two empty tables would prove nothing.
rows=$(wc -l <"$work/linux/flight.cds.csv")
if [ "$rows" -lt 100 ]; then
  echo "the demo gave only $rows lines of flights" >&2
  status=1
fi
exit $status
