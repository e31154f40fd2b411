#!/usr/bin/env bash
# Installs what is missing, checks every C++ file against .clang-format, builds
# with warnings as errors and runs every test headless; then builds again with
# AddressSanitizer and UBSan and runs them there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"

"$root/scripts/build.sh" "$root/build" -DTOLVARIN_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$root/scripts/build.sh" "$root/build-sanitize" -DTOLVARIN_WERROR=ON -DTOLVARIN_SANITIZE=ON
ctest --test-dir "$root/build-sanitize" --output-on-failure

# The word-list reader under libFuzzer with clang, from the seeds in tests/fuzz, for
# under a minute; any finding fails. Only the fuzz target is built there.
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTOLVARIN_FUZZ=ON
cmake --build "$root/build-fuzz" --target fuzz_wordlist
ctest --test-dir "$root/build-fuzz" -R '^fuzz_wordlist$' --output-on-failure
