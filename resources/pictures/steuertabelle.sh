#!/usr/bin/env bash
# Draws the background of the income-tax table dialog with ImageMagick: a light blue-grey
# gradient with a dark blue band at the top, as wide and high as the dialog.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 420x240 gradient:'#F2F5F8'-'#D5DDE6' -fill '#00009A' -stroke none \
  -draw 'rectangle 0,0 420,34' -fill '#FFFFFF' -font DejaVu-Sans-Bold -pointsize 15 \
  -annotate +14+23 'Einkommensteuertabelle' steuertabelle.png
