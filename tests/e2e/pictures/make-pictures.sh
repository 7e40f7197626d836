#!/usr/bin/env bash
# Makes the small pictures the presence server answers with in the About window's tests: one
# solid colour each, so a test can read the colour back from the screen. Run again to remake
# them; the results are committed beside this script.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 12x12 xc:'#e01010' BMP3:red.bmp
convert -size 12x12 xc:'#e01010' -quality 100 red.jpg
convert -size 16x16 xc:'#e01010' -define icon:auto-resize=16 red.ico
convert -size 12x12 xc:'#e01010' -type palette red.pcx
# Two frames of 0.2 s each: red, then blue.
convert -delay 20 -size 12x12 xc:'#e01010' xc:'#1010e0' -loop 0 red-blue.gif
# The support account's status as a presence service shows it: a small "在线" badge of our own
# drawing, for the README's picture of the About window.
convert -size 99x29 xc:none \
    -fill '#eaf8ea' -stroke '#3d9b3d' -strokewidth 1 -draw 'roundrectangle 0,0 98,28 7,7' \
    -fill '#35c135' -stroke '#1f7a1f' -draw 'circle 17,14 17,8' \
    -fill '#ffffff' -stroke none -draw 'circle 15,12 15,10' \
    -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -pointsize 15 -fill '#1d6a1d' \
    -annotate +35+20 '在线' \
    -background none -type palettealpha online.gif
