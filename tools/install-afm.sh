#!/bin/sh
# Installs the font metrics of the 14 standard PDF base fonts into a folder, one <Name>.afm per
# font, for the PDF writer (it lists the folder's .afm files and measures text with them).
# The metrics come from Debian's fonts-urw-base35, whose fonts are metric-compatible with the
# base fonts.
#   tools/install-afm.sh <target-dir>        e.g. tools/install-afm.sh "$TAVRO_HOME/fonts"
# Environment: URW_AFM_DIR overrides the folder the .afm files are taken from.
set -eu

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 <target-dir>" >&2
    exit 2
fi
target=$1

src=${URW_AFM_DIR:-}
if [ -z "$src" ]; then
    for d in /usr/share/fonts/type1/urw-base35 /usr/share/fonts/urw-base35; do
        if [ -f "$d/NimbusMonoPS-Regular.afm" ]; then src=$d; break; fi
    done
fi
if [ -z "$src" ] && command -v dpkg >/dev/null 2>&1; then
    f=$(dpkg -L fonts-urw-base35 2>/dev/null | grep '/NimbusMonoPS-Regular\.afm$' | head -n 1 || true)
    [ -n "$f" ] && src=$(dirname "$f")
fi
if [ -z "$src" ] || [ ! -f "$src/NimbusMonoPS-Regular.afm" ]; then
    echo "install-afm: the metrics of fonts-urw-base35 were not found (apt-get install fonts-urw-base35)" >&2
    exit 1
fi

mkdir -p "$target"
# base font name : URW metric file
while IFS=: read -r name urw; do
    [ -n "$name" ] || continue
    if [ ! -f "$src/$urw.afm" ]; then
        echo "install-afm: missing $src/$urw.afm" >&2
        exit 1
    fi
    cp "$src/$urw.afm" "$target/$name.afm"
done <<'LIST'
Courier:NimbusMonoPS-Regular
Courier-Bold:NimbusMonoPS-Bold
Courier-Oblique:NimbusMonoPS-Italic
Courier-BoldOblique:NimbusMonoPS-BoldItalic
Helvetica:NimbusSans-Regular
Helvetica-Bold:NimbusSans-Bold
Helvetica-Oblique:NimbusSans-Italic
Helvetica-BoldOblique:NimbusSans-BoldItalic
Times-Roman:NimbusRoman-Regular
Times-Bold:NimbusRoman-Bold
Times-Italic:NimbusRoman-Italic
Times-BoldItalic:NimbusRoman-BoldItalic
Symbol:StandardSymbolsPS
ZapfDingbats:D050000L
LIST
echo "install-afm: 14 font metric files in $target"
