// Resources: tables of data in the program, looked up by type and number.
#pragma once

#include "platform/types.h"

// The resource type numbers, named once: a ResourceEntry holds them as they
// stand, the lookup calls take them as the RT_ names below.
enum ResourceType : WORD {
    ResourceBitmap = 2,
    ResourceIcon = 3,
    ResourceMenu = 4,
    ResourceDialog = 5,
    ResourceString = 6,
    ResourceRcdata = 10,
    ResourceGroupIcon = 14,
    ResourceCatalogue = 256,  // ours: a Catalogue (catalogue.h), numbered from 1
};

#define RT_BITMAP MAKEINTRESOURCEW(ResourceBitmap)
#define RT_ICON MAKEINTRESOURCEW(ResourceIcon)
#define RT_MENU MAKEINTRESOURCEW(ResourceMenu)
#define RT_DIALOG MAKEINTRESOURCEW(ResourceDialog)
#define RT_STRING MAKEINTRESOURCEW(ResourceString)
#define RT_RCDATA MAKEINTRESOURCEW(ResourceRcdata)
#define RT_GROUP_ICON MAKEINTRESOURCEW(ResourceGroupIcon)
#define RT_CATALOGUE MAKEINTRESOURCEW(ResourceCatalogue)

// One resource. For RT_STRING, id is the string's own number and data a
// null-terminated wide string; RT_MENU data is a MenuTemplateItem array,
// RT_DIALOG a DialogTemplate, RT_RCDATA raw bytes, RT_BITMAP the bytes of a
// BMP file after its 14-byte file header (a packed DIB).
struct ResourceEntry {
    WORD type;
    WORD id;
    const void *data;
    DWORD size;
};

// Tables may be chained: a lookup that misses in one goes on to next.
struct ResourceTable {
    const ResourceEntry *entries;
    size_t count;
    const ResourceTable *next;
};

// The instance handle that a program passes around stands for its resource table.
HINSTANCE instance_from_resources(const ResourceTable *table);
// The table of the program itself, defined in res/; the host's main uses it.
extern const ResourceTable program_resources;

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
