#!/bin/sh
# The docs' path check reports exactly the missing paths of a doc that names
# paths of every form, found and missing. Usage: check_doc_paths_test.sh <source folder>
ROOT="$1"
expected="tests/tools/doc_paths_fixture.md:9: game/shel
tests/tools/doc_paths_fixture.md:9: tools/runn.sh
tests/tools/doc_paths_fixture.md:9: lib/thread_pool.*
tests/tools/doc_paths_fixture.md:10: ../../docs/NOWHERE.md
tests/tools/doc_paths_fixture.md:10: stage_files.cpp
tests/tools/doc_paths_fixture.md:10: no_such_family.*"
actual="$("$ROOT/tools/check-doc-paths.sh" "$ROOT" tests/tools/doc_paths_fixture.md)"
status=$?
if [ "$actual" != "$expected" ] || [ $status -ne 1 ]; then
    echo "expected (exit 1):"; echo "$expected"
    echo "got (exit $status):"; echo "$actual"
    exit 1
fi
