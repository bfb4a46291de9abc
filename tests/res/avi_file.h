// AviFile: reads back a RIFF AVI held in memory (headers, palette, indexed frames).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class AviFile {
public:
    struct MainHeader {
        uint32_t micro_seconds_per_frame = 0;
        uint32_t total_frames = 0;
        uint32_t streams = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    struct StreamHeader {
        std::string type;
        std::string handler;
        uint32_t scale = 0;
        uint32_t rate = 0;
        uint32_t length = 0;
    };

    // Parses the whole file; error() names the first thing that is malformed.
    AviFile(const void* data, size_t size);

    const std::string& error() const { return error_; }
    const MainHeader& main_header() const { return main_; }
    const StreamHeader& stream_header() const { return stream_; }
    int stream_lists() const { return stream_lists_; }
    const BITMAPINFOHEADER& format() const { return format_; }
    const std::vector<RGBQUAD>& palette() const { return palette_; }
    size_t frame_count() const { return frames_.size(); }

    // Palette index of pixel (x, y) of a frame, y counted from the top of the picture.
    uint8_t pixel(size_t frame, int x, int y) const;
    COLORREF colour(uint8_t index) const;

private:
    struct Chunk {
        std::string id;
        const uint8_t* data;
        uint32_t size;
    };

    bool walk(const uint8_t* begin, const uint8_t* end, const std::string& where);
    bool take(const Chunk& chunk, const std::string& where);
    bool read_index(const Chunk& chunk);
    bool fail(const std::string& what);

    std::string error_;
    MainHeader main_;
    StreamHeader stream_;
    int stream_lists_ = 0;
    BITMAPINFOHEADER format_{};
    std::vector<RGBQUAD> palette_;
    const uint8_t* movi_ = nullptr;  // the 'movi' list type, where index offsets start
    const uint8_t* file_end_ = nullptr;
    std::vector<const uint8_t*> frames_;
};
