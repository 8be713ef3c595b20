// Screens drawn by the software renderer against committed pictures, within a small
// tolerance (font rasterising may move an edge by a pixel), plus pixel probes that
// say what must be where. OSTREL_UPDATE_GOLDEN=1 rewrites the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "RenderTestSupport.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Theme.hpp"

namespace {

using apptest::RenderPhone;
namespace theme = platform::theme;

// Renders a set of screens and checks each in two ways. A GoldenCase names a scene, a set-up step
// that brings it to the wanted state, and probes; the parameterised test draws the result once,
// compares the colour at each probe's point, then compares the whole frame with the stored
// picture. Probe points are functions of the running phone, because an object's rect is known only
// after set-up. Set-up helpers use ASSERT, which leaves just the helper, so the test itself checks
// for a fatal failure before drawing.
struct Probe {
    std::string what;
    std::function<platform::Vector2(RenderPhone&)> at;
    platform::Color expected;
    int tolerance;
};

// The name is both the picture's file name and, with hyphens replaced, the test's name, so it must
// be unique: "native-dialog" reads native-dialog.png and runs as native_dialog.
struct GoldenCase {
    std::string name;
    std::function<void(RenderPhone&)> setUp;
    std::vector<Probe> probes;
    // Last and with a default, so that a case on the Gallery can leave it out of its braces.
    std::string scene = "Gallery";
};

// A point inside an object's rect, near its left edge and clear of its label.
std::function<platform::Vector2(RenderPhone&)> insideLeft(std::string path)
{
    // Captures the path by value, because the lambda outlives this call. A rect at (100, 200) with
    // height 80 gives the point (116, 240).
    return [path](RenderPhone& phone) {
        const auto r = phone.rectOf(path);
        return platform::Vector2{r.x + 16.0f, r.y + r.h / 2};
    };
}
std::function<platform::Vector2(RenderPhone&)> insideTopLeft(std::string path)
{
    return [path](RenderPhone& phone) {
        const auto r = phone.rectOf(path);
        return platform::Vector2{r.x + 16.0f, r.y + 16.0f};
    };
}
std::function<platform::Vector2(RenderPhone&)> point(float x, float y)
{
    return [x, y](RenderPhone&) { return platform::Vector2{x, y}; };
}

platform::Color dimmed(platform::Color c)
{
    // Treats the dim layer as black and uses just its alpha: at 0.5 a channel of 0.8 becomes 0.4.
    const float keep = 1.0f - theme::dim.a;
    return {c.r * keep, c.g * keep, c.b * keep, 1.0f};
}

void openNativeDialog(RenderPhone& phone)
{
    ASSERT_TRUE(phone.tapAt(phone.centreOf("Canvas/ShowNativeDialog")));
    ASSERT_TRUE(phone.stepUntilFound("NativeDialog/Panel/Buttons/Positive"));
    phone.harness.step();
}

// The screen's background gradient at a height of the canvas.
platform::Color backgroundAt(float y)
{
    // Runs from 0 at the top to 1 at the bottom; on a canvas 1920 high, y = 716 gives about 0.37.
    const float t = y / platform::kCanvasHeight;
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(theme::background_top.r, theme::background_bottom.r),
            mix(theme::background_top.g, theme::background_bottom.g),
            mix(theme::background_top.b, theme::background_bottom.b), 1.0f};
}

// The first frame of the gender step, after a name was entered.
void openGenderStep(RenderPhone& phone)
{
    for (int i = 0; i < 60 && !phone.ui().isActive("Wizard/Name"); ++i) phone.harness.step();
    phone.harness.run([&] { phone.ui().widget<platform::InputField>("Wizard/Name/Field").setText("ゆうと"); });
    // Kept in a variable so that lastRefusal is asked of the same object that made the tap.
    auto ui = phone.ui();
    ASSERT_TRUE(ui.tap("Wizard/Name/Submit")) << ui.lastRefusal();
    // The loop gives up silently after 60 frames; the assertion after it reports the missing step.
    for (int i = 0; i < 60 && !phone.ui().isActive("Wizard/Gender"); ++i) phone.harness.step();
    ASSERT_TRUE(phone.ui().isActive("Wizard/Gender"));
    phone.harness.step();
}

// The frame count is fixed rather than waiting for an end, so an animated screen such as the
// loading overlay is drawn at the same point of its animation in each run.
void tapAndSettle(RenderPhone& phone, const std::string& path, int frames)
{
    ASSERT_TRUE(phone.tapAt(phone.centreOf(path)));
    phone.harness.step(frames);
}

