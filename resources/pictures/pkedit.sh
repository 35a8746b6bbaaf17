#!/usr/bin/env bash
# Draws the pictures of telemarketing with ImageMagick: the form's background, the
# five buttons (save, drop, close, search, take over; each normal, pressed and focused) and
# the drop-down arrow of its combo boxes, and the logo of the data sheets.
set -euo pipefail
cd "$(dirname "$0")"
draw() { # name, stroke colour, drawing
  local name=$1 colour=$2 shape=$3
  convert -size 22x22 xc:none -fill '#E4EAF0' -stroke '#5A6A7E' -draw 'roundrectangle 1,1 20,20 4,4' \
    -fill none -stroke "$colour" -strokewidth 2.5 -draw "$shape" "pk_$name.png"
  convert -size 22x22 xc:none -fill '#C3CED9' -stroke '#405064' -draw 'roundrectangle 1,2 20,21 4,4' \
    -fill none -stroke "$colour" -strokewidth 2.5 -draw "translate 0,1 $shape" "pk_${name}_gedrueckt.png"
  convert "pk_$name.png" -fill none -stroke '#1E2A38' -strokewidth 1 -draw 'roundrectangle 0,0 21,21 5,5' \
    "pk_${name}_fokus.png"
}
draw speichern '#2E7D32' 'polyline 6,11 10,15 16,6'
draw schliessen '#37474F' 'rectangle 6,5 15,16 line 15,11 18,11'
draw suchen '#1565C0' 'circle 9,9 13,9 line 12,12 17,17'
draw uebernehmen '#6A1B9A' 'line 5,11 15,11 polyline 11,7 15,11 11,15'
convert -size 12x12 xc:none -fill '#5A6A7E' -stroke none -draw 'polygon 2,4 10,4 6,9' pk_combo.png
convert -size 760x520 gradient:'#D3DAE1'-'#B7C1CB' -fill '#FFFFFF28' -stroke none \
  -draw 'circle 680,70 790,70' -draw 'circle 60,470 150,470' -quality 90 PkEditDlg.jpg
# The logo of the telemarketing data sheets.
convert -size 160x48 xc:white -fill '#000099' -stroke none -draw 'roundrectangle 2,6 42,42 6,6' \
  -fill white -draw 'polygon 12,34 22,14 32,34' -fill '#000099' -pointsize 20 -draw 'text 52,32 "korvane"' \
  -quality 90 DatenblattLogo.jpg
