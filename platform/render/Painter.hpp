#pragma once
// The drawing primitives the screens need, on one SDL renderer at the 1080 x 1920
// reference canvas: rounded rectangles, sprites (tinted, filled horizontally,
// vertically or radially), texts (aligned, wrapped, cut with an ellipsis)
// and a clip stack. Canvas coordinates, y downwards. The canvas is placed in the
// render target by a scale and an offset (letterboxing); the bars outside it are
// cleared in one colour. Textures of texts, sprites and corner masks are cached per
// painter.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Graphic.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Color;

namespace platform {
class Log;
}

namespace platform::render {

enum class SpriteFill { Whole, Horizontal, Vertical, Radial360 };

struct SpriteStyle {
    Color color;
    SpriteFill fill = SpriteFill::Whole;
    float fillAmount = 1.0f;  // 0..1: left to right, bottom to top, clockwise from the top
    bool preserveAspect = false;
};

enum class Align { Start, Center, End };
enum class TextCut { Overflow, Truncate, Ellipsis };

struct TextStyle {
    int fontSize = 48;
    Color color;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    bool wrap = false;
    TextCut cut = TextCut::Overflow;
    bool bold = false;
};

class Painter {
public:
    // Fonts may be shared by several painters; sprites come from resourceRoot/ui/sprites.
    Painter(SDL_Renderer& renderer, FontLibrary& fonts, const std::filesystem::path& resourceRoot, Log* log);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // Clears the whole target to `bars` and places the canvas. A frame that paints every
    // canvas pixel itself (canvasCovered) skips the clear when there are no bars.
    void beginFrame(Viewport placement, Color bars, bool canvasCovered = false);
    void endFrame();

    void fillRect(Rect rect, Color color, float cornerRadius = 0.0f);
    void drawSprite(Rect rect, std::string_view sprite, const SpriteStyle& style);
    void drawText(Rect rect, std::string_view utf8, const TextStyle& style);
    // Clips inside the current clip; pops restore the previous one.
    void pushClip(Rect rect);
    void popClip();

    // The software renderer's own surface: translucent fills are then blended into it
    // directly, many times faster than SDL's per-pixel blend.
    void setDirectTarget(SDL_Surface* surface) { _direct = surface; }

    TextCache& texts() { return _texts; }

private:
    SDL_Texture* cornerMask(int radius, SDL_Color color);
    void applyClip();
    void drawRadial(SDL_Texture* texture, Rect dst, const SpriteStyle& style);
    // Fills a rect of canvas pixels through the current clip; false when it cannot.
    bool blendDirect(const SDL_Rect& rect, SDL_Color color);
    void fillBand(const SDL_Rect& rect, SDL_Color color);

    SDL_Renderer* _renderer;
    SDL_Surface* _direct = nullptr;
    bool _identityPlacement = true;
    TextCache _texts;
    SpriteLibrary _sprites;
    std::map<std::pair<int, std::uint32_t>, SDL_Texture*> _corners;  // per radius and colour
    struct Clip {
        int x, y, w, h;
    };
    std::vector<Clip> _clips;
};

}  // namespace platform::render
