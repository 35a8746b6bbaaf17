#!/usr/bin/env bash
# Draws the tool buttons above the page list of the print dialog with ImageMagick: every page
# printed, none printed, a page up, a page down, HTML and PDF output; each normal, pressed
# (darker, one pixel lower), focused (with a dark ring) and disabled (grey).
set -euo pipefail
cd "$(dirname "$0")"
button() { # name, drawing, colour of the drawing
  local name=$1 shape=$2 colour=$3
  face() { # file, face, edge, stroke, offset
    convert -size 26x24 xc:none -fill "$2" -stroke "$3" -draw "roundrectangle 1,1 24,$((21 + $5)) 4,4" \
      -fill none -stroke "$4" -strokewidth 2 -draw "translate 0,$5 $shape" "$1"
  }
  face "druck_$name.png" '#EEF1F5' '#6E7A86' "$colour" 0
  face "druck_${name}_gedrueckt.png" '#C4CCD6' '#505A66' "$colour" 1
  face "druck_${name}_gesperrt.png" '#E4E4E4' '#A8A8A8' '#B0B0B0' 0
  convert "druck_$name.png" -fill none -stroke '#26303A' -strokewidth 1 -draw 'roundrectangle 0,0 25,23 5,5' \
    "druck_${name}_fokus.png"
}
button alle 'rectangle 7,5 17,17 polyline 9,11 12,14 16,7' '#2E7D32'
button keine 'rectangle 7,5 17,17 line 9,7 15,15 line 15,7 9,15' '#C62828'
button hoch 'line 13,17 13,6 polyline 8,10 13,5 18,10' '#2F4F7F'
button runter 'line 13,5 13,16 polyline 8,12 13,17 18,12' '#2F4F7F'
button html 'polyline 10,6 5,11 10,16 polyline 16,6 21,11 16,16 line 14,5 12,17' '#2F6FB0'
button pdf 'polyline 7,4 15,4 19,8 19,18 7,18 7,4 line 9,11 17,11 line 9,14 17,14' '#B71C1C'
