// Resources: the program's tables of data, looked up by type and number through
// the instance handle that stands for a table chain. Strings, menus and dialogs
// come in the user's language (catalogue.h), as a language's resources would.
// Not imitated: resources named by string, resource files outside the program.
#include <algorithm>
#include <vector>

#include "platform/kernel/catalogue.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/wide_string.h"

namespace {

std::vector<const ResourceTable *> tables;  // every chain handed out, the first is the program's

const ResourceTable *table_of(HMODULE module)
{
    if (!module)
        return tables.empty() ? nullptr : tables.front();  // null names the program itself
    auto t = reinterpret_cast<const ResourceTable *>(module);
    return std::find(tables.begin(), tables.end(), t) != tables.end() ? t : nullptr;
}

const ResourceEntry *find_entry(HMODULE module, WORD type, WORD id)
{
    for (const ResourceTable *t = table_of(module); t; t = t->next)
        for (size_t i = 0; i < t->count; i++)
            if (t->entries[i].type == type && t->entries[i].id == id)
                return &t->entries[i];
    return nullptr;
}

// A handle from FindResourceW is the address of an entry of a known table.
const ResourceEntry *entry_of(HRSRC resource)
{
    auto e = reinterpret_cast<const ResourceEntry *>(resource);
    for (const ResourceTable *chain : tables)
        for (const ResourceTable *t = chain; t; t = t->next)
            if (t->count && e >= t->entries && e < t->entries + t->count)
                return e;
    return nullptr;
}

}  // namespace

HINSTANCE instance_from_resources(const ResourceTable *table)
{
    if (!table)
        return nullptr;
    if (std::find(tables.begin(), tables.end(), table) == tables.end())
        tables.push_back(table);
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceTable *>(table));
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size)
{
    const ResourceEntry *e =
        id <= 0xFFFF ? find_entry(instance, 6, static_cast<WORD>(id)) : nullptr;
    if (!e || !e->data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    LPCWSTR text = translated_text(static_cast<LPCWSTR>(e->data));
    size_t length = wide_length(text);
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == 0) {  // the real call then gives a pointer to the read-only text itself
        *reinterpret_cast<LPCWSTR *>(buffer) = text;
        return static_cast<int>(length);
    }
    if (size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = std::min(length, static_cast<size_t>(size) - 1);
    std::copy_n(text, n, buffer);
    buffer[n] = 0;
    return static_cast<int>(n);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const ResourceEntry *e =
        find_entry(module, static_cast<WORD>(reinterpret_cast<uintptr_t>(type)),
                   static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    if (!e) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry *>(e));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    const ResourceEntry *e = entry_of(resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<void *>(translated_template(e->type, e->data, e->size));
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }  // resources are never moved

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    const ResourceEntry *e = entry_of(resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return e->size;
}
