// CString and AfxFormatStrings.
#include <afxwin.h>

#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Turns a signed count into a size from 0 to limit: with limit 4, -3 gives 0, 2 gives 2 and 10
// gives 4. A limit of SIZE_MAX leaves only the negative check.
size_t Clamp(int value, size_t limit)
{
    if (value < 0)
        return 0;
    return static_cast<size_t>(value) < limit ? static_cast<size_t>(value) : limit;
}

const wchar_t* OrEmpty(LPCWSTR psz) { return psz ? psz : L""; }

}  // namespace

CString::CString(LPCWSTR psz)
{
    // A non-null pointer whose value fits in 16 bits is a string resource ID (MAKEINTRESOURCE),
    // not an address; if loading fails the string is empty. Null also passes IS_INTRESOURCE, hence
    // the separate test.
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else
        m_str = OrEmpty(psz);
}

// Exactly nLength characters are copied, embedded nulls included, so pch must have that many
// readable.
CString::CString(LPCWSTR pch, int nLength)
    : m_str(pch != nullptr && nLength > 0 ? std::wstring(pch, static_cast<size_t>(nLength))
                                          : std::wstring())
{
}

CString::CString(wchar_t ch, int nRepeat) : m_str(Clamp(nRepeat, SIZE_MAX), ch) {}

CString& CString::operator=(LPCWSTR psz)
{
    // Unlike the constructor, assignment does not treat a small pointer value as a resource ID.
    m_str = OrEmpty(psz);
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

LPWSTR CString::GetBuffer(int nMinBufLength)
{
    const size_t wanted = Clamp(nMinBufLength, SIZE_MAX);
    // The buffer grows but never shrinks here, and the added nulls count as part of the string
    // until ReleaseBuffer cuts it. A later change of length can invalidate the returned pointer.
    if (wanted > m_str.size())
        m_str.resize(wanted);
    return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int nLength)
{
    m_str.resize(Clamp(nLength, SIZE_MAX));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first null: "abc" written into a buffer of 10 leaves 3
    // characters. An explicit length can only shorten the string.
    if (nNewLength < 0)
        m_str.resize(wcslen(m_str.c_str()));
    else
        m_str.resize(Clamp(nNewLength, m_str.size()));
}

CString& CString::operator+=(LPCWSTR psz)
{
    m_str += OrEmpty(psz);
    return *this;
}

// The comparison stops at the first null character, even if the string holds more text behind it.
int CString::Compare(LPCWSTR psz) const { return wcscmp(m_str.c_str(), OrEmpty(psz)); }

int CString::CompareNoCase(LPCWSTR psz) const { return _wcsicmp(m_str.c_str(), OrEmpty(psz)); }

CString CString::Left(int nCount) const
{
    return CString(m_str.c_str(), static_cast<int>(Clamp(nCount, m_str.size())));
}

// The full length is more than enough as a count; the other overload cuts it to what remains after
// nFirst.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    const size_t first = Clamp(nFirst, m_str.size());
    // The count is limited to the rest after first: Mid(3, 10) of "hello" has first 3 and count 2,
    // giving "lo".
    const size_t count = Clamp(nCount, m_str.size() - first);
    return CString(m_str.c_str() + first, static_cast<int>(count));
}

CString CString::Right(int nCount) const
{
    const size_t count = Clamp(nCount, m_str.size());
    return CString(m_str.c_str() + m_str.size() - count, static_cast<int>(count));
}

int CString::Find(wchar_t ch, int nStart) const
{
    if (nStart < 0 || static_cast<size_t>(nStart) >= m_str.size())
        return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    // A start equal to the length is allowed here, unlike in the character search, so an empty
    // pszSub is found at the very end.
    if (nStart < 0 || static_cast<size_t>(nStart) > m_str.size())
        return -1;
    const size_t pos = m_str.find(OrEmpty(pszSub), static_cast<size_t>(nStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int count = 0;
    for (wchar_t& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    // Both arguments are copied because they may point into m_str, which the loop changes.
    const std::wstring oldText = OrEmpty(pszOld);
    const std::wstring newText = OrEmpty(pszNew);
    // An empty search text would match at every position and the loop would not end.
    if (oldText.empty())
        return 0;
    int count = 0;
    // The search resumes behind the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
    // and 2 instead of matching its own output for ever.
    for (size_t pos = m_str.find(oldText); pos != std::wstring::npos;
         pos = m_str.find(oldText, pos + newText.size())) {
        m_str.replace(pos, oldText.size(), newText);
        ++count;
    }
    return count;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::Trim(wchar_t chTarget)
{
    const wchar_t targets[] = {chTarget, L'\0'};
    return Trim(targets);
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    const wchar_t* targets = OrEmpty(pszTargets);
    const size_t last = m_str.find_last_not_of(targets);
    // If only target characters are present, last is npos and everything goes. Otherwise, trimming
    // x from "xxabx" finds last 3, leaves "xxab", and the next line leaves "ab".
    m_str.erase(last == std::wstring::npos ? 0 : last + 1);
    m_str.erase(0, m_str.find_first_not_of(targets));
    return *this;
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && iswspace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && iswspace(m_str[n - 1]))
        --n;
    m_str.erase(n);
    return *this;
}

void AFX_CDECL CString::Format(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    // The C runtime's own wide printf, not the C99 one: %s takes a wide string here.
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_copy(measure, args);
    const int length = _vscwprintf(OrEmpty(pszFormat), measure);
    va_end(measure);
    if (length <= 0) {
        m_str.clear();
        return;
    }
    // The measured length leaves out the terminator, hence the extra element. A separate buffer
    // lets the arguments point to this string's own text, which is replaced only at the end.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    _vsnwprintf(buffer.data(), buffer.size(), OrEmpty(pszFormat), args);
    m_str.assign(buffer.data(), static_cast<size_t>(length));
}

CString AFXAPI operator+(const CString& str1, const CString& str2)
{
    CString result(str1);
    result += str2;
    return result;
}

CString AFXAPI operator+(const CString& str, LPCWSTR psz)
{
    CString result(str);
    result += psz;
    return result;
}

CString AFXAPI operator+(LPCWSTR psz, const CString& str)
{
    // This goes through the constructor, so a resource ID on the left is loaded as a string.
    CString result(psz);
    result += str;
    return result;
}

CString AFXAPI operator+(const CString& str, wchar_t ch)
{
    CString result(str);
    result += ch;
    return result;
}

CString AFXAPI operator+(wchar_t ch, const CString& str)
{
    CString result(ch);
    result += str;
    return result;
}

void AFXAPI AfxFormatStrings(CString& rString, LPCWSTR lpszFormat, LPCWSTR const* rglpsz,
                             int nString)
{
    std::wstring result;
    for (const wchar_t* p = OrEmpty(lpszFormat); *p != L'\0'; ++p) {
        // "%1" to "%9" map to indexes 0 to 8, and "%10" is "%1" followed by a plain 0. Reading
        // p[1] stays in bounds because p[0] is not the terminator.
        const int index = p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9' ? p[1] - L'1' : -1;
        // A placeholder without a matching argument is copied as it stands, while a null entry
        // inserts nothing.
        if (index >= 0 && index < nString && rglpsz != nullptr) {
            result += OrEmpty(rglpsz[index]);
            ++p;
        } else {
            result += *p;
        }
    }
    // rString is assigned last, so the format and the arguments may point into its old text.
    rString = result.c_str();
}
