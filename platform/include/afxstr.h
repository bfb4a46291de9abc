// CString (wide string with the framework's string interface), CStringW,
// AfxFormatStrings.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>
#include "afxver_.h"

class AFX_PLATFORM_API CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A MAKEINTRESOURCE value loads that string from the resources; null gives "".
    CString(LPCWSTR psz);
    CString(LPCWSTR pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(wchar_t ch);

    // Attributes
    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    LPCWSTR GetString() const noexcept { return m_str.c_str(); }
    operator LPCWSTR() const noexcept { return m_str.c_str(); }
    wchar_t GetAt(int nIndex) const { return m_str.at(static_cast<size_t>(nIndex)); }
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, wchar_t ch) { m_str.at(static_cast<size_t>(nIndex)) = ch; }

    // Direct buffer access: the buffer holds at least nMinBufLength characters plus a
    // terminator; ReleaseBuffer(-1) takes the length up to the first null character.
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBuffer() { return GetBuffer(0); }
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Concatenation
    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }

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
    std::wstring m_str;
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
