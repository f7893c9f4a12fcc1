#!/usr/bin/env bash
# Runs one end-to-end test and fails it when an API key shows in anything but a stand-in's
# request log: the test's own output (Qt's debug lines of the program's categories included)
# or what its child processes printed (see KeyAudit.h). The keys are those of the request logs
# (sent as bearer, accepted or handed out) and those the test declared.
#   key_audit.sh TEST-PROGRAM [ARGS...]
set -uo pipefail
for arg in "$@"; do
  [[ "$arg" == --gtest_list_tests ]] && exec "$@"  # test discovery: nothing to audit
done

AUDIT=$(mktemp -d)
trap 'rm -rf "$AUDIT"' EXIT
export TOURNEL_KEY_AUDIT_DIR="$AUDIT"
# Every diagnostic line of the program is printed, so that a key in one would be seen.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-tournel*.debug=true}"
"$@" >"$AUDIT/test.output" 2>&1
status=$?
cat "$AUDIT/test.output"

keys="$AUDIT/keys"
{
  cat "$AUDIT"/*.requests 2>/dev/null |
    sed -nE 's/.* Authorization: Bearer (.+)$/\1/p; s/^(accepted|issued) key (.+)$/\2/p'
  cat "$AUDIT/secrets" 2>/dev/null
} | grep -v '^\s*$' | sort -u >"$keys"

if [[ -s "$keys" ]]; then
  found=0
  for output in "$AUDIT/test.output" "$AUDIT"/*.out; do
    [[ -f "$output" ]] || continue
    if grep -qF -f "$keys" "$output"; then
      name="the test's output"
      [[ "$output" == *.out ]] && name="a child process's output"
      echo "key_audit: an API key appears in $name, line(s)" \
        "$(grep -nF -f "$keys" "$output" | cut -d: -f1 | head -5 | tr '\n' ' ')" >&2
      found=1
    fi
  done
  [[ $found == 0 ]] || status=1
fi
exit $status
