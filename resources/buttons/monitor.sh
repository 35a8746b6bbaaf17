#!/usr/bin/env bash
# Draws the assistant's "Monitor" button with ImageMagick: a screen showing a small bar chart
# on a stand, normal, pressed (darker, one pixel lower), focused (with a dark ring) and
# disabled (grey).
set -euo pipefail
cd "$(dirname "$0")"
screen='roundrectangle 30,5 62,29 3,3 line 46,29 46,35 line 38,36 54,36'
bars='rectangle 35,20 38,26 rectangle 42,15 45,26 rectangle 49,11 52,26 rectangle 56,17 58,26'
button() { # name, face, edge, stroke, fill of the bars, offset
  convert -size 92x42 xc:none -fill "$2" -stroke "$3" -draw "roundrectangle 1,1 90,$((39 + $6)) 6,6" \
    -fill '#E8EEF4' -stroke "$4" -strokewidth 2 -draw "translate 0,$6 $screen" \
    -fill "$5" -stroke none -draw "translate 0,$6 $bars" "$1.png"
}
button monitor '#DDE3EA' '#6E7A86' '#3C4650' '#2F6FB0' 0
button monitor_gedrueckt '#C4CCD6' '#505A66' '#2C343C' '#24578C' 1
button monitor_gesperrt '#E4E4E4' '#A8A8A8' '#A0A0A0' '#B8B8B8' 0
convert monitor.png -fill none -stroke '#26303A' -strokewidth 1 -draw 'roundrectangle 0,0 91,41 7,7' monitor_fokus.png
