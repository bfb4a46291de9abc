// CString and AfxFormatStrings.
#include <afxwin.h>
#include <afxfixalloc.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// Brings value into 0..limit: with limit 5, -1 gives 0 and 9 gives 5. Left, Mid and Right lean on
// it to accept out-of-range arguments.
size_t Clamp(int value, size_t limit)
{
    if (value < 0)
        return 0;
    return static_cast<size_t>(value) < limit ? static_cast<size_t>(value) : limit;
}

int ClampCount(int value) { return value < 0 ? 0 : value; }

const wchar_t* OrEmpty(LPCWSTR psz) { return psz ? psz : L""; }

int LengthOf(LPCWSTR psz) { return static_cast<int>(wcslen(OrEmpty(psz))); }

// The buffer every empty string points at: a header of zeros and the terminator.
struct NilString {
    // The two counts stand directly before the characters, as in a Data block, so reading the
    // header of an empty string gives length 0 and capacity 0 without a special case.
    int nLength;
    int nCapacity;
    wchar_t chNil[2];
};
NilString g_nil = {0, 0, {L'\0', L'\0'}};
wchar_t* NilChars() { return g_nil.chNil; }

// Buffers of up to kPooledChars characters, terminator included, come from the pool of
// their class: every fourth capacity, 3, 7, ... 63 characters.
constexpr int kPooledChars = 64;
constexpr int kCharsPerClass = 4;
constexpr size_t kSlabBytes = 64 * 1024;
// Allocate needs class i to hold the two counts and 4 * (i + 1) characters: 16 bytes for class 0,
// 136 for class 15, the last.
CFixedAllocClasses<kPooledChars / kCharsPerClass, 2 * sizeof(int), sizeof(wchar_t) * kCharsPerClass, kSlabBytes> g_pools;

} // namespace

// Length and capacity therefore have to stay in the header before the characters, not in the
// object.
static_assert(sizeof(CString) == sizeof(void*), "a CString is one pointer");

CString::CString() noexcept : m_pszData(NilChars()) {}

// The members that replace the buffer release the old one, so m_pszData has to be valid before
// Assign runs. The text is copied; two strings never share a buffer other than the empty one.
CString::CString(const CString& str) : m_pszData(NilChars()) { Assign(str.m_pszData, str.GetLength()); }

CString::CString(CString&& str) noexcept : m_pszData(str.m_pszData) { str.m_pszData = NilChars(); }

CString::CString(LPCWSTR psz) : m_pszData(NilChars())
{
    // A pointer value below 65536 is a string resource ID rather than an address. Null would pass
    // the same test, so it is excluded first and gives an empty string.
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else
        Assign(OrEmpty(psz), LengthOf(psz));
}

CString::CString(LPCWSTR pch, int nLength) : m_pszData(NilChars())
{
    if (pch != nullptr)
        Assign(pch, nLength);
}

CString::CString(wchar_t ch, int nRepeat) : m_pszData(NilChars())
{
    const int count = ClampCount(nRepeat);
    if (count == 0)
        return;
    // The shared buffer needs no release, so the new one is stored directly. SetLength then writes
    // the length and the terminator that wmemset left out.
    m_pszData = Allocate(count);
    wmemset(m_pszData, ch, static_cast<size_t>(count));
    SetLength(count);
}

CString::~CString() { Release(m_pszData); }

CString& CString::operator=(const CString& str)
{
    if (this != &str)
        Assign(str.m_pszData, str.GetLength());
    return *this;
}

CString& CString::operator=(CString&& str) noexcept
{
    // Without this test a self-move would free the buffer and then go on using it.
    if (this != &str) {
        Release(m_pszData);
        m_pszData = str.m_pszData;
        str.m_pszData = NilChars();
    }
    return *this;
}

CString& CString::operator=(LPCWSTR psz)
{
    // Unlike the constructor, this takes no resource IDs. psz may point into this string, since
    // Assign copes with overlap.
    Assign(OrEmpty(psz), LengthOf(psz));
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    Assign(&ch, 1);
    return *this;
}

// Tells the shared buffer by address, not by length: after GetBufferSetLength(0) a string is empty
// but has a buffer of its own. The shared buffer must never be written to.
bool CString::IsShared() const noexcept { return m_pszData == g_nil.chNil; }

