#!/usr/bin/env bash
# Builds the Debian package of the program into build/package/ and checks it: lintian (no
# error), desktop-file-validate and appstreamcli validate on its files.
#
#   bash scripts/package.sh                   build and check the package
#   bash scripts/package.sh --check-install   also unpack it into a temporary root and walk it
#                                             headless (see check_install below)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${AUDIVOX_BUILD_DIR:-$top/build}
check_install=0
for arg in "$@"; do
    case "$arg" in
        --check-install) check_install=1 ;;
        *) echo "usage: bash scripts/package.sh [--check-install]" >&2; exit 2 ;;
    esac
done

bash "$top/scripts/setup.sh"
cd "$build"
rm -f package/audivox_*.deb
cpack -G DEB --config CPackConfig.cmake >/dev/null
deb=$(ls package/audivox_*.deb)
echo "package: $build/$deb ($(du -h "$deb" | cut -f1))"

# Lintian's errors fail the build; its warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"

root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.audivox.Audivox.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.audivox.Audivox.metainfo.xml"
# Each screenshot the metainfo names is installed, at the size it states.
python3 - "$root/usr/share/metainfo/org.audivox.Audivox.metainfo.xml" "$root/usr/share/audivox/screenshots" <<'PY'
import struct, sys, xml.etree.ElementTree as ET
metainfo, folder = sys.argv[1:]
images = ET.parse(metainfo).findall('.//screenshot/image')
if not images:
    sys.exit('screenshots: the metainfo names none')
for image in images:
    name = image.text.strip().rsplit('/', 1)[-1]
    try:
        with open(f'{folder}/{name}', 'rb') as f:
            head = f.read(24)
    except OSError:
        sys.exit(f'screenshots: {name} is not installed in {folder}')
    size = struct.unpack('>II', head[16:24]) if head[:8] == b'\x89PNG\r\n\x1a\n' else None
    if size != (int(image.get('width')), int(image.get('height'))):
        sys.exit(f'screenshots: {name} is {size}, the metainfo says {image.get("width")} x {image.get("height")}')
print(f'screenshots: {len(images)} installed at their stated sizes')
PY

[ "$check_install" -eq 1 ] || exit 0

# The installed program, started from the unpacked root with the program folder read-only and a
# home of its own, headless. A driver loaded into it as a Qt plug-in creates a profile, logs in,
# opens an exercise from the table of contents, checks it and leaves it. The learner's files
# must then be in $XDG_DATA_HOME/audivox/Users, and nothing else may have been written anywhere
# under the root or the home (caches and the lock go to folders outside both).
check_install() {
    local runner=() status
    home=$(mktemp -d)
    scratch=$(mktemp -d)
    trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root" "$home" "$scratch"' EXIT
    mkdir -p "$scratch/runtime" "$scratch/cache"
    chmod 700 "$scratch/runtime"
    chmod 755 "$root" "$home" "$scratch"
    find "$root" -printf '%P %s %T@\n' | sort > "$scratch/root-before"
    chmod -R a-w "$root/usr"
    # The superuser writes through any mode: the program then runs as nobody, for whom the
    # read-only folder is read-only indeed.
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$home" "$scratch/runtime" "$scratch/cache"
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    set +e
    "${runner[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share" \
        XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" \
        QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$build/test-plugins" QT_QPA_GENERIC_PLUGINS=audivoxdriver \
        timeout 180 "$root/usr/bin/audivox" 2> "$scratch/stderr"
    status=$?
    set -e
    cat "$scratch/stderr" >&2
    if [ "$status" -ne 0 ] || ! grep -q '^driver: done' "$scratch/stderr"; then
        echo "check-install: the installed program did not finish the walk (status $status)" >&2
        exit 1
    fi
    chmod -R u+w "$root/usr"
    find "$root" -printf '%P %s %T@\n' | sort > "$scratch/root-after"
    if ! diff -u "$scratch/root-before" "$scratch/root-after" >&2; then
        echo "check-install: the program wrote under its installation" >&2
        exit 1
    fi
    local users="$home/.local/share/audivox/Users" stray
    for file in usr.txt 1_config.xml 1_stat.xml; do
        [ -s "$users/$file" ] || { echo "check-install: no $users/$file" >&2; exit 1; }
    done
    # The statistics file is UTF-16: the exercise's record carries its score.
    if ! iconv -f UTF-16 -t UTF-8 "$users/1_stat.xml" | grep -q '<postep>[0-9]'; then
        echo "check-install: no scored exercise in 1_stat.xml" >&2
        iconv -f UTF-16 -t UTF-8 "$users/1_stat.xml" >&2
        exit 1
    fi
    stray=$(find "$home" -mindepth 1 | grep -v -x -F -e "$home/.local" -e "$home/.local/share" \
        -e "$home/.local/share/audivox" | grep -v -F "$users" || true)
    if [ -n "$stray" ]; then
        echo "check-install: files outside the Users folder:" >&2
        echo "$stray" >&2
        exit 1
    fi
    echo "check-install: the installed program kept its learner in $users"
}
check_install
