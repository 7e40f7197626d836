#!/usr/bin/env bash
# Writes the picture fixtures of the unit tests with ImageMagick. The results are committed; run
# this again only to change them, and check the tests still describe what it draws.
set -euo pipefail
cd "$(dirname "$0")/fixtures"

# Most fixtures show four 8x8 quadrants: red, lime / blue, white.
quadrants=(-size 8x8 xc:red xc:lime +append \( -size 8x8 xc:blue xc:white +append \) -append)

# JPEG: baseline with full-resolution colour, progressive, greyscale and CMYK.
convert "${quadrants[@]}" -quality 95 -sampling-factor 1x1 -interlace none quadrants.jpg
convert "${quadrants[@]}" -quality 95 -interlace JPEG progressive.jpg
convert -size 8x8 xc:black xc:'#404040' +append \( -size 8x8 xc:'#C0C0C0' xc:white +append \) \
    -append -colorspace Gray -quality 95 -interlace none grey.jpg
convert "${quadrants[@]}" -colorspace CMYK -quality 95 -sampling-factor 1x1 -interlace none cmyk.jpg

# BMP: 24-bit, 4-bit palette (ImageMagick picks the depth from the colours), 8-bit run-length encoded, the old core header, and 32 bits with
# alpha (top-left quadrant half transparent).
convert "${quadrants[@]}" -type TrueColor BMP3:quadrants24.bmp
convert "${quadrants[@]}" -type Palette -compress None BMP3:indexed4.bmp
convert "${quadrants[@]}" -type Palette -compress RLE BMP3:rle8.bmp
convert "${quadrants[@]}" -type TrueColor BMP2:core.bmp
convert "${quadrants[@]}" -alpha set -region 8x8+0+0 -channel A -evaluate set 50% +channel \
    +region -type TrueColorAlpha BMP:alpha32.bmp

# Icons: 16x16 and 32x32 images (the larger one shown) and a 256x256 one that is stored as PNG;
# the corners of every size are transparent. And a cursor, and an icon that has only PNG.
icon_image() {
    convert -size "$1x$1" xc:blue -alpha set -fill none -draw "color 0,0 point" \
        -draw "color $(($1 - 1)),$(($1 - 1)) point" "$2"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
icon_image 16 "$tmp/16.png"
icon_image 32 "$tmp/32.png"
convert -size 256x256 xc:red "$tmp/256.png"
convert "$tmp/16.png" "$tmp/32.png" "$tmp/256.png" sizes.ico
# ImageMagick stores cursors with the icon type and no hot spot: set type 2 and hot spot (16,16).
convert "$tmp/32.png" cursor.cur
printf '\x02' | dd of=cursor.cur bs=1 seek=2 conv=notrunc status=none
printf '\x10\x00\x10\x00' | dd of=cursor.cur bs=1 seek=10 conv=notrunc status=none
convert "$tmp/256.png" png-only.ico

# PCX: 8-bit palette and 24-bit (three planes).
convert "${quadrants[@]}" -type Palette PCX:palette.pcx
convert "${quadrants[@]}" -type TrueColor PCX:rgb.pcx

# GIF: an interlaced picture whose eight rows each have their own colour, and a four-frame
# animation on a 4x4 screen:
#   1. the whole screen red, 200 ms, kept;
#   2. blue 2x2 at (1,1), delay 0 (shown for 100 ms), disposed to background;
#   3. lime 2x2 at (2,2) with its bottom-right pixel transparent, 50 ms, disposed to previous;
#   4. a white pixel at (0,0), 10 ms (shown for 100 ms).
convert -size 4x1 xc:red xc:lime xc:blue xc:yellow xc:cyan xc:magenta xc:white xc:black \
    -append -interlace GIF interlaced.gif
convert -size 2x2 xc:lime -alpha set -fill none -draw "color 1,1 point" "$tmp/lime.png"
convert -dispose none -delay 20 -size 4x4 xc:red \
    -dispose background -delay 0 -page 4x4+1+1 -size 2x2 xc:blue \
    -dispose previous -delay 5 -page 4x4+2+2 "$tmp/lime.png" \
    -dispose none -delay 1 -page 4x4+0+0 -size 1x1 xc:white \
    animation.gif
