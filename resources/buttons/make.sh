#!/usr/bin/env bash
# Draws the button pictures of the person list and its background picture with ImageMagick:
# a check mark (take over), an arrow past a bar (ignore) and a cross (drop), each normal,
# pressed (darker, one pixel lower) and focused (with a dark ring).
set -euo pipefail
cd "$(dirname "$0")"
draw() { # name, stroke colour, drawing
  local name=$1 colour=$2 shape=$3
  convert -size 22x22 xc:none -fill '#F4E2C0' -stroke '#8C6A3A' -draw 'roundrectangle 1,1 20,20 4,4' \
    -fill none -stroke "$colour" -strokewidth 2.5 -draw "$shape" "$name.png"
  convert -size 22x22 xc:none -fill '#D9BE8E' -stroke '#6E5028' -draw 'roundrectangle 1,2 20,21 4,4' \
    -fill none -stroke "$colour" -strokewidth 2.5 -draw "translate 0,1 $shape" "${name}_gedrueckt.png"
  convert "$name.png" -fill none -stroke '#3C2A10' -strokewidth 1 -draw 'roundrectangle 0,0 21,21 5,5' \
    "${name}_fokus.png"
}
draw uebernehmen '#2E7D32' 'polyline 6,11 10,15 16,6'
draw ignorieren '#5D4037' 'line 5,11 14,11 polyline 11,7 15,11 11,15 line 17,6 17,16'
draw verwerfen '#C62828' 'line 6,6 16,16 line 16,6 6,16'
convert -size 480x320 gradient:'#F1D7A8'-'#E3BD7F' -fill '#FFFFFF30' -stroke none \
  -draw 'circle 420,60 520,60' -draw 'circle 40,300 120,300' -quality 90 ../pictures/PersonenlisteDlg.jpg
