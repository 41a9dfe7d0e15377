#!/usr/bin/env bash
# Writes the installer's fragment of the shipped skins and lists (files.wxs)
# for the files of the folder given: one component each, keyed in HKCU as a
# per-user install's are, with a GUID of its own made from its name, so that
# every version names a file's component alike.
#     packaging/windows/files.sh STAGE > files.wxs
set -euo pipefail
stage=$1
guid_of() {
    local h
    h=$(printf 'calculator shipped file %s' "$1" | md5sum)
    echo "${h:0:8}-${h:8:4}-${h:12:4}-${h:16:4}-${h:20:12}"
}
echo '<?xml version="1.0" encoding="utf-8"?>'
echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>'
echo '  <ComponentGroup Id="ShippedFiles" Directory="INSTALLDIR">'
n=0
for path in "$stage"/*.skin "$stage"/*.txt; do
    [ -f "$path" ] || continue
    name=$(basename "$path")
    n=$((n + 1))
    cat <<ITEM
    <Component Id="Shipped$n" Guid="$(guid_of "$name")">
      <RegistryValue Root="HKCU" Key="Software\\Calculator\\Files" Name="$name" Type="integer"
                     Value="1" KeyPath="yes"/>
      <File Id="Shipped$n" Name="$name" Source="$path"/>
    </Component>
ITEM
done
echo '  </ComponentGroup>'
echo '</Fragment></Wix>'
