# The image libraries behind the picture box: libjpeg and giflib.
