// CString (wide string with the framework's string interface), CStringW,
// AfxFormatStrings.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>
#include "afxver_.h"

// One pointer wide: it points at the characters, which follow a header with the length and
// the capacity. Every empty string shares one buffer and allocates nothing; copies are
// deep. Buffers of up to 64 characters come from pools (CFixedAlloc).
class AFX_PLATFORM_API CString {
public:
    CString() noexcept;
    CString(const CString& str);
    CString(CString&& str) noexcept;
    // A MAKEINTRESOURCE value loads that string from the resources; null gives "".
    CString(LPCWSTR psz);
    // Exactly nLength characters, null characters included.
    CString(LPCWSTR pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    ~CString();

    CString& operator=(const CString& str);
    CString& operator=(CString&& str) noexcept;
    CString& operator=(LPCWSTR psz);
    CString& operator=(wchar_t ch);

    // Attributes
    int GetLength() const noexcept { return Header()->nLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    LPCWSTR GetString() const noexcept { return m_pszData; }
    operator LPCWSTR() const noexcept { return m_pszData; }
    // An index outside the string throws std::out_of_range.
    wchar_t GetAt(int nIndex) const;
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, wchar_t ch);

    // Direct buffer access: the buffer holds at least nMinBufLength characters plus a
    // terminator (the length grows to nMinBufLength, padded with null characters);
    // ReleaseBuffer(-1) takes the length up to the first null character.
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBuffer() { return GetBuffer(0); }
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Concatenation
    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch);

    // Comparison (ordinal)
    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;

    // Extraction; counts and positions outside the string are clamped.
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Searching: the index of the first match at or after nStart, or -1.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;

    // Changes; Replace returns the number of replacements.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimRight();

    // printf-style formatting with the C runtime's wide conventions (%s is a wide string).
    void AFX_CDECL Format(LPCWSTR pszFormat, ...);
    void FormatV(LPCWSTR pszFormat, va_list args);

    // Loads string nID from the current module state's resource module or, when that
    // module does not hold it, from the first module of its resource chain that does.
    // FALSE leaves the string empty.
    BOOL LoadString(UINT nID);

private:
    struct Data {
        int nLength;
        int nCapacity;   // characters, without the terminator
    };
    const Data* Header() const noexcept { return reinterpret_cast<const Data*>(m_pszData) - 1; }
    Data* Header() noexcept { return reinterpret_cast<Data*>(m_pszData) - 1; }
    bool IsShared() const noexcept;
    static wchar_t* Allocate(int nCapacity);
    static void Release(wchar_t* psz) noexcept;
    // The characters from pch on may lie inside this string.
    void Assign(LPCWSTR pch, int nLength);
    void Append(LPCWSTR pch, int nLength);
    // Makes the buffer hold nCapacity characters, keeping the first nKeep.
    void Reserve(int nCapacity, int nKeep);
    void SetLength(int nLength) noexcept;
    void Adopt(wchar_t* psz) noexcept;

    wchar_t* m_pszData;
};

typedef CString CStringW;

AFX_PLATFORM_API CString AFXAPI operator+(const CString& str1, const CString& str2);
AFX_PLATFORM_API CString AFXAPI operator+(const CString& str, LPCWSTR psz);
AFX_PLATFORM_API CString AFXAPI operator+(LPCWSTR psz, const CString& str);
AFX_PLATFORM_API CString AFXAPI operator+(const CString& str, wchar_t ch);
AFX_PLATFORM_API CString AFXAPI operator+(wchar_t ch, const CString& str);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
inline bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return b < a; }

// Replaces %1 ... %9 in lpszFormat with rglpsz[0] ... rglpsz[8]. A placeholder without
// an argument, and % before anything but 1-9, stay as they are; "%%" stays "%%".
AFX_PLATFORM_API void AFXAPI AfxFormatStrings(CString& rString, LPCWSTR lpszFormat,
                                              LPCWSTR const* rglpsz, int nString);
