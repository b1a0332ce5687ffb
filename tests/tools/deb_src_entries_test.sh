#!/usr/bin/env bash
# tools/deb-src-entries on an apt configuration made here: Debian archives in both list formats
# get their deb-src entries with their own keys; a third-party archive, a flat one, a disabled
# entry and sources configured already do not. And the set-up itself names no archive.
#
#   deb_src_entries_test.sh source-folder
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
etc=$work/etc
lists=$work/lists
mkdir -p "$etc/sources.list.d" "$etc/apt.conf.d" "$etc/preferences.d" "$lists"

cat > "$etc/sources.list" <<'LIST'
# one-line entries
deb [ arch=amd64 signed-by=/keys/debian.gpg ] http://mirror.test/debian bookworm main contrib
deb http://elsewhere.test/apt stable main
deb http://flat.test/repo ./
LIST
cat > "$etc/sources.list.d/debian.sources" <<'SOURCES'
# A paragraph of comments only, not counted

Types: deb
# a comment inside
URIs: http://mirror.test/debian-security
Suites: bookworm-security
Components: main
Signed-By: /keys/debian.gpg

Types: deb deb-src
URIs: http://mirror.test/debian
Suites: bookworm-updates
Components: main

Enabled: no
Types: deb
URIs: http://mirror.test/debian
Suites: bookworm-backports
Components: main

Types: deb
URIs: http://mirror.test/debian
Suites: bookworm-proposed-updates
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOtYGf9Zq
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES
cat > "$etc/sources.list.d/other.list" <<'LIST'
deb-src [signed-by=/keys/debian.gpg] http://mirror.test/debian bookworm contrib
LIST
# Our own earlier list: replaced by what is derived, so it counts for nothing.
cat > "$etc/sources.list.d/ours.sources" <<'SOURCES'
Types: deb-src
URIs: http://mirror.test/debian
Suites: bookworm
Components: main
Signed-By: /keys/debian.gpg
SOURCES

# The package lists apt would have fetched: a Release file naming the archive's origin, and an
# index of each component (apt lists only what it has fetched).
release() { # site-path suite origin component...
    local base=$1_dists_$2 origin=$3
    shift 3
    printf 'Origin: %s\nSuite: %s\n' "$origin" "$base" > "$lists/${base}_Release"
    local component
    for component in "$@"; do
        touch "$lists/${base}_${component}_binary-amd64_Packages" "$lists/${base}_${component}_source_Sources"
    done
}
release mirror.test_debian bookworm Debian main contrib
release mirror.test_debian bookworm-updates Debian main
release mirror.test_debian bookworm-backports Debian main
release mirror.test_debian bookworm-proposed-updates Debian main
release mirror.test_debian-security bookworm-security Debian main
release elsewhere.test_apt stable Elsewhere main
touch "$lists/flat.test_repo_._Packages"

apt=(-o "Dir::Etc=$etc" -o "Dir::State::Lists=$lists" -o "Dir::Cache=$work/cache")
derived=$("$top/tools/deb-src-entries" "$etc/sources.list.d/ours.sources" "${apt[@]}")
expected='Types: deb-src
URIs: http://mirror.test/debian-security/
Suites: bookworm-security
Components: main
Signed-By: /keys/debian.gpg

Types: deb-src
URIs: http://mirror.test/debian/
Suites: bookworm
Components: main
Signed-By: /keys/debian.gpg

Types: deb-src
URIs: http://mirror.test/debian/
Suites: bookworm-proposed-updates
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOtYGf9Zq
 -----END PGP PUBLIC KEY BLOCK-----'
failed=0
if [ "$derived" != "$expected" ]; then
    echo "derived entries differ; got:"
    echo "$derived"
    failed=1
fi

# What is derived is what apt then reads without complaint, beside the binary entries.
printf '%s\n' "$derived" > "$etc/sources.list.d/ours.sources"
if ! apt-get "${apt[@]}" indextargets >/dev/null; then
    echo "apt does not accept the derived entries"
    failed=1
fi

# Before apt has fetched any list, nothing is known of the archives.
rm -f "$lists"/*
status=0
"$top/tools/deb-src-entries" "$etc/sources.list.d/ours.sources" "${apt[@]}" >/dev/null || status=$?
if [ "$status" != 2 ]; then
    echo "without package lists the answer is $status, not 2"
    failed=1
fi

# No archive's address is written into the set-up.
if grep -n '://' "$top/tools/setup" "$top/tools/deb-src-entries"; then
    echo "the set-up names an archive"
    failed=1
fi
exit "$failed"
