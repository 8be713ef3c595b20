#include "app/StandInOverlays.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/MobileAds.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

namespace app {

namespace {

using platform::StandInNativeDialog;
namespace theme = platform::theme;

// Compares everything that build draws, and cancelable too. A field added to the drawing must be
// added here, or a change in it alone would leave the old widgets up.
bool sameDialog(const StandInNativeDialog::Shown& a, const StandInNativeDialog::Shown& b)
{
    return a.title == b.title && a.message == b.message && a.cancelable == b.cancelable &&
        a.positiveText == b.positiveText && a.negativeText == b.negativeText && a.neutralText == b.neutralText;
}

void clearChildren(platform::SceneObject& object)
{
    for (auto* child : object.children()) child->destroy();
}

// The stand-in's top dialog, mirrored every frame.
class NativeDialogOverlay final : public platform::Component {
public:
    void onUpdate() override
    {
        auto& dialog = platform::PhoneServices::of(context()).dialogStandIn();
        // The top is asked for only while a dialog is showing; otherwise the result is an empty
        // optional.
        auto top = dialog.showing() > 0 ? dialog.top() : std::nullopt;
        if (top.has_value() == _shown.has_value() && (!top || sameDialog(*top, *_shown))) return;
        // Recorded before the rebuild, so the next update compares against what is now on screen.
        _shown = top;
        auto& root = sceneObject();
        clearChildren(root);
        if (_shown) build(root, *_shown);
    }

    void onStart() override
    {
        platform::PointerInput::of(context())
            .onBackKey()
            .subscribe([this](const platform::Unit&) {
                if (_shown) platform::PhoneServices::of(context()).dialogStandIn().pressBack();
            })
            .addTo(*this);
    }

private:
    // Lays out a dimmed backdrop and a panel with title, message and buttons stacked in one
    // column. Expects an empty root, which onUpdate provides by clearing it first.
    void build(platform::SceneObject& root, const StandInNativeDialog::Shown& shown)
    {
        platform::makeDim(root);
        constexpr float kPad = 56.0f;
        // The panel grows with its title and message, each wrapped at its width, line
        // breaks kept; the buttons stay below them.
        auto& panel = platform::makePanel(root, "Panel", theme::dialog_panel, theme::dialog_radius);
        // The height starts at zero because the column's fitContent sets it from the children.
        platform::placeCentered(panel, theme::dialog_width, 0.0f);
        panel.addComponent<platform::ModalLayer>();
        auto& column = panel.addComponent<platform::VerticalLayoutGroup>();
        column.padding = {kPad, kPad, kPad, kPad};
        column.spacing = 2 * theme::grid;
        column.controlChildWidth = true;
        column.fitContent = true;
        const auto addText = [&panel](const char* name, const std::string& text, int size) -> platform::Text& {
            auto& label =
                platform::makeText(panel, name, text, size, theme::text_on_panel, platform::TextAnchor::UpperLeft);
            label.setWrap(true);
            // Zero sizes are placeholders: the column controls the width, and the TextFitter sizes
            // the label to its wrapped text.
            platform::place(label.sceneObject(), 0, 0, 0, 0);
            label.sceneObject().addComponent<platform::TextFitter>();
            return label;
        };
        // An empty title gets no label, so it leaves no gap above the message. The message label
        // is made even when its text is empty.
        if (!shown.title.empty()) addText("Title", shown.title, theme::heading).setFontStyle(platform::FontStyle::Bold);
        addText("Message", shown.message, theme::body);

        // Left to right: neutral, negative, positive, as the phone lays them out.
        struct Choice {
            const char* name;
            std::string text;
            bool (StandInNativeDialog::*press)();
            platform::ButtonStyle style;
        };
        std::vector<Choice> choices;
        // Neutral and negative are optional and are left out when unset. Positive is always added,
        // so choices is never empty and the division by count below is sound.
        if (shown.neutralText)
            choices.push_back(
                {"Neutral", *shown.neutralText, &StandInNativeDialog::pressNeutral, platform::ButtonStyle::Secondary});
        if (shown.negativeText)
            choices.push_back({"Negative", *shown.negativeText, &StandInNativeDialog::pressNegative,
                               platform::ButtonStyle::Secondary});
        choices.push_back(
            {"Positive", shown.positiveText, &StandInNativeDialog::pressPositive, platform::ButtonStyle::Primary});
        // A row when every label fits its share of it; else a column, positive on top, as
        // the phone stacks buttons whose labels are too long.
        constexpr float kGap = 32.0f;
        const auto& metrics = platform::TextMetrics::of(context());
        const float count = static_cast<float>(choices.size());
        // The width one button gets in a row: panel width less both paddings and the gaps, split
        // evenly. With three buttons that is (dialog_width - 112 - 64) / 3, with one it is
        // dialog_width - 112.
        const float share = (theme::dialog_width - 2 * kPad - kGap * (count - 1)) / count;
        const bool fitsRow = std::all_of(choices.begin(), choices.end(), [&](const Choice& choice) {
            // Measured with the same size for every label, plus one grid step of room on each
            // side. A single label that is too wide turns the whole row into a column.
            return metrics.width(choice.text, theme::body, true) + 2 * theme::grid <= share;
        });
        auto& row = panel.createChild("Buttons");
        platform::place(row, 0, 0, 0, theme::button_height);
        platform::LinearLayoutGroup* group = nullptr;
        if (fitsRow) {
            group = &row.addComponent<platform::HorizontalLayoutGroup>();
        } else {
            group = &row.addComponent<platform::VerticalLayoutGroup>();
            // The buttons object was placed one button high, so as a column it has to grow with
            // its content.
            group->fitContent = true;
            // Neutral, negative, positive becomes positive, negative, neutral, which puts positive
            // on top.
            std::reverse(choices.begin(), choices.end());
        }
        group->spacing = kGap;
        group->controlChildWidth = true;
        // In a row the group sets the buttons' height; in a column each keeps the button_height it
        // is placed with below.
        group->controlChildHeight = fitsRow;
        auto* dialog = &platform::PhoneServices::of(context()).dialogStandIn();
        for (const auto& choice : choices) {
            auto& button = platform::makeButton(row, choice.name, choice.text, choice.style);
            platform::place(button.sceneObject(), 0, 0, 0, theme::button_height);
            button.onClick()
                .subscribe([dialog, press = choice.press](const platform::Unit&) { (dialog->*press)(); })
                .addTo(button);
        }
    }

