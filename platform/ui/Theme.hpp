#pragma once
// The house style every screen shares: colours, type sizes, spacing and the
// draw orders of the shared overlays. Screens take their looks from here and
// never write a colour of their own, so the style changes in one place.

#include "platform/ui/Graphic.hpp"

#include <cstdint>

namespace platform::theme {

// 0xRRGGBB with an alpha of 0..1.
constexpr Color rgb(std::uint32_t hex, float alpha = 1.0f)
{
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
constexpr Color withAlpha(Color color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

// Background: a vertical gradient; the window's bars take the darkest colour.
constexpr Color background_top = rgb(0x0F2A3D);
constexpr Color background_bottom = rgb(0x163E56);
constexpr Color letterbox = background_top;

// Board.
constexpr Color board_felt = rgb(0x1F7A4A);
constexpr Color board_grid = rgb(0x0E4A2B);
constexpr Color board_frame = rgb(0x3B2A1A);
constexpr float board_frame_radius = 12.0f;
constexpr float board_cell = 120.0f;
constexpr float board_size = 960.0f;
constexpr float board_top = 520.0f;
constexpr float disc_size = 104.0f;
constexpr Color disc_black = rgb(0x151515);
constexpr Color disc_white = rgb(0xF4F4F0);
constexpr Color legal_mark = rgb(0xFFFFFF, 0.35f);
constexpr float legal_mark_size = 24.0f;
constexpr Color last_move_mark = rgb(0xE5533D);
constexpr float last_move_mark_size = 16.0f;

// Buttons.
constexpr Color primary = rgb(0xF2A33A);
constexpr Color primary_pressed = rgb(0xD98A22);
constexpr Color disabled = rgb(0x7A7F85);
constexpr Color text_on_primary = rgb(0x1B1B1B);
constexpr Color secondary = rgb(0x2E5872);
constexpr Color secondary_pressed = rgb(0x23475D);
constexpr Color text_on_secondary = rgb(0xFFFFFF);
constexpr float button_height = 120.0f;
constexpr float button_radius = 24.0f;
constexpr float button_pressed_shift = 4.0f;

// Text.
constexpr Color text_on_dark = rgb(0xFFFFFF);
constexpr Color text_muted = rgb(0xA9C1CF);
constexpr Color text_on_panel = rgb(0x1B1B1B);

// Results, stars, the clock under 30 s.
constexpr Color win = rgb(0xF2C94C);
constexpr Color lose = rgb(0x8FA3B0);
constexpr Color draw = rgb(0x9DD3A8);
constexpr Color star_earned = rgb(0xF2C94C);
constexpr Color star_empty = rgb(0x355266);
constexpr Color clock_low = rgb(0xE5533D);
constexpr Color accent = rgb(0xF2A33A);
constexpr float turn_outline = 6.0f;

// Panels and modals.
constexpr Color dialog_panel = rgb(0xFFFFFF);
constexpr float dialog_radius = 32.0f;
constexpr float dialog_width = 880.0f;
constexpr Color dim = rgb(0x000000, 0.6f);
// Opaque: what lies beneath a notice (a label at the foot of a screen) never mixes with its text.
constexpr Color notice_pill = rgb(0x1B1B1B);
constexpr float spinner_size = 120.0f;

// Lists.
constexpr Color row_tint = rgb(0xFFFFFF, 0.06f);
constexpr Color row_own = accent;

// Type sizes.
constexpr int title = 96;
constexpr int heading = 64;
constexpr int body = 48;
constexpr int caption = 36;

// Spacing: a 24 px grid inside a 48 px safe margin; touch targets of 120 px or more.
constexpr float margin = 48.0f;
constexpr float grid = 24.0f;
constexpr float touch_min = 120.0f;

// Draw orders of the roots (higher on top).
constexpr int order_screen = 0;
constexpr int order_popup = 50;
constexpr int order_dialog = 100;
constexpr int order_notice = 150;
constexpr int order_loading = 200;
constexpr int order_native_dialog = 300;

}  // namespace platform::theme
