/*
 * Edits a text held as UTF-16 units and tells subscribers when it changes. Setting, typing,
 * deleting and changing the limit each build a new string and hand it to replace, which compares,
 * stores and notifies. Focus is kept here and in PointerInput, and the two call each other, so
 * each side records its new state before it calls the other.
 */
#include "platform/ui/InputField.hpp"

#include "platform/ui/PointerInput.hpp"
#include "platform/ui/Utf16.hpp"

#include <stdexcept>

namespace platform {

std::string InputField::text() const
{
    return toUtf8(_text);
}

std::u16string InputField::limited(std::u16string text) const
{
    // With limit 3 and two letters followed by a surrogate pair, text[2] is the pair's first half,
    // so keep drops to 2 and the whole pair goes.
    if (_limit > 0 && text.size() > static_cast<std::size_t>(_limit)) {
        std::size_t keep = static_cast<std::size_t>(_limit);
        if (isHighSurrogate(text[keep - 1])) --keep;  // never keep half a character
        text.resize(keep);
    }
    return text;
}

void InputField::replace(std::u16string text, bool notify)
{
    // An unchanged text raises no event, even when notify is true.
    if (text == _text) return;
    _text = std::move(text);
    if (notify) _changed.onNext(toUtf8(_text));
}

void InputField::setText(std::string_view utf8)
{
    replace(limited(toUtf16(utf8)), true);
}

void InputField::setTextWithoutNotify(std::string_view utf8)
{
    replace(limited(toUtf16(utf8)), false);
}

void InputField::setCharacterLimit(int limit)
{
    if (limit < 0) throw std::invalid_argument("InputField::setCharacterLimit: negative limit");
    _limit = limit;
    replace(limited(_text), true);
}

void InputField::activate()
{
    if (_focused) return;
    // Set before focus() is called: focus() activates a field only when isFocused() is false, so
    // the two calls do not recurse.
    _focused = true;
    // A field that shows a caret takes the keys, however it got the focus.
    auto& input = PointerInput::of(context());
    if (input.focused() != this) input.focus(this);
}

void InputField::deactivate()
{
    _composition.clear();
    if (!_focused) return;
    _focused = false;
    _endEdit.onNext(toUtf8(_text));
}

void InputField::type(std::string_view utf8)
{
    if (!interactable()) return;
    activate();
    const std::u16string typed = toUtf16(utf8);
    std::u16string text = _text;
    const auto room = [&](std::size_t units) {
        return _limit == 0 || text.size() + units <= static_cast<std::size_t>(_limit);
    };
    // The hook sees the text as it would be so far, the caret at its end.
    const auto check = [this](const std::u16string& sofar, char16_t unit) -> char16_t {
        return _validator ? _validator(sofar, static_cast<int>(sofar.size()), unit) : unit;
    };
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char16_t unit = typed[i];
        if (isHighSurrogate(unit) && i + 1 < typed.size() && isLowSurrogate(typed[i + 1])) {
            const char16_t low = typed[++i];
            // Skips the pair but goes on: with limit 3 and two units held, a pair does not fit,
            // yet a single letter after it still does.
            if (!room(2)) continue;
            const char16_t first = check(text, unit);
            const char16_t second = check(text + first, low);
            if (isHighSurrogate(first) && isLowSurrogate(second)) {
                text += first;
                text += second;
            }
            continue;
        }
        if (!room(1)) continue;
        const char16_t kept = check(text, unit);
        // Half a pair is dropped here, whether it was typed alone or returned by the hook.
        if (kept != u'\0' && !isSurrogate(kept)) text += kept;
    }
    replace(std::move(text), true);
}

void InputField::backspace()
{
    if (!interactable() || _text.empty()) return;
    std::u16string text = _text;
    text.pop_back();
    // The text holds whole pairs, so a high half left at the end belonged to the unit just
    // removed.
    if (!text.empty() && isHighSurrogate(text.back())) text.pop_back();
    replace(std::move(text), true);
}

}  // namespace platform
