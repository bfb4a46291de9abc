/*
 * Decodes an extended dialog template by walking its bytes once from front to back.
 * read_dialog_template finds the resource, checks its two leading words, reads the dialog header
 * and then calls read_control for each control. Both use one template_cursor, whose position is
 * the only record of how far decoding has come, so fields must be read in stored order, unused
 * ones included. Ordinals come back as "#n" text, and predefined_class_name turns the known class
 * ordinals into names.
 */
#include "dialog_template_reader.h"

#include <cstring>
#include <stdexcept>

namespace {

// Walks the words of a template, which holds sz_Or_Ord fields and DWORD-aligned items.
class template_cursor {
public:
    explicit template_cursor(const BYTE* start) : m_start(start), m_at(start) {}

    template <class T>
    T read()
    {
        T value;
        // A field may lie at an address not aligned for its type, so its bytes are copied out
        // rather than read through a cast pointer.
        memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }

    std::wstring read_string()
    {
        std::wstring text;
        for (WCHAR c = read<WCHAR>(); c != 0; c = read<WCHAR>())
            text += c;
        return text;
    }

    // A string, or 0xFFFF and an ordinal, shown as "#n"; empty for a single 0.
    std::wstring read_string_or_ordinal()
    {
        // The first word is only peeked at, because in a plain string it is the first character
        // and read_string must still find it. The words 0xFFFF, 0x0080 give "#128".
        if (peek() == 0xFFFF) {
            read<WORD>();
            return L"#" + std::to_wstring(read<WORD>());
        }
        return read_string();
    }

    void skip(size_t bytes) { m_at += bytes; }
    // Rounds the offset from the template's start up to a multiple of 4: 30 becomes 33 & ~3 = 32,
    // while 32 stays 32.
    void align_to_dword() { m_at = m_start + ((m_at - m_start + 3) & ~size_t(3)); }

private:
    WORD peek() const
    {
        WORD value;
        memcpy(&value, m_at, sizeof value);
        return value;
    }

    const BYTE* m_start;
    const BYTE* m_at;
};

std::wstring predefined_class_name(const std::wstring& name)
{
    static const struct { const wchar_t* ordinal; const wchar_t* name; } classes[] = {
        {L"#128", L"button"}, {L"#129", L"edit"}, {L"#130", L"static"},
        {L"#131", L"listbox"}, {L"#132", L"scrollbar"}, {L"#133", L"combobox"},
    };
    for (const auto& c : classes) {
        if (name == c.ordinal)
            return c.name;
    }
    return name;
}

dialog_control read_control(template_cursor& cursor)
{
    // The previous string or creation data may end between DWORD boundaries, and each control
    // starts on one.
    cursor.align_to_dword();
    dialog_control control{};
    cursor.read<DWORD>();   // help id
    control.ex_style = cursor.read<DWORD>();
    control.style = cursor.read<DWORD>();
    control.x = cursor.read<short>();
    control.y = cursor.read<short>();
    control.cx = cursor.read<short>();
    control.cy = cursor.read<short>();
    control.id = cursor.read<DWORD>();
    control.class_name = predefined_class_name(cursor.read_string_or_ordinal());
    control.text = cursor.read_string_or_ordinal();
    control.creation_data_size = cursor.read<WORD>();
    cursor.skip(control.creation_data_size);
    return control;
}

} // namespace

dialog_template read_dialog_template(HMODULE module, UINT id, WORD language)
{
    HRSRC resource = FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(id), language);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const BYTE* start = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!start)
        throw std::runtime_error("no dialog template " + std::to_string(id));

    template_cursor cursor(start);
    // The left operand is evaluated first, so the two words are consumed in stored order.
    if (cursor.read<WORD>() != 1 || cursor.read<WORD>() != 0xFFFF)
        throw std::runtime_error("dialog template " + std::to_string(id) + " is not extended");
    dialog_template dialog{};
    cursor.read<DWORD>();   // help id
    dialog.ex_style = cursor.read<DWORD>();
    dialog.style = cursor.read<DWORD>();
    const WORD control_count = cursor.read<WORD>();
    dialog.x = cursor.read<short>();
    dialog.y = cursor.read<short>();
    dialog.cx = cursor.read<short>();
    dialog.cy = cursor.read<short>();
    dialog.menu = cursor.read_string_or_ordinal();
    dialog.window_class = cursor.read_string_or_ordinal();
    dialog.caption = cursor.read_string();
    // The font fields are stored only under these styles. Reading them regardless would eat into
    // the first control; when skipped, they keep the zeros and empty string of the initializer.
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog.point_size = cursor.read<WORD>();
        dialog.weight = cursor.read<WORD>();
        dialog.italic = cursor.read<BYTE>();
        dialog.charset = cursor.read<BYTE>();
        dialog.font = cursor.read_string();
    }
    for (WORD i = 0; i < control_count; ++i)
        dialog.controls.push_back(read_control(cursor));
    return dialog;
}
