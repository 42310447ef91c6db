#!/bin/sh
# tools/install-deps.sh against stand-ins of dpkg-query (every package
# missing), apt-get, sudo and sleep, so no package is touched and no time
# passes: a package lock held by another install is waited for and the
# install goes on once it is released; a lock that stays held ends the script
# after its wait with apt-get's failure; any other failure ends it at once.
# Usage: install_deps_test.sh <tools/install-deps.sh>
set -u
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
printf 'unknown ok not-installed'
EOF
# Fails as apt-get does while the lock is held ("held" exists), or with
# another error ("broken" exists).
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$work/calls"
if [ -e "$work/broken" ]; then
    echo "E: Failed to fetch http://example.invalid/dists" >&2
    exit 100
fi
if [ -e "$work/held" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
exit 0
EOF
# The other install lets go of the lock during the n-th wait.
cat >"$work/bin/sleep" <<EOF
#!/bin/sh
echo "sleep \$*" >>"$work/calls"
[ "\$(grep -c '^sleep' "$work/calls")" -lt "\$(cat "$work/release-at")" ] || rm -f "$work/held"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
chmod +x "$work/bin/"*

passed=0
failed=0
check() {  # name, condition...
    name="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name" >&2
        cat "$work/out" >&2
    fi
}
# One run: the lock held until the n-th wait; "broken" for another failure.
run() {
    rm -f "$work/calls" "$work/held" "$work/broken"
    touch "$work/calls" "$work/held"
    echo "$1" >"$work/release-at"
    [ "${2:-}" != broken ] || touch "$work/broken"
    PATH="$work/bin:$PATH" sh "$script" >"$work/out" 2>&1
    status=$?
    waits=$(grep -c '^sleep' "$work/calls")
    installs=$(grep -c '^apt-get install' "$work/calls")
}

run 3
check "released during the third wait: exit 0" [ "$status" -eq 0 ]
check "released during the third wait: three waits" [ "$waits" -eq 3 ]
check "released during the third wait: the install ran" [ "$installs" -eq 1 ]
check "released during the third wait: said why it waits" grep -q "holds the lock; waiting" "$work/out"

run 100000
check "never released: apt-get's failure" [ "$status" -eq 100 ]
check "never released: five minutes of 5 s waits" [ "$waits" -eq 60 ]
check "never released: no install" [ "$installs" -eq 0 ]
check "never released: said so" grep -q "still held after 300 s" "$work/out"

run 1 broken
check "another failure: apt-get's failure" [ "$status" -eq 100 ]
check "another failure: no wait" [ "$waits" -eq 0 ]

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
