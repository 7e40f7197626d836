#!/bin/sh
# Stands in for the web browser (and for xdg-open) in the end-to-end tests: it opens nothing and
# fetches nothing, it only writes down what it was asked to open.
#
# Each invocation appends one line to $CRUMVEX_TEST_BROWSER_LOG: the arguments separated by tabs,
# so that an address containing spaces stays one field and a single address is the whole line.
# Without the variable the line goes to browser-recorder.log in the temp directory ($TMPDIR or
# /tmp): never into the source tree, and a forgotten variable is easy to spot there.
#
# The line is written with a single write in append mode, so invocations that run at the same
# time never interleave.
log=${CRUMVEX_TEST_BROWSER_LOG:-${TMPDIR:-/tmp}/browser-recorder.log}
line=$(IFS='	' && printf '%s' "$*")
printf '%s\n' "$line" >>"$log"
