#!/usr/bin/env bash
# Draws the background of the financing calculator with ImageMagick: a calm blue-grey
# gradient with two soft discs, large enough for a maximised main window.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 1400x900 gradient:'#DCE3EA'-'#AEBBC8' -fill '#FFFFFF22' -stroke none \
  -draw 'circle 1240,120 1400,120' -draw 'circle 120,820 260,820' -quality 85 FinanzCalcBackground.jpg
