/*
 * Plays the app without a window: a reader thread queues the input lines, and the loop in run()
 * handles them between frames. A command either acts and answers at once or sets _wait, which
 * holds back further commands until checkWait answers it, so replies keep the order of the
 * commands. The mutex in _lines guards the queue and its end flag; the wait and fingerprint state
 * is touched by the loop's thread alone. Each drawn frame is reduced to a fingerprint, from which
 * the idle wait is judged.
 */
#include "app/Driver.hpp"

#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <thread>

#include "app/AppPhone.hpp"
#include "app/DriverGame.hpp"
#include "app/SoundBridge.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/FrameDrawer.hpp"
#include "platform/render/OffscreenCanvas.hpp"
#include "platform/render/SdlLibraries.hpp"
#include "platform/render/SoundPlayer.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/runtime/TerminationSignals.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/storage/Resources.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/ValueControls.hpp"

namespace app {

namespace {

using platform::json::Json;
using Steady = std::chrono::steady_clock;
namespace render = platform::render;

constexpr std::chrono::milliseconds kDefaultTimeout{20000};
constexpr std::chrono::nanoseconds kFrame{16'666'667};
// Idle: nothing drawn changed for this many frames and this long of the app's time.
constexpr int kIdleFrames = 60;
// Both bounds have to hold. On the fast clock 60 steps of 16,666,667 ns make 1,000,000,020 ns,
// just over one second, so the frame count and the time are reached together.
constexpr double kIdleSeconds = 1.0;

// Rounds to whole pixels, halves away from zero: a width of 107.5 is reported as 108.
Json rectJson(const platform::Rect& r)
{
    return Json::array({std::lround(r.x), std::lround(r.y), std::lround(r.w), std::lround(r.h)});
}

// True for the root itself too, since the climb starts at the object; a null object gives false.
bool inSubtree(const platform::SceneObject* object, const platform::SceneObject* root)
{
    for (; object != nullptr; object = object->parent())
        if (object == root) return true;
    return false;
}

// A fingerprint of what a frame shows, to tell when the screen has settled.
class Fingerprint {
public:
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The multiplication after each xor makes the result depend on the order of the bytes, not
        // only on which ones occur.
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 1099511628211ull;
    }
    void add(float v) { add(&v, sizeof v); }
    void add(const std::string& s) { add(s.data(), s.size()); }
    // A text without its digits: a ticking clock or a count is not a change of screen.
    void addWords(const std::string& s)
    {
        // "Time 1:05" and "Time 1:04" both add "Time :", so a running clock does not hold up an
        // idle wait. The text's rect is hashed as well, so a label that moves or changes size
        // still counts as a change.
        for (char c : s)
            if (c < '0' || c > '9') add(&c, 1);
    }
    void add(const platform::Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
    void add(const platform::Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

std::uint64_t fingerprint(const platform::DrawList& list)
{
    Fingerprint f;
    for (const auto& command : list.commands) {
        // The variant index goes in first, so two kinds of command with equal contents differ, and
        // a kind without a branch below still counts by its presence.
        const auto index = static_cast<int>(command.index());
        f.add(&index, sizeof index);
        std::visit(
            [&f](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<C, platform::FillRect>) {
                    f.add(c.rect), f.add(c.color), f.add(c.cornerRadius);
                } else if constexpr (std::is_same_v<C, platform::DrawSprite>) {
                    f.add(c.rect), f.add(c.sprite), f.add(c.color), f.add(c.fillAmount);
                } else if constexpr (std::is_same_v<C, platform::DrawText>) {
                    f.add(c.rect), f.addWords(c.utf8), f.add(c.color);
                } else if constexpr (std::is_same_v<C, platform::PushClip>) {
                    f.add(c.rect);
                }
            },
            command);
    }
    return f.value();
}

// The first match wins, so the order matters: an object with both a Button and a Text is a
// "button". Null means none of these components; state() leaves such an object out but still
// visits its children.
const char* kindOf(const platform::SceneObject& object)
{
    if (object.getComponent<platform::Button>()) return "button";
    if (object.getComponent<platform::InputField>()) return "input";
    if (object.getComponent<platform::Toggle>()) return "toggle";
    if (object.getComponent<platform::Slider>()) return "slider";
    if (object.getComponent<platform::ScrollView>()) return "scroll";
    if (object.getComponent<platform::TapTarget>()) return "tap";
    if (object.getComponent<platform::Text>()) return "text";
    return nullptr;
}

}  // namespace

Driver::Driver(AppPhone& phone, std::istream& in, std::ostream& out) : _phone(&phone), _in(&in), _out(&out) {}

Driver::~Driver() = default;

// Indent -1 keeps the JSON on one line, with newlines inside strings escaped, and the replace
// handler writes U+FFFD for invalid UTF-8 where the default one would throw. The flush matters
// because the other side may wait for this reply before it sends more.
void Driver::answer(const Json& reply)
{
    *_out << reply.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    _out->flush();
}

void Driver::fail(const std::string& error)
{
    answer(Json{{"ok", false}, {"error", error}});
}

// With block set, sleeps until there is a line, the end of the input or a termination request;
// otherwise it looks once. An empty result has several causes, which run() tells apart. Lines
// queued before the input ended are still handed out after it.
std::optional<std::string> Driver::nextLine(bool block)
{
    std::unique_lock lock(_lines->mutex);
    if (block)
        _lines->ready.wait(lock, [this] {
            return !_lines->queue.empty() || _lines->ended || platform::TerminationSignals::requested();
        });
    if (_lines->queue.empty()) return std::nullopt;
    std::string line = std::move(_lines->queue.front());
    _lines->queue.pop_front();
    return line;
}

int Driver::run(const std::string& startScene)
{
    auto& ctx = _phone->context();
    render::SdlLibraries sdl(render::VideoMode::Headless);
    render::OffscreenCanvas canvas;
    const auto resources = platform::Resources::defaultRoot();
    render::FontLibrary fonts;
    render::Painter painter(canvas.renderer(), fonts, resources, &ctx.log());
    painter.setDirectTarget(&canvas.surface());
    render::FrameDrawer drawer(ctx, painter);
    render::SoundPlayer sound(render::SoundPlayer::folderIn(resources), &ctx.log());
    // Borrowed pointers to locals of run(), for drawFrame and screenshot. They hold until run()
    // clears them at its end, so those two methods must not be called outside it.
    _canvas = &canvas;
    _drawer = &drawer;

    // The thread has its own share of _lines and never touches the Driver, so the queue stays
    // valid after the Driver is gone. The stream is only a raw pointer: whoever passes it in must
    // keep it alive as long as the thread can read.
    std::thread([lines = _lines, in = _in] {
        std::string line;
        while (std::getline(*in, line)) {
            std::lock_guard lock(lines->mutex);
            lines->queue.push_back(line);
            lines->ready.notify_all();
        }
        std::lock_guard lock(lines->mutex);
        lines->ended = true;
        lines->ready.notify_all();
    }).detach();

    // nextLine may be asleep when a termination request arrives. Its condition reads requested(),
    // but only a notification makes it look again.
    platform::TerminationSignals::onRequest([lines = _lines] {
        std::lock_guard lock(lines->mutex);
        lines->ready.notify_all();
    });

    _phone->start(startScene);
    drawFrame();
    auto due = Steady::now();
    while (ctx.running() && !_quitAsked && !platform::TerminationSignals::requested()) {
        const bool fast = _phone->clock().fast();
        // While a wait is pending no command is taken, and later lines stay in the queue.
        if (!_wait) {
            // Fast, time stands still between commands; on the real clock frames go on.
            auto line = nextLine(fast);
            if (line) {
                // Goes round without stepping, so commands already queued run back to back: two
                // taps sent together both land before the next frame, unless a wait stands between
                // them.
                handle(*line);
                continue;
            }
            std::lock_guard lock(_lines->mutex);
            // Reached only with no wait pending, so a wait given as the last command runs on after
            // the input has ended.
            if (_lines->ended && _lines->queue.empty()) break;
            // Fast and without a line, only a termination request is left as the cause, and the
            // loop condition picks that up.
            if (fast) continue;
        }
        stepFrame();
        playQueuedSounds(ctx, sound);
        checkWait();
        if (!fast) {
            // Adding to the old due time lets a slightly late frame be made up by a shorter sleep.
            // A larger backlog is dropped: with due at 100 ms, a frame done at 110 ms keeps the
            // schedule and does not sleep, while one done at 120 ms moves due to 120.
            due += kFrame;
            const auto now = Steady::now();
            if (due + kFrame < now) due = now;
            std::this_thread::sleep_until(due);
        } else {
            due = Steady::now();
        }
    }
    // The end of the input or a termination request can leave the app running, so it is quit here.
    if (ctx.running()) {
        platform::AppContext::Scope scope(ctx);
        ctx.quit();
    }
    _canvas = nullptr;
    _drawer = nullptr;
    return 0;
}

void Driver::stepFrame()
{
    auto& ctx = _phone->context();
    // The fast clock does not move by itself, so it is advanced first; otherwise the step would
    // see no time pass.
    if (_phone->clock().fast()) _phone->clock().advance(kFrame);
    ctx.step();
    // The real-clock driver draws every frame, as the window does; fast, only what is read.
    if (!_phone->clock().fast() || (_wait && _wait->kind == WaitKind::Idle)) drawFrame();
}

void Driver::drawFrame()
{
    if (!_phone->context().running()) return;
    const auto& list = _drawer->draw(_canvas->width(), _canvas->height());
    // An unchanged picture adds one to the count; a different one sets it to 0 and notes the time.
    // Both numbers therefore describe drawn frames, which is why stepFrame has to draw during an
    // idle wait on the fast clock.
    const auto signature = fingerprint(list);
    if (signature != _signature) {
        _signature = signature;
        _unchangedFrames = 0;
        _unchangedSince = _phone->context().clock().realtimeSinceStartup();
    } else {
        ++_unchangedFrames;
    }
}

platform::SceneObject* Driver::resolve(const std::string& pathOrName)
{
    auto& ctx = _phone->context();
    platform::UiDriver ui(ctx);
    if (auto* found = ui.find(pathOrName)) return found;
    // A slash marks a path, which gets no second try; only a bare name goes on to the search
    // below.
    if (pathOrName.find('/') != std::string::npos) return nullptr;
    // A bare name: the topmost active object of that name.
    platform::SceneObject* hit = nullptr;
    std::function<void(platform::SceneObject&)> visit = [&](platform::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        // Overwrites an earlier match instead of stopping, so the last one visited wins. An
        // inactive object cuts off its whole subtree.
        if (object.name() == pathOrName) hit = &object;
        for (auto* child : object.children()) visit(*child);
    };
    for (auto* root : platform::drawRoots(ctx)) visit(*root);
    return hit;
}

void Driver::tapObject(platform::SceneObject& object)
{
    auto& ctx = _phone->context();
    const std::string path = platform::pathOf(object);
    if (!object.activeInHierarchy()) return fail("\"" + path + "\" is not visible");
    platform::AppContext::Scope scope(ctx);
    // The centre and the hit test depend on the layout, which an earlier command may have changed
    // since the last frame.
    platform::layoutTree(ctx);
    const platform::Vector2 at = platform::worldRectOf(object).center();
    auto& input = platform::PointerInput::of(ctx);
    auto* hit = input.hitTest(at);
    if (hit == nullptr) return fail("\"" + path + "\" cannot be tapped: nothing to hit at its centre");
    // Either nesting is accepted. Asking for a button may hit the label inside it, and asking for
    // the label may hit the button around it; anything else on top is reported as the cover.
    if (!inSubtree(hit, &object) && !inSubtree(&object, hit))
        return fail("\"" + path + "\" is covered by \"" + platform::pathOf(*hit) + "\"");
    input.pointerDown(at);
    const bool clicked = input.pointerUp(at);
    answer(Json{{"ok", true}, {"hit", platform::pathOf(*hit)}, {"click", clicked}});
}

void Driver::tapAt(float x, float y)
{
    auto& ctx = _phone->context();
    platform::AppContext::Scope scope(ctx);
    platform::layoutTree(ctx);
    auto& input = platform::PointerInput::of(ctx);
    const platform::Vector2 at{x, y};
    // Looked up before the press, because the tap may change what lies there. A miss is no error
    // here, unlike in tapObject: the tap is still sent and "hit" is null in the reply.
    auto* hit = input.hitTest(at);
    input.pointerDown(at);
    const bool clicked = input.pointerUp(at);
    answer(Json{{"ok", true}, {"hit", hit != nullptr ? Json(platform::pathOf(*hit)) : Json()}, {"click", clicked}});
}

void Driver::type(const DriverCommand& command)
{
    if (command.words.size() < 2) return fail("usage: type <path> <text>");
    const std::string& path = command.words[0];
    auto* object = resolve(path);
    auto* field = object != nullptr ? object->getComponent<platform::InputField>() : nullptr;
    if (field == nullptr) return fail("no input field at \"" + path + "\"");
    // Cut from the raw rest of the line, so the text may contain spaces. With the rest "Name Ann
    // Lee", the path is found at 0 and the text starts at 0 + 4 + 1 = 5: "Ann Lee".
    const std::string text = command.rest.substr(command.rest.find(path) + path.size() + 1);
    auto& ctx = _phone->context();
    platform::AppContext::Scope scope(ctx);
    platform::layoutTree(ctx);
    auto& input = platform::PointerInput::of(ctx);
    // Focus it the way a user does: a tap on it.
    const platform::Vector2 at = platform::worldRectOf(*object).center();
    auto* hit = input.hitTest(at);
    // Stricter than tapObject: a hit on the field or something inside it will do, but a hit on an
    // ancestor will not.
    if (hit == nullptr || !inSubtree(hit, object)) return fail("\"" + path + "\" cannot be reached");
    input.pointerDown(at);
    input.pointerUp(at);
    // The reached widget need not have taken the focus, and textInput names no field, so this is
    // checked before any text is sent.
    if (input.focused() != field) return fail("\"" + path + "\" does not take the focus");
    input.textInput(text);
    answer(Json{{"ok", true}, {"text", field->text()}});
}

void Driver::startWait(const DriverCommand& command)
{
    const auto& w = command.words;
    if (w.empty()) return fail("usage: wait scene <name> | wait text <text> | wait idle [timeout-ms]");
    Wait wait{};
    auto timeout = kDefaultTimeout;
    std::vector<std::string> args(w.begin() + 1, w.end());
    // A trailing count is the timeout only when more arguments are given than the wait needs.
    // "wait text 500" looks for "500", while "wait text Level 500" looks for "Level" for up to 500
    // ms.
    const auto timeoutFrom = [&](std::size_t minimumArgs) {
        if (args.size() > minimumArgs) {
            if (auto ms = parseCount(args.back())) {
                timeout = std::chrono::milliseconds(*ms);
                args.pop_back();
            }
        }
    };
    if (w[0] == "scene") {
        timeoutFrom(1);
        if (args.size() != 1) return fail("usage: wait scene <name> [timeout-ms]");
        wait.kind = WaitKind::Scene;
        wait.target = args[0];
    } else if (w[0] == "text") {
        timeoutFrom(1);
        if (args.empty()) return fail("usage: wait text <text> [timeout-ms]");
        wait.kind = WaitKind::Text;
        for (std::size_t i = 0; i < args.size(); ++i) wait.target += (i ? " " : "") + args[i];
    } else if (w[0] == "idle") {
        timeoutFrom(0);
        if (!args.empty()) return fail("usage: wait idle [timeout-ms]");
        wait.kind = WaitKind::Idle;
        // Quiet time from before the command does not count: the full stretch has to pass from
        // here.
        _unchangedFrames = 0;
        _unchangedSince = _phone->context().clock().realtimeSinceStartup();
    } else {
        return fail("unknown wait \"" + w[0] + "\": scene, text or idle");
    }
    // The deadline is on the real steady clock even when the app's clock is fast, so a timeout
    // bounds how long the caller waits, not the game time.
    wait.deadline = Steady::now() + timeout;
    _wait = wait;
    // A scene or text that is already there is answered now, without a frame.
    checkWait();
}

bool Driver::waitMet(const Wait& wait)
{
    auto& ctx = _phone->context();
    switch (wait.kind) {
    // Found by name, with no check that it is the active scene; the reply names the active one,
    // which may differ.
    case WaitKind::Scene: return ctx.scenes().getSceneByName(wait.target).isValid();
    case WaitKind::Text: {
        platform::UiDriver ui(ctx);
        for (const auto& text : ui.visibleTexts())
            if (text.find(wait.target) != std::string::npos) return true;
        return false;
    }
    case WaitKind::Idle:
        // A still picture is not enough: work queued in the dispatcher could change it on the next
        // frame.
        return _unchangedFrames >= kIdleFrames &&
            ctx.clock().realtimeSinceStartup() - _unchangedSince >= kIdleSeconds && ctx.dispatcher().pending() == 0;
    case WaitKind::Frames: return wait.frames <= 0;
    }
    return false;
}

void Driver::checkWait()
{
    if (!_wait) return;
    // Counts this call, whether it comes from the command itself or follows a step.
    if (_wait->kind == WaitKind::Frames && _wait->frames > 0) --_wait->frames;
    // Copied because _wait is cleared before the reply is written, and the timeout message still
    // needs the target. The order of the tests means that a condition met on the last frame beats
    // both the timeout and the app's quit.
    Wait wait = *_wait;
    if (waitMet(wait)) {
        _wait.reset();
        answer(Json{{"ok", true}, {"scene", _phone->context().scenes().activeScene().name()}});
    } else if (wait.kind != WaitKind::Frames && Steady::now() >= wait.deadline) {
        _wait.reset();
        const char* what = wait.kind == WaitKind::Scene ? "scene " : wait.kind == WaitKind::Text ? "text " : "idle";
        fail("timed out waiting for " + std::string(what) + wait.target);
    } else if (!_phone->context().running()) {
        _wait.reset();
        fail("the app quit while waiting");
    }
}

void Driver::screenshot(const std::string& file)
{
    // Drawn afresh, since on the fast clock most steps leave the canvas as it was.
    drawFrame();
    std::string error;
    if (!_canvas->savePng(file, &error)) return fail("cannot write \"" + file + "\": " + error);
    answer(Json{{"ok", true}, {"file", file}, {"width", _canvas->width()}, {"height", _canvas->height()}});
}

Json Driver::state()
{
    auto& ctx = _phone->context();
    platform::AppContext::Scope scope(ctx);
    platform::layoutTree(ctx);
    auto& input = platform::PointerInput::of(ctx);
    Json scenes = Json::array();
    for (std::size_t i = 0; i < ctx.scenes().sceneCount(); ++i) scenes.push_back(ctx.scenes().getSceneAt(i).name());
    Json widgets = Json::array();
    std::function<void(platform::SceneObject&)> visit = [&](platform::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        if (const char* kind = kindOf(object)) {
            Json widget{{"path", platform::pathOf(object)}, {"kind", kind}};
            const platform::Rect rect = platform::worldRectOf(object);
            widget["rect"] = rectJson(rect);
            if (auto* text = object.getComponent<platform::Text>()) widget["text"] = text->text();
            // Replaces a Text's entry on the same object, so an input reports what it holds.
            if (auto* field = object.getComponent<platform::InputField>()) widget["text"] = field->text();
            if (auto* toggle = object.getComponent<platform::Toggle>()) widget["on"] = toggle->isOn();
            if (auto* selectable = object.getComponent<platform::Selectable>()) {
                widget["enabled"] = selectable->interactable();
                // The same test as in tapObject, so "reachable" tells beforehand whether a tap at
                // the centre would be refused as covered.
                auto* hit = input.hitTest(rect.center());
                widget["reachable"] = hit != nullptr && (inSubtree(hit, &object) || inSubtree(&object, hit));
            }
            widgets.push_back(std::move(widget));
        }
        for (auto* child : object.children()) visit(*child);
    };
    for (auto* root : platform::drawRoots(ctx)) visit(*root);
    return Json{{"ok", true},
                {"scene", ctx.scenes().activeScene().name()},
                {"scenes", scenes},
                {"frame", ctx.clock().frameCount()},
                {"paused", ctx.paused()},
                {"widgets", widgets}};
}

void Driver::handle(const std::string& line)
{
    const DriverCommand command = parseDriverCommand(line);
    const auto& w = command.words;
    auto& ctx = _phone->context();
    // Each branch ends in one answer or leaves it to _wait. Exceptions become a failure reply, so
    // a bad command does not end the loop.
    try {
        if (command.verb.empty()) return fail("empty command");
        if (command.verb == "tap") {
            if (w.size() != 1) return fail("usage: tap <path-or-name>");
            auto* object = resolve(w[0]);
            if (object == nullptr) return fail("no object \"" + w[0] + "\"");
            return tapObject(*object);
        }
        if (command.verb == "tapAt") {
            if (w.size() != 2) return fail("usage: tapAt <x> <y>");
            std::size_t usedX = 0, usedY = 0;
            // stof throws when no number leads the word, which the catch below answers. It stops
            // quietly at trailing characters, so the used lengths catch input such as "12px".
            const float x = std::stof(w[0], &usedX);
            const float y = std::stof(w[1], &usedY);
            if (usedX != w[0].size() || usedY != w[1].size()) return fail("tapAt: x and y must be numbers");
            return tapAt(x, y);
        }
        if (command.verb == "square") {
            const auto square = w.size() == 1 ? parseSquare(w[0]) : std::nullopt;
            if (!square) return fail("usage: square <a1..h8 | 0..63>");
            auto* object = resolve("Square" + std::to_string(*square));
            if (object == nullptr) return fail("no board square " + std::to_string(*square) + " on screen");
            return tapObject(*object);
        }
        if (command.verb == "type") return type(command);
        if (command.verb == "back") {
            if (!w.empty()) return fail("usage: back");
            platform::PointerInput::of(ctx).backKey();
            return answer(Json{{"ok", true}});
        }
        if (command.verb == "wait") return startWait(command);
        if (command.verb == "frames") {
            const auto n = w.size() == 1 ? parseCount(w[0]) : std::nullopt;
            if (!n || *n > 100000) return fail("usage: frames <n> (0..100000)");
            // One more than asked, because the checkWait that follows takes one off before any
            // frame. For 2 the count goes 3, 2 here, then 1 and 0 after two steps; for 0 it
            // reaches 0 at once and is answered without a frame.
            _wait = Wait{WaitKind::Frames, {}, *n + 1, {}};
            return checkWait();
        }
        if (command.verb == "screenshot") {
            if (command.rest.empty()) return fail("usage: screenshot <file.png>");
            return screenshot(command.rest);
        }
        if (command.verb == "state") return answer(state());
        if (command.verb == "speed") {
            // A number is the real clock's pace: game time runs that many times faster, frames stay real.
            std::size_t used = 0;
            double pace = 1.0;
            // Has its own catch so that a word that is no number gets the usage text rather than
            // the message of stod. The comparisons also turn away NaN.
            const bool isPace = w.size() == 1 && w[0] != "fast" && w[0] != "real" && [&] {
                try {
                    pace = std::stod(w[0], &used);
                    return used == w[0].size() && pace > 0.0 && pace <= 100.0;
                } catch (const std::exception&) {
                    return false;
                }
            }();
            if (w.size() != 1 || (w[0] != "fast" && w[0] != "real" && !isPace))
                return fail("usage: speed fast|real|<pace 0..100>");
            _phone->clock().setFast(w[0] == "fast");
            // "real" arrives here with pace still 1.0 and so undoes an earlier pace; "fast" leaves
            // the stored pace alone.
            if (w[0] != "fast") _phone->clock().setPace(pace);
            return answer(Json{{"ok", true}, {"speed", w[0]}});
        }
        if (command.verb == "pause" || command.verb == "resume") {
            // The app to the background and back, as a minimised window is.
            if (!w.empty()) return fail("usage: " + command.verb);
            ctx.setPaused(command.verb == "pause");
            return answer(Json{{"ok", true}, {"paused", ctx.paused()}});
        }
        if (command.verb == "pref") {
            // Read where the app reads it next: the game's settings read theirs once at start-up.
            const auto value = w.size() == 2 ? parseCount(w[1]) : std::nullopt;
            // The upper limit keeps the value within int for the cast below.
            if (!value || *value > 1000000) return fail("usage: pref <key> <0..1000000>");
            auto& preferences = platform::PhoneStorage::of(ctx).preferences();
            preferences.setInt(w[0], static_cast<int>(*value));
            if (!preferences.save()) return fail("pref: the preferences could not be saved");
            return answer(Json{{"ok", true}, {"key", w[0]}, {"value", *value}});
        }
        if (command.verb == "game") {
            if (!w.empty()) return fail("usage: game");
            auto facts = gameFacts(ctx);
            if (!facts) return fail("no game scene");
            return answer(*facts);
        }
        if (command.verb == "quit") {
            _quitAsked = true;
            // The reply goes out before the app is told to quit.
            answer(Json{{"ok", true}});
            platform::AppContext::Scope scope(ctx);
            ctx.quit();
            return;
        }
        fail("unknown command \"" + command.verb +
             "\" (tap, tapAt, square, type, back, wait, frames, screenshot, state, speed, pause, resume, pref, game, "
             "quit)");
    } catch (const std::exception& error) {
        fail(command.verb + ": " + error.what());
    }
}

}  // namespace app
