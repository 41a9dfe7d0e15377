// The program's resource tables. program_resources (platform/kernel/resource.h) is the
// head of one chain: the icon, catalogues, dialogs, strings, menus, menu-bar records, keypad
// pictures.
#pragma once

#include "platform/winapi.h"

extern const ResourceTable catalogue_resources;  // made from po/*.po (po_to_cpp.cmake)
extern const ResourceTable dialog_resources;     // dialogs.cpp
extern const ResourceTable string_resources;     // strings.cpp
extern const ResourceTable menu_resources;       // menus.cpp
extern const ResourceTable menubar_resources;    // menubars.cpp

// The icon's bytes (icon.cpp): the group directory and its one image.
extern const BYTE *const program_icon_group;
extern const DWORD program_icon_group_size;
extern const BYTE *const program_icon_image;
extern const DWORD program_icon_image_size;
