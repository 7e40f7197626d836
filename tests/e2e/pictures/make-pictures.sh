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