// Returns an empty, terminated buffer for at least nCapacity characters and leaves m_pszData
// alone; the caller must hand it to Adopt or store it. Throws std::bad_alloc when the pool or the
// heap has no memory.
wchar_t* CString::Allocate(int nCapacity)
{
    Data* data = nullptr;
    if (nCapacity < kPooledChars) {
        const int index = nCapacity / kCharsPerClass;
        // The capacity is rounded up to fill the class: 5 characters give index 1 and capacity 7.
        // Release gets the same index back from the stored value, 7 / 4 = 1.
        nCapacity = kCharsPerClass * (index + 1) - 1;
        data = static_cast<Data*>(g_pools.At(static_cast<size_t>(index)).Alloc());
    } else {
        data = static_cast<Data*>(
            ::HeapAlloc(::GetProcessHeap(), 0, sizeof(Data) + sizeof(wchar_t) * (static_cast<size_t>(nCapacity) + 1)));
    }
    if (!data)
        throw std::bad_alloc();
    data->nLength = 0;
    data->nCapacity = nCapacity;
    wchar_t* chars = reinterpret_cast<wchar_t*>(data + 1);
    chars[0] = L'\0';
    return chars;
}

void CString::Release(wchar_t* psz) noexcept
{
    if (psz == g_nil.chNil)
        return;
    Data* data = reinterpret_cast<Data*>(psz) - 1;
    // The stored capacity alone tells where the block came from: pooled ones have at most 63, heap
    // ones at least 64. Changing nCapacity after allocation would return the block to the wrong
    // place.
    if (data->nCapacity < kPooledChars)
        g_pools.At(static_cast<size_t>(data->nCapacity / kCharsPerClass)).Free(data);
    else
        ::HeapFree(::GetProcessHeap(), 0, data);
}

void CString::Adopt(wchar_t* psz) noexcept
{
    // The old buffer is gone after this, so whatever is wanted from it must be copied beforehand.
    Release(m_pszData);
    m_pszData = psz;
}

// An empty string goes back to the shared buffer.
void CString::SetLength(int nLength) noexcept
{
    // nLength must not exceed the capacity. For 0 the string's own buffer is freed, which
    // invalidates pointers into it.
    if (nLength == 0) {
        Empty();
        return;
    }
    Header()->nLength = nLength;
    m_pszData[nLength] = L'\0';
}

void CString::Empty() noexcept { Adopt(NilChars()); }

void CString::Assign(LPCWSTR pch, int nLength)
{
    if (nLength <= 0) {
        Empty();
        return;
    }
    if (IsShared() || nLength > Header()->nCapacity) {
        // Copying before Adopt lets pch point into the old buffer, and if Allocate throws the
        // string is unchanged.
        wchar_t* fresh = Allocate(nLength);
        wmemcpy(fresh, pch, static_cast<size_t>(nLength));
        Adopt(fresh);
    } else {
        // Source and target may overlap, as when TrimLeft passes a later part of this same buffer.
        wmemmove(m_pszData, pch, static_cast<size_t>(nLength));
    }
    SetLength(nLength);
}

// Grows by half the capacity at least, so that appending one character at a time stays
// linear.
void CString::Append(LPCWSTR pch, int nLength)
{
    if (nLength <= 0)
        return;
    const int length = GetLength();
    const int needed = length + nLength;
    if (IsShared() || needed > Header()->nCapacity) {
        const int capacity = Header()->nCapacity;
        // A full buffer of 7 that gets one more character asks for max(8, 10) = 10, which Allocate
        // rounds up to 11. The old buffer lives until Adopt, so a string can be appended to
        // itself.
        wchar_t* fresh = Allocate(std::max(needed, capacity + capacity / 2));
        wmemcpy(fresh, m_pszData, static_cast<size_t>(length));
        wmemcpy(fresh + length, pch, static_cast<size_t>(nLength));
        Adopt(fresh);
    } else {
        wmemmove(m_pszData + length, pch, static_cast<size_t>(nLength));
    }
    SetLength(needed);
}

