// The five animations: their files read back to the expected format, and a real animation
// control opens, shows and plays each of them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "avi_file.h"
#include "resource_module.h"
#include "test_parent.h"
#include "window_pixels.h"

namespace {

// Checks five AVI resources from two sides: AviFile parses their bytes, and a real animation
// control opens and plays them while its pixels and notifications are watched. One table lists the
// id, frame size, frame count and rate, and both parameterised suites run over all of it. The file
// suite pins down the format, a single uncompressed 8-bit video stream on a magenta ground. The
// control suite then takes the parsed frames as its reference for what the screen should show,
// with magenta standing for the parent's colour.
struct AnimationCase {
    int id;
    int width;
    int height;
    int frames;
    int fps;
};

const AnimationCase kAnimations[] = {
    {8001, 40, 40, 7, 3},
    {8002, 152, 86, 7, 5},
    {8003, 130, 82, 7, 5},
    {8004, 114, 82, 8, 5},
    {8005, 288, 111, 24, 10},
};

const COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);
// Must differ from magenta, or a background pixel the control failed to drop would pass as
// transparent.
const COLORREF kParentColour = RGB(0x20, 0x80, 0x40);
const int kControlId = 100;
const DWORD kWatchdogMs = 20000;   // for a notification from the control's own thread

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const AnimationCase& c, std::ostream* out)
{
    *out << "animation " << c.id;
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// distinct, which the ids provide: Id8001.
std::string case_name(const testing::TestParamInfo<AnimationCase>& info)
{
    return "Id" + std::to_string(info.param.id);
}

// Resource memory stays mapped while the module is loaded, so the AviFile can hold pointers into
// it and there is nothing to free.
AviFile load_avi(int id)
{
    HMODULE module = resource_module();
    // Stored with the neutral language: every translation of the library shares them.
    HRSRC found = FindResourceExW(module, L"AVI", MAKEINTRESOURCEW(id),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    // A missing resource is passed on as null data of length 0; the tests assert on error() before
    // they read anything else from the result.
    if (!found)
        return AviFile(nullptr, 0);
    return AviFile(LockResource(LoadResource(module, found)), SizeofResource(module, found));
}

class AnimationFile : public testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationFile, HeadersDescribeOneVideoStreamOfTheListedSizeLengthAndRate)
{
    const AnimationCase& c = GetParam();
    const AviFile avi = load_avi(c.id);
    ASSERT_EQ("", avi.error());

    const AviFile::MainHeader& main = avi.main_header();
    // Adding half the divisor rounds to the nearest microsecond: 3 frames a second give 1000001 /
    // 3 = 333333, and 5 give 200000.
    EXPECT_EQ(static_cast<uint32_t>((1000000 + c.fps / 2) / c.fps), main.micro_seconds_per_frame);
    EXPECT_EQ(static_cast<uint32_t>(c.frames), main.total_frames);
    EXPECT_EQ(1u, main.streams);
    EXPECT_EQ(1, avi.stream_lists());
    EXPECT_EQ(static_cast<uint32_t>(c.width), main.width);
    EXPECT_EQ(static_cast<uint32_t>(c.height), main.height);

    const AviFile::StreamHeader& stream = avi.stream_header();
    EXPECT_EQ("vids", stream.type);
    // Either name is accepted for uncompressed frames. The four zero bytes are built by length,
    // because a literal would end at its first zero.
    EXPECT_TRUE(stream.handler == "DIB " || stream.handler == std::string(4, '\0')) << stream.handler;
    // Stops the test here, since the following lines divide by scale. The remainder is checked as
    // well as the quotient, so that 11 / 2 does not pass as 5 frames a second.
    ASSERT_NE(0u, stream.scale);
    EXPECT_EQ(static_cast<uint32_t>(c.fps), stream.rate / stream.scale);
    EXPECT_EQ(0u, stream.rate % stream.scale);
    EXPECT_EQ(static_cast<uint32_t>(c.frames), stream.length);

    const BITMAPINFOHEADER& format = avi.format();
    EXPECT_EQ(c.width, format.biWidth);
    EXPECT_EQ(c.height, format.biHeight) << "frames must be stored bottom-up";
    EXPECT_EQ(8, format.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), format.biCompression);
    EXPECT_EQ(256u, avi.palette().size());
    EXPECT_EQ(static_cast<size_t>(c.frames), avi.frame_count());
}

TEST_P(AnimationFile, EveryFrameIsANewPictureOnAMagentaBackground)
{
    const AnimationCase& c = GetParam();
    const AviFile avi = load_avi(c.id);
    ASSERT_EQ("", avi.error());
    // Asserted again because this test runs independently of the header test, and the loops below
    // read a byte index for each pixel of all the listed frames.
    ASSERT_EQ(8, avi.format().biBitCount);
    ASSERT_EQ(static_cast<size_t>(c.frames), avi.frame_count());

    // The corners are compared by palette index, so a second entry that also holds magenta would
    // not do there.
    const uint8_t background = avi.pixel(0, 0, 0);
    EXPECT_EQ(kMagenta, avi.colour(background));

    std::set<uint8_t> used;
    for (int f = 0; f < c.frames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const POINT corners[] = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
        for (const POINT& p : corners)
            EXPECT_EQ(background, avi.pixel(f, p.x, p.y)) << "corner " << p.x << "," << p.y;

        int changed = 0;
        // The frame before, going round: with 7 frames, frame 0 is compared with (0 + 6) % 7 = 6,
        // so the step from the last picture back to the first must show a change too. Adding the
        // count first keeps the left side from going negative.
        const int previous = (f + c.frames - 1) % c.frames;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                used.insert(avi.pixel(f, x, y));
                changed += avi.pixel(f, x, y) != avi.pixel(previous, x, y);
            }
        }
        EXPECT_GT(changed, 0) << "same picture as frame " << previous;
    }

    // The control drops every magenta pixel, so the picture itself must avoid that colour.
    used.erase(background);
    EXPECT_GE(used.size(), 3u);
    // Another palette entry could hold magenta as well, and pixels using it would vanish just like
    // the background.
    for (uint8_t index : used)
        EXPECT_NE(kMagenta, avi.colour(index)) << "palette index " << int(index);
}

