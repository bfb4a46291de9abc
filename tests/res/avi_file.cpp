/*
 * Checks that a block of memory is a complete RIFF AVI and pulls out its headers, palette and
 * frame positions. The constructor tests the outer header, then walk goes through the chunks and
 * hands each to take, which calls walk again for a LIST. The strf format and the movi position
 * must be stored before idx1 arrives, because read_index measures and locates frames with them.
 * Frames are kept as pointers into the caller's memory, so that memory must outlive the object.
 */
#include "avi_file.h"

#include <cstring>

namespace {

uint32_t u32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string fourcc(const uint8_t* p)
{
    return std::string(reinterpret_cast<const char*>(p), 4);
}

// Rows are padded to a multiple of four bytes: at 8 bits per pixel a width of 33 gives 33 + 3 =
// 36, and a width of 32 stays 32.
size_t stride(const BITMAPINFOHEADER& format)
{
    return (static_cast<size_t>(format.biWidth) * format.biBitCount / 8 + 3) & ~size_t{3};
}

}  // namespace

AviFile::AviFile(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    file_end_ = bytes + size;
    if (size < 12 || fourcc(bytes) != "RIFF" || fourcc(bytes + 8) != "AVI ") {
        fail("not a RIFF AVI file");
        return;
    }
    // The RIFF size field leaves out its own eight leading bytes, so a 1000-byte file stores 992.
    if (u32(bytes + 4) + 8 != size) {
        fail("RIFF size differs from the file size");
        return;
    }
    walk(bytes + 12, file_end_, "AVI ");
}

bool AviFile::fail(const std::string& what)
{
    // Only the first message is kept, and the false result lets callers write return fail(...) to
    // stop the walk.
    if (error_.empty())
        error_ = what;
    return false;
}

bool AviFile::walk(const uint8_t* p, const uint8_t* end, const std::string& where)
{
    while (p < end) {
        if (end - p < 8)
            return fail("truncated chunk header in " + where);
        Chunk chunk{fourcc(p), p + 8, u32(p + 4)};
        if (chunk.size > static_cast<size_t>(end - chunk.data))
            return fail("chunk " + chunk.id + " overruns " + where);
        if (!take(chunk, where))
            return false;
        // Chunks start on even offsets, so a chunk of 5 bytes is followed by one pad byte that its
        // size does not count.
        p = chunk.data + chunk.size + (chunk.size & 1);
    }
    return true;
}

bool AviFile::take(const Chunk& chunk, const std::string& where)
{
    if (chunk.id == "LIST") {
        if (chunk.size < 4)
            return fail("empty LIST in " + where);
        const std::string type = fourcc(chunk.data);
        if (type == "strl")
            ++stream_lists_;
        if (type == "movi")
            movi_ = chunk.data;
        // The list's size includes its four type bytes, and the type becomes the context that
        // decides whether avih, strh and strf are accepted.
        return walk(chunk.data + 4, chunk.data + chunk.size, type);
    }
    const uint8_t* d = chunk.data;
    if (chunk.id == "avih" && where == "hdrl") {
        if (chunk.size < 56)
            return fail("short avih");
        main_ = {u32(d), u32(d + 16), u32(d + 24), u32(d + 32), u32(d + 36)};
    } else if (chunk.id == "strh" && where == "strl") {
        if (chunk.size < 56)
            return fail("short strh");
        stream_ = {fourcc(d), fourcc(d + 4), u32(d + 20), u32(d + 24), u32(d + 32)};
    } else if (chunk.id == "strf" && where == "strl") {
        if (chunk.size < sizeof(BITMAPINFOHEADER))
            return fail("short strf");
        std::memcpy(&format_, d, sizeof(format_));
        const size_t colours = (chunk.size - format_.biSize) / sizeof(RGBQUAD);
        palette_.resize(colours);
        std::memcpy(palette_.data(), d + format_.biSize, colours * sizeof(RGBQUAD));
    } else if (chunk.id == "idx1") {
        return read_index(chunk);
    }
    return true;
}

bool AviFile::read_index(const Chunk& chunk)
{
    if (!movi_)
        return fail("idx1 before the movi list");
    const size_t frame_bytes = stride(format_) * static_cast<size_t>(format_.biHeight);
    for (uint32_t at = 0; at + 16 <= chunk.size; at += 16) {
        const uint8_t* entry = chunk.data + at;
        // Offsets count from the movi type itself, so the first chunk of the list has offset 4.
        const uint8_t* target = movi_ + u32(entry + 8);
        if (target < movi_ || file_end_ - target < 8 || fourcc(target) != fourcc(entry))
            return fail("index entry " + std::to_string(at / 16) + " does not point at its chunk");
        if (fourcc(entry) != "00db")
            continue;
        if (u32(entry + 12) != frame_bytes || u32(target + 4) != frame_bytes)
            return fail("frame " + std::to_string(frames_.size()) + " is not one whole picture");
        frames_.push_back(target + 8);
    }
    return true;
}

uint8_t AviFile::pixel(size_t frame, int x, int y) const
{
    // Rows are stored bottom-up: with a height of 60, y = 0 reads stored row 59. The caller keeps
    // x and y inside the picture.
    const size_t row = static_cast<size_t>(format_.biHeight - 1 - y);
    return frames_.at(frame)[row * stride(format_) + static_cast<size_t>(x)];
}

COLORREF AviFile::colour(uint8_t index) const
{
    const RGBQUAD& q = palette_.at(index);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}