// Makes the buffer private and large enough, keeping the first nKeep characters, which must fit
// both the present text and nCapacity. If the buffer already suffices nothing changes, not even
// the length. Capacity 0 still yields a private buffer.
void CString::Reserve(int nCapacity, int nKeep)
{
    if (!IsShared() && nCapacity <= Header()->nCapacity)
        return;
    wchar_t* fresh = Allocate(nCapacity);
    wmemcpy(fresh, m_pszData, static_cast<size_t>(nKeep));
    // Written through `fresh`, because m_pszData still points at the old buffer until Adopt.
    reinterpret_cast<Data*>(fresh)[-1].nLength = nKeep;
    fresh[nKeep] = L'\0';
    Adopt(fresh);
}

wchar_t CString::GetAt(int nIndex) const
{
    // The terminator's position, nIndex equal to the length, is out of range too.
    if (nIndex < 0 || nIndex >= GetLength())
        throw std::out_of_range("CString::GetAt");
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        throw std::out_of_range("CString::SetAt");
    // The shared buffer is never reached, since length 0 rules out every index. Storing a null
    // leaves the length as it was.
    m_pszData[nIndex] = ch;
}

// The length becomes nLength, the characters past the old length null; the buffer is
// writable even when empty.
LPWSTR CString::GetBufferSetLength(int nLength)
{
    const int length = ClampCount(nLength);
    const int kept = std::min(length, GetLength());
    Reserve(length, kept);
    wmemset(m_pszData + kept, L'\0', static_cast<size_t>(length - kept));
    // SetLength is avoided here because for 0 it would switch to the shared buffer, which callers
    // must not write to.
    Header()->nLength = length;
    m_pszData[length] = L'\0';
    return m_pszData;
}

LPWSTR CString::GetBuffer(int nMinBufLength)
{
    // Existing text is never cut. For "abc", GetBuffer(10) makes the length 10 with seven nulls
    // after the text, and it stays so until ReleaseBuffer.
    return GetBufferSetLength(std::max(ClampCount(nMinBufLength), GetLength()));
}

void CString::ReleaseBuffer(int nNewLength)
{
    const size_t length = static_cast<size_t>(GetLength());
    // A negative value takes the text up to its first null, looking no further than the current
    // length; an untouched GetBuffer(10) on "abc" thus returns to 3. Larger values are cut to the
    // current length.
    SetLength(static_cast<int>(nNewLength < 0 ? wcsnlen(m_pszData, length) : Clamp(nNewLength, length)));
}

CString& CString::operator+=(const CString& str)
{
    Append(str.m_pszData, str.GetLength());
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    Append(OrEmpty(psz), LengthOf(psz));
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

// Comparison stops at the first null, so text after an embedded null does not count.
int CString::Compare(LPCWSTR psz) const { return wcscmp(m_pszData, OrEmpty(psz)); }

int CString::CompareNoCase(LPCWSTR psz) const { return _wcsicmp(m_pszData, OrEmpty(psz)); }

CString CString::Left(int nCount) const
{
    return CString(m_pszData, static_cast<int>(Clamp(nCount, static_cast<size_t>(GetLength()))));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    const size_t length = static_cast<size_t>(GetLength());
    const size_t first = Clamp(nFirst, length);
    // The count is limited to what follows `first`: Mid(3, 9) of "hello" gives first 3, count 2
    // and "lo". A negative nFirst counts as 0 without reducing nCount.
    const size_t count = Clamp(nCount, length - first);
    return CString(m_pszData + first, static_cast<int>(count));
}

CString CString::Right(int nCount) const
{
    const size_t length = static_cast<size_t>(GetLength());
    const size_t count = Clamp(nCount, length);
    return CString(m_pszData + length - count, static_cast<int>(count));
}

namespace {

// The view borrows the characters, so it is invalid once the string's buffer is changed or
// replaced.
std::wstring_view ViewOf(LPCWSTR pch, int nLength) { return std::wstring_view(pch, static_cast<size_t>(nLength)); }

int IndexOf(size_t pos) { return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos); }

} // namespace

int CString::Find(wchar_t ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    return IndexOf(ViewOf(m_pszData, GetLength()).find(ch, static_cast<size_t>(nStart)));
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    // A start equal to the length is allowed, unlike in the character search, so an empty pszSub
    // is found at the very end.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    return IndexOf(ViewOf(m_pszData, GetLength()).find(OrEmpty(pszSub), static_cast<size_t>(nStart)));
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int count = 0;
    for (wchar_t* ch = m_pszData; ch != m_pszData + GetLength(); ++ch) {
        if (*ch == chOld) {
            *ch = chNew;
            ++count;
        }
    }
    return count;
}

