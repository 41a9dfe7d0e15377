#!/usr/bin/env bash
# Writes the installer's fragment of the shipped skins and lists (files.wxs)
# for the files of the folder given (and the lists of its language folders):
# one component each, keyed in HKCU as a per-user install's are, with a GUID
# of its own made from its name, so that every version names a file's
# component alike.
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
n=0
refs=()
# component NAME PATH [REMOVE_FOLDER_ID]: one shipped file.
component() {
    n=$((n + 1))
    refs+=("Shipped$n")
    local remove=
    [ -n "${3:-}" ] && remove=$'\n'"      <RemoveFolder Id=\"$3\" On=\"uninstall\"/>"
    cat <<ITEM
    <Component Id="Shipped$n" Guid="$(guid_of "$1")">
      <RegistryValue Root="HKCU" Key="Software\\Calculator\\Files" Name="$1" Type="integer"
                     Value="1" KeyPath="yes"/>
      <File Id="Shipped$n" Name="$(basename "$1")" Source="$2"/>$remove
    </Component>
ITEM
}
echo '  <DirectoryRef Id="INSTALLDIR">'
for path in "$stage"/*.skin "$stage"/*.txt; do
    [ -f "$path" ] && component "$(basename "$path")" "$path"
done
# the lists under another language's names, in a folder of its language
languages=0
for folder in "$stage"/*/; do
    language=$(basename "$folder")
    [ "$language" != doc ] && compgen -G "$folder*.txt" >/dev/null || continue
    languages=$((languages + 1))
    echo "    <Directory Id=\"Language$languages\" Name=\"$language\">"
    remove="RemoveLanguage$languages"
    for path in "$folder"*.txt; do
        component "$language/$(basename "$path")" "$path" "$remove"
        remove=
    done
    echo '    </Directory>'
done
echo '  </DirectoryRef>'
echo '  <ComponentGroup Id="ShippedFiles">'
for ref in "${refs[@]}"; do
    echo "    <ComponentRef Id=\"$ref\"/>"
done
echo '  </ComponentGroup>'
echo '</Fragment></Wix>'
