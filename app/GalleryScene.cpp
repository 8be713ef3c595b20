/*
 * Builds a fixed demo screen: a title, six buttons, an input field and a scrolling list. Each
 * button's click runs one action of a single controller component on the canvas, which holds what
 * outlasts the click: the loading deadline and the two ads. The controller's update ends the
 * loading overlay and its destruction takes the ads down. Click subscriptions are tied to the
 * controller, so they end with it.
 */
#include "app/GalleryScene.hpp"

#include <memory>
#include <string>

#include "foundation/DialogAccessor.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/SharedUi.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/MobileAds.hpp"
#include "platform/services/NativeDialog.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/ValueControls.hpp"

namespace app {

namespace {

namespace theme = platform::theme;
using platform::SceneObject;

// 24 rows of 120 make 2880 units of content in a 520-unit view, so the list has to scroll.
constexpr int kRows = 24;
constexpr float kRowHeight = 120.0f;

// The buttons' work: the shared dialog, notice and loading overlay, a native dialog,
// the banner on and off, an interstitial.
class GalleryController final : public platform::Component {
public:
    static void showDialog()
    {
        // The accessor may have no instance, in which case the click does nothing.
        if (auto* dialogs = GenericUIParts::DialogAccessor::Instance())
            dialogs->PopUpSingleMenu("Error", "通信に失敗しました。時間をおいて再度お試しください。", {}, true);
    }
    static void showNotice() { GenericUIParts::NoticeAccessor::PopUp("ランキングを更新しました"); }
    // The overlay blocks every touch, so it goes by itself after a while.
    void showLoading()
    {
        GenericUIParts::LoadScreenController::SetActive(true);
        // Pressed at clock time 10.0, the overlay goes at the first update at or after 13.0. The
        // time is the context's clock, so it follows that clock's pace rather than the wall.
        _loadingUntil = context().clock().time() + kLoadingSeconds;
    }
    void onUpdate() override
    {
        // Zero means no overlay is pending. It is reset before the overlay is hidden, so hiding
        // happens once per showing.
        if (_loadingUntil > 0.0 && context().clock().time() >= _loadingUntil) {
            _loadingUntil = 0.0;
            GenericUIParts::LoadScreenController::SetActive(false);
        }
    }

    void showNativeDialog()
    {
        auto& services = platform::PhoneServices::of(context());
        // Held as pointers because the lambda below may run after this method has returned;
        // capturing the locals by reference could then dangle.
        auto* service = &services.dialog();
        auto* ctx = &context();
        service->runOnUiThread([service, ctx] {
            // The dialog is built inside runOnUiThread, and its button callbacks are wrapped in
            // onMainThread so that their log lines are written from the app's own thread.
            platform::AlertDialogBuilder(*service)
                .setTitle("Network Error")
                .setMessage("通信に失敗しました。電波の良いところで再度お試しください。")
                .setCancelable(true)
                .setPositiveButton("OK", platform::onMainThread(*ctx, [ctx] { ctx->log().info("Gallery: OK"); }))
                .setNegativeButton("Cancel",
                                   platform::onMainThread(*ctx, [ctx] { ctx->log().info("Gallery: Cancel"); }))
                .create()
                .show();
        });
    }

    void toggleBanner()
    {
        // A held banner means the last press created one, loaded or not. This press destroys it
        // and forgets it, so the next press starts with a new one.
        if (_banner) {
            _banner->destroy();
            _banner.reset();
            return;
        }
        auto& ads = platform::PhoneServices::of(context()).ads();
        _banner = ads.createBanner("gallery-banner", platform::AdSize::mediumRectangle(), platform::AdPosition::Bottom);
        // The handler is stored in the banner itself. Capturing the shared_ptr there would make
        // the banner own itself and never be freed, so it captures a plain pointer.
        auto* banner = _banner.get();
        // Set before load, so a banner that finishes loading at once still finds its handler and
        // is shown.
        _banner->setOnLoaded([banner] { banner->show(); });
        _banner->load();
    }

    void showInterstitial()
    {
        auto& ads = platform::PhoneServices::of(context()).ads();
        _interstitial = ads.createInterstitial("gallery-interstitial");
        auto* ad = _interstitial.get();
        // Same order and plain pointer as for the banner: the handler must be in place before
        // load, and must not own the ad.
        _interstitial->setOnLoaded([ad] { ad->show(); });
        _interstitial->load();
    }