// Matches are found in the text as it was: the replacement text is not searched again.
int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    const std::wstring_view oldText = OrEmpty(pszOld);
    // A copy, while oldText is only a view. Both arguments may point into this string, because it
    // is left alone until the result is complete.
    const CString newText = OrEmpty(pszNew);
    // An empty pattern would match at the same position again and again, and the loop would not
    // end.
    if (oldText.empty())
        return 0;
    const std::wstring_view text = ViewOf(m_pszData, GetLength());
    CString result;
    int count = 0;
    size_t done = 0;
    // `done` is the end of the last match, so matches do not overlap: replacing "aa" by "b" in
    // "aaa" matches once at 0, then copies the remaining "a", giving "ba" and a count of 1.
    for (size_t pos = text.find(oldText); pos != std::wstring_view::npos; pos = text.find(oldText, done)) {
        result.Append(m_pszData + done, static_cast<int>(pos - done));
        result += newText;
        done = pos + oldText.size();
        ++count;
    }
    if (count > 0) {
        result.Append(m_pszData + done, static_cast<int>(text.size() - done));
        *this = std::move(result);
    }
    return count;
}

// Trimming the right end first leaves TrimLeft fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::Trim(wchar_t chTarget)
{
    const wchar_t targets[] = {chTarget, L'\0'};
    return Trim(targets);
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    const wchar_t* targets = OrEmpty(pszTargets);
    const std::wstring_view text = ViewOf(m_pszData, GetLength());
    const size_t last = text.find_last_not_of(targets);
    // Reached when the text is empty or consists of target characters alone; past this point
    // `first` is sure to exist.
    if (last == std::wstring_view::npos) {
        Empty();
        return *this;
    }
    const size_t first = text.find_first_not_of(targets);
    // For "xxabx" and target x, first is 2 and last is 3, so two characters, "ab", move to the
    // front of the same buffer.
    Assign(m_pszData + first, static_cast<int>(last + 1 - first));
    return *this;
}

CString& CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && iswspace(m_pszData[n]))
        ++n;
    // Text made up of white space alone gives a length of 0, which Assign turns into the shared
    // empty buffer.
    Assign(m_pszData + n, GetLength() - n);
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && iswspace(m_pszData[n - 1]))
        --n;
    if (n != GetLength())
        SetLength(n);
    return *this;
}

void AFX_CDECL CString::Format(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// The text is written into a new buffer, so the arguments may point into this string.
void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    // The C runtime's own wide printf, not the C99 one: %s takes a wide string here.
    va_list measure;
    // Measuring uses up an argument list, and the list is needed again for the actual write.
    va_copy(measure, args);
    const int length = _vscwprintf(OrEmpty(pszFormat), measure);
    va_end(measure);
    // A negative length reports a formatting error; like an empty result, it leaves the string
    // empty.
    if (length <= 0) {
        Empty();
        return;
    }
    wchar_t* fresh = Allocate(length);
    _vsnwprintf(fresh, static_cast<size_t>(length) + 1, OrEmpty(pszFormat), args);
    // Adopt must precede SetLength, which writes to the header and terminator of the current
    // buffer.
    Adopt(fresh);
    SetLength(length);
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
    // Goes through the constructor, so a resource ID given as psz is loaded here, whereas the
    // overload with psz on the right does not accept one.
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
        // Markers have one digit, "%1" giving index 0 and "%9" index 8; "%12" is the first
        // argument followed by a 2. Reading p[1] stays within the text, as it is at worst the
        // terminator.
        const int index = p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9' ? p[1] - L'1' : -1;
        // A marker without an argument is copied as it stands, so "%3" with two strings remains
        // "%3". A null entry in rglpsz inserts nothing.
        if (index >= 0 && index < nString && rglpsz != nullptr) {
            result += OrEmpty(rglpsz[index]);
            ++p;
        } else {
            result += *p;
        }
    }
    // Assigned only at the end, so the format and the arguments may point into rString.
    rString = result.c_str();
}