    // The dialog now drawn, or empty when the canvas has no children.
    std::optional<StandInNativeDialog::Shown> _shown;
};

// The banner and the interstitial while the stand-in shows them.
class AdOverlay final : public platform::Component {
public:
    void onUpdate() override
    {
        auto& ads = platform::PhoneServices::of(context()).adsStandIn();
        const bool banner = ads.bannerVisible();
        const bool interstitial = ads.interstitialShowing();
        // Both flags are checked together, since a change in either one clears and rebuilds both
        // ads.
        if (banner == _banner && interstitial == _interstitial) return;
        _banner = banner;
        _interstitial = interstitial;
        auto& root = sceneObject();
        clearChildren(root);
        if (banner) buildBanner(root);
        if (interstitial) buildInterstitial(root);
    }

private:
    static void label(platform::SceneObject& parent, std::string text, int size)
    {
        platform::makeText(parent, "Label", std::move(text), size, theme::text_muted);
    }

    // Draws a panel centred across the canvas and flush with its bottom edge. Sizes in dp are
    // scaled by kPixelsPerDp: 300 dp, for example, becomes 787.5 canvas pixels.
    void buildBanner(platform::SceneObject& root)
    {
        // The game's banner is a medium rectangle at the bottom of the screen.
        const auto size = platform::AdSize::mediumRectangle();
        const float w = static_cast<float>(size.width) * kPixelsPerDp;
        const float h = static_cast<float>(size.height) * kPixelsPerDp;
        auto& banner = platform::makePanel(root, "Banner", platform::theme::rgb(0x2B2F33), 16.0f);
        platform::place(banner, (platform::kCanvasWidth - w) / 2, platform::kCanvasHeight - h, w, h);
        label(banner, "Ad  " + std::to_string(size.width) + " \xC3\x97 " + std::to_string(size.height), theme::body);
    }

    void buildInterstitial(platform::SceneObject& root)
    {
        auto& page = platform::makePanel(root, "Interstitial", platform::theme::rgb(0x2B2F33));
        // Only the full-screen ad gets a modal layer; the banner has none, so the game around it
        // can still be played.
        page.addComponent<platform::ModalLayer>();
        label(page, "Interstitial ad", theme::heading);
        auto& close = platform::makeButton(page, "Close", "\xC3\x97", platform::ButtonStyle::Secondary);
        platform::place(close.sceneObject(), platform::kCanvasWidth - theme::margin - 120.0f, theme::margin, 120.0f,
                        120.0f);
        auto* ctx = &context();
        close.onClick()
            .subscribe(
                [ctx](const platform::Unit&) { platform::PhoneServices::of(*ctx).adsStandIn().closeInterstitial(); })
            .addTo(close);
    }

    // Both start false to match the empty canvas, so nothing is built until an ad is visible.
    bool _banner = false;
    bool _interstitial = false;
};

}  // namespace

void installStandInOverlays(platform::AppContext& context)
{
    platform::AppContext::Scope scope(context);
    // Objects in the persistent scene outlive scene loads, so this needs to run just once per
    // context; a second call would add a second pair of overlays.
    auto& persistent = context.scenes().persistentScene();
    auto& ads = platform::makeCanvas(persistent, "AdPlacements", kAdOrder);
    ads.addComponent<AdOverlay>();
    // The dialog's order of 300 is above the ads' 260, so a dialog is drawn over an interstitial.
    auto& dialog = platform::makeCanvas(persistent, "NativeDialog", kNativeDialogOrder);
    dialog.addComponent<NativeDialogOverlay>();
}

}  // namespace app
