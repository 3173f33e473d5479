#!/bin/sh
# Fills the registry of the test's Wine prefix with `wine reg add`, as a user or an installer
# would, for RegistryTest.cpp; then stops the Wine server so that the registry file is written.
# Usage: registry-fixture.sh WINE_RUN
set -eu
wine_run=$1
key='HKLM\Software\Quillby Test\Differential'
add() { "$wine_run" reg add "$@" /f >/dev/null; }

for view in 64 32; do
  add "$key" /v Backslashes /t REG_SZ /d "C:\\FS2002\\Aircraft\\$view\\" /reg:$view
  add "$key" /v Quotes /t REG_SZ /d "say \"hello\" in $view" /reg:$view
  add "$key" /v Letters /t REG_SZ /d "Zürich, Ångström, café $view" /reg:$view
  add "$key" /v Beyond /t REG_SZ /d "Łódź and 東京 $view" /reg:$view
  add "$key" /v Empty /t REG_SZ /d "" /reg:$view
  add "$key" /v Expand /t REG_EXPAND_SZ /d "%SystemRoot%\\$view" /reg:$view
  add "$key" /v Number /t REG_DWORD /d $view /reg:$view
  add "$key" /v Multi /t REG_MULTI_SZ /d "one\\0two" /reg:$view
  add "$key" /v Binary /t REG_BINARY /d 4142 /reg:$view
  add "$key" /v EmptyBinary /t REG_BINARY /reg:$view
done
# The simulator's key as its 32-bit installer writes it on a 64-bit Windows.
add 'HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\8.0' /v 'EXE Path' /t REG_SZ \
  /d 'C:\Program Files\Microsoft Games\FS "2002"\' /reg:32
WINEPREFIX=$(sed -n "s/^WINEPREFIX='\(.*\)'$/\1/p" "$wine_run") wineserver -k || true
