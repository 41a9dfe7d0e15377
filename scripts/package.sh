#!/usr/bin/env bash
# Builds the Debian package build-package/calculator_<version>_<arch>.deb: both
# programs built with Debian's hardening flags, the shipped skins and lists, the
# desktop entry, the icons, the manual pages and the AppStream metainfo; then
# checks it with lintian (no error, no warning), appstreamcli and
# desktop-file-validate. Install it with: sudo apt install ./build-package/calculator_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package
build=build-package
stage="$build/stage"
maintainer="Calculator maintainers <maintainers@users.noreply.c-seed-f326c02f.example>"

# Debian's flags: fortified, stack-protected, read-only relocations bound at once.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)" --target calculator calculator-sp2002 shipped_skins menu_icons
version=$(sed -n 's/^#define CALC_VERSION "\(.*\)"/\1/p' "$build/generated/calc_version.h")
arch=$(dpkg --print-architecture)

rm -rf "$stage"
DESTDIR="$PWD/$stage" cmake --install "$build" --prefix /usr >/dev/null
doc="$stage/usr/share/doc/calculator"
mkdir -p "$doc" "$stage/usr/share/metainfo" "$stage/DEBIAN"
gzip -9n "$stage"/usr/share/man/man1/*.1 "$stage"/usr/share/man/ru/man1/*.1
install -m 644 packaging/copyright "$doc/copyright"
mkdir -p "$stage/usr/share/lintian/overrides"
install -m 644 packaging/lintian-overrides "$stage/usr/share/lintian/overrides/calculator"
# The date of the last commit: the same sources give the same package.
when=$(git log -1 --format=%ct 2>/dev/null || date +%s)
{
    echo "calculator ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$when")"
} | gzip -9n >"$doc/changelog.gz"
sed -e "s/@PROJECT_VERSION@/$version/" -e "s/@CALC_RELEASE_DATE@/$(date -u -d "@$when" +%F)/" \
    packaging/calculator.metainfo.xml.in >"$stage/usr/share/metainfo/io.github.calculator.calculator.metainfo.xml"

# The libraries the programs link, as Debian's packages provide them.
mkdir -p "$build/shlibs/debian"
printf 'Source: calculator\n\nPackage: calculator\nArchitecture: any\n' >"$build/shlibs/debian/control"
depends=$(cd "$build/shlibs" && dpkg-shlibdeps -O -e"$OLDPWD/$stage/usr/bin/calculator" \
    -e"$OLDPWD/$stage/usr/bin/calculator-sp2002" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

find "$stage" -type d -exec chmod 755 {} +
find "$stage/usr" -type f -exec chmod 644 {} +
chmod 755 "$stage"/usr/bin/*
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)
chmod 644 "$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: calculator
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends, fonts-dejavu-core
Section: math
Priority: optional
Description: engineering calculator for keypad phones, in a desktop window
 An engineering calculator made for keypad-only smartphones. Its window shows
 the phone's screen, scaled up by a whole factor, and a drawn phone keypad
 that can be clicked; the PC keyboard drives it too.
 .
 Decimal, exponent, hexadecimal and binary representations; four layers of
 operations on the twelve keys, set by skins; constants and currency
 conversions from editable lists. calculator-sp2002 is the Smartphone 2002
 build of the same program.
CONTROL
deb="$build/calculator_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null

# The checks: any error or warning of lintian fails the build.
desktop-file-validate "$stage/usr/share/applications/calculator.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/io.github.calculator.calculator.metainfo.xml"
lintian --fail-on error,warning "$deb"
# What it holds runs: the packaged program answers with the package's version.
unpacked="$build/unpacked"
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
for program in calculator calculator-sp2002; do
    said=$(env -u DISPLAY "$unpacked/usr/bin/$program" --version)
    [ "$said" = "$program $version" ] || { echo "$program --version said '$said'" >&2; exit 1; }
done
echo "built and checked $deb"
