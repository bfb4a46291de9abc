/*
 * Swaps one pointer in a loaded module's import address table and puts it back on destruction.
 * find_slot locates the entry through the PE headers, and write_slot does both the patch and the
 * restore. Calls through other modules' tables, or through pointers fetched earlier, are not
 * redirected.
 */
#include "import_patch.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

template <typename T>
T* at_rva(HMODULE module, DWORD rva)
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

const IMAGE_IMPORT_DESCRIPTOR* imports_of(HMODULE module)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = at_rva<const IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    return dir.VirtualAddress ? at_rva<const IMAGE_IMPORT_DESCRIPTOR>(module, dir.VirtualAddress) : nullptr;
}

// The address table slot of `function` in the descriptor of `dll`, found through the
// name table (which the loader leaves untouched).
void** find_slot(HMODULE module, const char* dll, const char* function)
{
    // A descriptor with a zero name ends the table. The search goes on after a matching DLL
    // without the function, since a DLL can have more than one descriptor.
    for (const auto* desc = imports_of(module); desc && desc->Name; ++desc) {
        if (_stricmp(at_rva<const char>(module, desc->Name), dll) != 0 || !desc->OriginalFirstThunk)
            continue;
        const auto* names = at_rva<const IMAGE_THUNK_DATA>(module, desc->OriginalFirstThunk);
        auto* slots = at_rva<IMAGE_THUNK_DATA>(module, desc->FirstThunk);
        // The two tables run in parallel, so the index of the name is also the index of the
        // address slot.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal have no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = at_rva<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

bool write_slot(void** slot, void* value)
{
    DWORD oldProtect = 0;
    // The table is often read-only after loading, so the page is opened for the write and its
    // former protection is then restored.
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &oldProtect))
        return false;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), oldProtect, &oldProtect);
    return true;
}

} // namespace

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function, void* replacement)
{
    if (!module)
        throw std::runtime_error("patch_import: no module");
    m_slot = find_slot(module, dll, function);
    if (!m_slot)
        throw std::runtime_error(std::string("patch_import: module does not import ") + dll + "!" + function);
    // The old pointer must be saved before the write, as the destructor restores it from here.
    m_original = *m_slot;
    if (!write_slot(m_slot, replacement))
        throw std::runtime_error("patch_import: import slot is not writable");
}

ImportPatch::ImportPatch(ImportPatch&& other) noexcept
    : m_slot(other.m_slot), m_original(other.m_original)
{
    // Clearing the source's slot leaves a single owner, so the moved-from object does not undo the
    // patch.
    other.m_slot = nullptr;
}

ImportPatch::~ImportPatch()
{
    if (m_slot)
        write_slot(m_slot, m_original);
}

ImportPatch patch_import(HMODULE module, const char* dll, const char* function, void* replacement)
{
    return ImportPatch(module, dll, function, replacement);
}

} // namespace test_support