INSTANTIATE_TEST_SUITE_P(Library, AnimationFile, testing::ValuesIn(kAnimations), case_name);

// A transparent animation control, not centred, in a visible parent.
class AnimationControl : public testing::TestWithParam<AnimationCase> {
protected:
    AnimationControl() : parent_(kParentColour)
    {
        // Without ACS_CENTER the control resizes itself to the clip on opening, so 16 x 16 is only
        // a starting size. ACS_AUTOPLAY is left out too, so nothing plays until play() asks for
        // it.
        control_ = CreateWindowExW(0, ANIMATE_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT,
                                   10, 10, 16, 16, parent_.hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
                                   GetModuleHandleW(nullptr), nullptr);
    }
    // Runs before parent_ is destroyed, so the control goes while its parent window still exists.
    ~AnimationControl() override { DestroyWindow(control_); }

    bool open(int id)
    {
        return SendMessageW(control_, ACM_OPENW, reinterpret_cast<WPARAM>(resource_module()),
                            reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(id))) != FALSE;
    }

    bool play(int from, int to)
    {
        // Plays once. Both frame numbers share one LPARAM with 16 bits each, so -1 arrives as
        // 0xFFFF, which the control takes as the last frame. Equal numbers make it a seek to that
        // frame.
        return SendMessageW(control_, ACM_PLAY, 1, MAKELPARAM(from, to)) != FALSE;
    }

    // Seeks to frame `f` and compares what the control shows with that frame of the file,
    // magenta replaced by the parent's colour. Pending paints go first: the control's own
    // repaint may show only its background.
    void expect_shows_frame(const AviFile& avi, int f)
    {
        const AnimationCase& c = GetParam();
        UpdateWindow(control_);
        ASSERT_TRUE(play(f, f));
        const std::vector<COLORREF> shown = capture_client(control_, c.width, c.height);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const COLORREF file = avi.colour(avi.pixel(f, x, y));
                const COLORREF expected = file == kMagenta ? kParentColour : file;
                const COLORREF actual = shown[static_cast<size_t>(y) * c.width + x];
                // The count goes up only on a mismatch, and the text is built for the first one
                // alone. That gives one failure per frame, where animation 8005 could otherwise
                // report 288 * 111 = 31968 pixels.
                if (actual != expected && wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + ": shows " +
                            std::to_string(actual) + ", file says " + std::to_string(expected);
            }
        }
        EXPECT_EQ(0, wrong) << "frame " << f << ", first at " << first;
    }

    TestParent parent_;
    HWND control_ = nullptr;
};

TEST_P(AnimationControl, OpensAtTheFrameSizeAndShowsEachFrameTransparently)
{
    const AnimationCase& c = GetParam();
    ASSERT_TRUE(control_);
    ASSERT_TRUE(open(c.id));

    RECT client{};
    GetClientRect(control_, &client);
    EXPECT_EQ(c.width, client.right);
    EXPECT_EQ(c.height, client.bottom);

    const AviFile avi = load_avi(c.id);
    ASSERT_EQ("", avi.error());
    // A failed ASSERT inside the helper leaves only the helper, so the remaining frames are still
    // compared.
    for (int f = 0; f < c.frames; ++f)
        expect_shows_frame(avi, f);
}

TEST_P(AnimationControl, PlaysOnceThroughAtTheListedRate)
{
    const AnimationCase& c = GetParam();
    ASSERT_TRUE(control_);
    ASSERT_TRUE(open(c.id));
    ASSERT_TRUE(play(0, -1));

    // A busy machine only slows the control's thread down: the play may take any longer
    // (the headers' rate has a test of its own), never much shorter.
    const int expected_ms = c.frames * 1000 / c.fps;
    // The start is awaited before the stop, in the order the control sends them, and each wait is
    // given the full watchdog time. An empty result means the notification did not come.
    const std::optional<TestParent::Notification> start = parent_.wait_for(ACN_START, kWatchdogMs);
    const std::optional<TestParent::Notification> stop = parent_.wait_for(ACN_STOP, kWatchdogMs);
    ASSERT_TRUE(start);
    ASSERT_TRUE(stop) << "no ACN_STOP within " << kWatchdogMs << " ms";
    EXPECT_EQ(kControlId, start->id);

    const DWORD took = stop->time - start->time;
    // Half the nominal length is the lower limit. Animation 8005 lasts 24 * 1000 / 10 = 2400 ms,
    // so anything from 1200 ms passes; 8001 lasts 2333 ms and needs 1166.
    EXPECT_GE(took, static_cast<DWORD>(expected_ms / 2)) << "played far too fast";
}

INSTANTIATE_TEST_SUITE_P(Library, AnimationControl, testing::ValuesIn(kAnimations), case_name);

}  // namespace
