// ImportPatch: redirects one imported function of a loaded module for the lifetime of
// the object; patch_import builds one.
#pragma once

#include <windows.h>

namespace test_support {

// Rewrites the import address table entry of `function` (imported from `dll`) in
// `module`, so that calls made by that module reach `replacement`. The original entry
// is put back when the object is destroyed. Throws std::runtime_error when the module
// does not import the function by name.
class ImportPatch {
public:
    ImportPatch(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(ImportPatch&& other) noexcept;
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ImportPatch& operator=(ImportPatch&&) = delete;

    // The function the entry pointed to before the patch.
    void* original() const { return m_original; }

    template <typename F>
    F original_as() const { return reinterpret_cast<F>(m_original); }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

[[nodiscard]] ImportPatch patch_import(HMODULE module, const char* dll, const char* function,
                                       void* replacement);

} // namespace test_support