    void onDestroy() override
    {
        // Either pointer is empty when its button was never pressed; the banner's is also empty
        // after it was switched off.
        if (_banner) _banner->destroy();
        if (_interstitial) _interstitial->destroy();
    }

private:
    static constexpr double kLoadingSeconds = 3.0;
    // Clock time at which the overlay is to go, or 0 when none is due.
    double _loadingUntil = 0.0;
    std::shared_ptr<platform::BannerAd> _banner;
    std::shared_ptr<platform::InterstitialAd> _interstitial;
};

// Buttons two to a row, in the left (column 0) or right column.
platform::Button& galleryButton(SceneObject& parent, const char* name, const char* label, int column, float y,
                                platform::ButtonStyle style = platform::ButtonStyle::Primary)
{
    auto& button = platform::makeButton(parent, name, label, style);
    // Column 0 spans 120 to 528 and column 1 spans 552 to 960, a gap of 24. Together they cover
    // the same 840 units as the input field and the list.
    platform::place(button.sceneObject(), 120.0f + static_cast<float>(column) * 432.0f, y, 408.0f,
                    theme::button_height);
    return button;
}

// Nests a tall content object in a masked frame: the frame keeps its size, and the scroll view
// moves the content behind it.
void buildList(SceneObject& canvas)
{
    auto& list = canvas.createChild("List");
    platform::place(list, 120.0f, 1300.0f, 840.0f, 520.0f);
    auto& frame = list.addComponent<platform::Image>();
    frame.setColor(platform::theme::rgb(0x000000, 0.18f));
    frame.setCornerRadius(theme::button_radius);
    // Without the mask, rows outside the 520-unit frame would be drawn over the rest of the
    // screen.
    list.addComponent<platform::RectMask>();
    auto& view = list.addComponent<platform::ScrollView>();
    auto& content = list.createChild("Content");
    // The height must equal the rows' total, as the rows are placed by hand below and nothing here
    // measures them.
    platform::place(content, 0.0f, 0.0f, 840.0f, kRows * kRowHeight);
    view.setContent(content);
    for (int i = 0; i < kRows; ++i) {
        const std::string name = "Row" + std::to_string(i);
        // Even rows are tinted; odd ones get a fully transparent colour, so the frame shows
        // through. Names count from Row0 while labels count from Lv. 1, so Row0 reads "Lv. 1" and
        // Row23 reads "Lv. 24".
        auto& row = platform::makePanel(content, name, i % 2 == 0 ? theme::row_tint : platform::theme::rgb(0, 0.0f));
        platform::place(row, 0.0f, static_cast<float>(i) * kRowHeight, 840.0f, kRowHeight);
        auto& label = platform::makeText(row, "Text", "Lv. " + std::to_string(i + 1), theme::body, theme::text_on_dark,
                                         platform::TextAnchor::MiddleLeft);
        platform::place(label.sceneObject(), 48.0f, 0.0f, 744.0f, kRowHeight);
    }
}

}  // namespace

void buildGalleryScene(platform::Scene& scene)
{
    platform::makeBackground(scene);
    // Comes before the buttons are wired, since their actions use the shared dialog, notice and
    // loading overlay.
    GenericUIParts::BuildSharedUi(scene);
    auto& canvas = platform::makeCanvas(scene, "Canvas");
    auto& controller = canvas.addComponent<GalleryController>();

    auto& title = platform::makeText(canvas, "Title", "Ostrel", theme::title);
    title.setFontStyle(platform::FontStyle::Bold);
    platform::place(title.sceneObject(), 0.0f, 190.0f, platform::kCanvasWidth, 130.0f);
    auto& caption = platform::makeText(canvas, "Caption", "ギャラリー", theme::caption, theme::text_muted);
    platform::place(caption.sceneObject(), 0.0f, 320.0f, platform::kCanvasWidth, 60.0f);
    auto& emblem = platform::makeImage(canvas, "Emblem", "logo_emblem");
    platform::place(emblem.sceneObject(), 430.0f, 400.0f, 220.0f, 220.0f);

    auto* c = &controller;
    // The action is copied into the handler, so the temporary lambdas passed below may go. The
    // subscription belongs to the controller, which keeps the captured c valid for as long as a
    // click can reach it.
    const auto on = [&controller](platform::Button& button, auto action) {
        button.onClick().subscribe([action](const platform::Unit&) { action(); }).addTo(controller);
    };
    on(galleryButton(canvas, "ShowDialog", "ダイアログ", 0, 680.0f), [] { GalleryController::showDialog(); });
    on(galleryButton(canvas, "ShowNotice", "お知らせ", 1, 680.0f), [] { GalleryController::showNotice(); });
    on(galleryButton(canvas, "ShowLoading", "読み込み中", 0, 830.0f), [c] { c->showLoading(); });
    on(galleryButton(canvas, "ShowNativeDialog", "Native dialog", 1, 830.0f), [c] { c->showNativeDialog(); });
    on(galleryButton(canvas, "ShowBanner", "Banner ad", 0, 980.0f, platform::ButtonStyle::Secondary),
       [c] { c->toggleBanner(); });
    on(galleryButton(canvas, "ShowInterstitial", "Interstitial", 1, 980.0f, platform::ButtonStyle::Secondary),
       [c] { c->showInterstitial(); });

    auto& name = platform::makeInputField(canvas, "Name");
    platform::place(name.sceneObject(), 120.0f, 1140.0f, 840.0f, theme::button_height);
    name.setCharacterLimit(12);
    buildList(canvas);
}

}  // namespace app