const std::vector<GoldenCase>& cases()
{
    // Built on the first call, which the suite's instantiation makes while tests are being
    // registered, and kept for the rest of the program.
    static const std::vector<GoldenCase> all = {
        {"register-gender",
         openGenderStep,
         {
             // Each option is its frame picture over the background, never a white box.
             {"male pane's corner", insideTopLeft("Wizard/Gender/Male"), backgroundAt(716.0f), 8},
             {"female pane's corner", insideTopLeft("Wizard/Gender/Female"), backgroundAt(716.0f), 8},
         },
         "Register"},
        {"gallery",
         [](RenderPhone&) {},
         {
             {"primary button", insideLeft("Canvas/ShowNativeDialog"), theme::primary, 6},
             {"secondary button", insideLeft("Canvas/ShowBanner"), theme::secondary, 6},
             {"input field", insideLeft("Canvas/Name"), theme::dialog_panel, 6},
             {"background top", point(20.0f, 20.0f), theme::background_top, 10},
         }},
        {"native-dialog",
         openNativeDialog,
         {
             {"dialog panel", insideLeft("NativeDialog/Panel"), theme::dialog_panel, 4},
             {"positive button", insideLeft("NativeDialog/Panel/Buttons/Positive"), theme::primary, 6},
             {"negative button", insideLeft("NativeDialog/Panel/Buttons/Negative"), theme::secondary, 6},
             {"dim over the background", point(20.0f, 20.0f), dimmed(theme::background_top), 10},
         }},
        {"dialog",
         [](RenderPhone& phone) { tapAndSettle(phone, "Canvas/ShowDialog", 60); },
         {
             {"dialog panel", insideLeft("Dialogs/SingleDialog"), theme::dialog_panel, 4},
             {"its button", insideLeft("Dialogs/SingleDialog/Buttons/Ok"), theme::primary, 6},
             {"dim over the background", point(20.0f, 20.0f), dimmed(theme::background_top), 10},
         }},
        {"notice",
         [](RenderPhone& phone) { tapAndSettle(phone, "Canvas/ShowNotice", 45); },
         {
             {"the pill", insideLeft("Notice/Notice/Pill"), theme::notice_pill, 40},
             {"no dim", point(20.0f, 1900.0f), theme::background_bottom, 10},
         }},
        {"loading-overlay",
         [](RenderPhone& phone) { tapAndSettle(phone, "Canvas/ShowLoading", 30); },
         {
             {"dim over everything", point(20.0f, 20.0f), dimmed(theme::background_top), 10},
             {"dimmed button", insideLeft("Canvas/ShowDialog"), dimmed(theme::primary), 10},
         }},
    };
    return all;
}

// googletest finds this by argument lookup, so it must stay in the namespace of GoldenCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class GoldenScreenTest : public testing::TestWithParam<GoldenCase> {};

// The caller owns the returned surface and must free it. Null means that the file could not be
// read or converted.
SDL_Surface* loadArgb(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

TEST_P(GoldenScreenTest, MatchesItsPictureAndProbes)
{
    const GoldenCase& c = GetParam();
    RenderPhone phone(c.scene);
    c.setUp(phone);
    if (HasFatalFailure()) return;
    phone.draw();

    // Probes run before the update branch, so a picture being rewritten is still held against the
    // expected colours.
    for (const auto& probe : c.probes) {
        const auto at = probe.at(phone);
        const auto seen = phone.canvas.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_LE(apptest::distance(seen, probe.expected), probe.tolerance)
            << probe.what << " at (" << at.x << ", " << at.y << "): " << seen.r * 255 << "," << seen.g * 255 << ","
            << seen.b * 255;
    }

    const auto golden = std::filesystem::path(OSTREL_TEST_GOLDEN_DIR) / (c.name + ".png");
    // The variable's presence is what counts, whatever its value.
    if (std::getenv("OSTREL_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(phone.canvas.savePng(golden));
        // Leaves the test here, since comparing the frame with a picture just made from it would
        // prove nothing.
        GTEST_SKIP() << "wrote " << golden;
    }
    SDL_Surface* expected = loadArgb(golden);
    ASSERT_NE(expected, nullptr) << "no picture " << golden << "; run with OSTREL_UPDATE_GOLDEN=1 to make it";
    // Both pictures are brought to the same pixel format, so that the same shifts pick the same
    // channels below.
    SDL_Surface* actual = SDL_ConvertSurfaceFormat(&phone.canvas.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    // The loop uses one x and y for both surfaces, so different sizes would read outside the
    // smaller one.
    ASSERT_EQ(expected->w, actual->w);
    ASSERT_EQ(expected->h, actual->h);
    long long total = 0;
    long long far = 0;
    for (int y = 0; y < actual->h; ++y) {
        // pitch counts bytes and may include padding, so the row is found through a byte pointer
        // before the cast to pixels.
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
        const auto* e =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < actual->w; ++x) {
            int worst = 0;
            // Blue, green and red; alpha, at shift 24, is left out.
            for (int shift : {0, 8, 16}) {
                const int d =
                    std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((e[x] >> shift) & 0xFF));
                total += d;
                worst = std::max(worst, d);
            }
            // A pixel counts by its worst channel: a difference of 48 is still tolerated, 49
            // counts as far.
            if (worst > 48) ++far;
        }
    }
    const double pixels = static_cast<double>(actual->w) * actual->h;
    // Catches a slight shift over the whole picture. At 1080 by 1920 the sum may reach 2,073,600 *
    // 3 * 1.5 = 9,331,200.
    EXPECT_LE(static_cast<double>(total) / (pixels * 3), 1.5) << "mean channel difference";
    // Catches a small area that is plainly wrong but vanishes in the mean; at the same size up to
    // 6,220 such pixels pass.
    EXPECT_LE(static_cast<double>(far) / pixels, 0.003) << far << " pixels differ clearly";
    SDL_FreeSurface(actual);
    SDL_FreeSurface(expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreenTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<GoldenCase>& param) {
                             std::string name = param.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "loading-overlay" becomes loading_overlay. This works on a copy;
                             // the picture's file name keeps its hyphen.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
