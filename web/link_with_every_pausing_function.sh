#!/bin/sh
# Runs the module's link (the arguments) and fails when Asyncify was given a function to
# instrument that the module does not have: a pause through it would not resume.
report=$(mktemp)
"$@" 2>"$report"
status=$?
cat "$report" >&2
if grep -q 'Asyncify onlylist contained a non-' "$report"; then status=1; fi
rm -f "$report"
exit $status
