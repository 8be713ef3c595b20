#pragma once
// A text input. The text is kept as UTF-16 code units, as lengths, the
// character limit and the validation hook count them; it is read and set as
// UTF-8. Typing passes each unit through the hook (text so far, caret index,
// unit) -> unit, where 0 drops the unit. A character outside the Basic
// Multilingual Plane is two units: it goes in only when both survive the hook
// and the limit, so the text never holds half a character.

#include "platform/reactive/Subject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Graphic.hpp"

#include <functional>
#include <string>

namespace platform {

class InputField : public Selectable {
public:
    using Validator = std::function<char16_t(const std::u16string& text, int charIndex, char16_t added)>;

    std::string text() const;
    const std::u16string& text16() const { return _text; }
    std::size_t length16() const { return _text.size(); }
    // Sets the text as given (no hook), cut to the character limit; notifies on change.
    void setText(std::string_view utf8);
    void setTextWithoutNotify(std::string_view utf8);

    // In UTF-16 units; 0 means no limit.
    int characterLimit() const { return _limit; }
    void setCharacterLimit(int limit);

    void setValidator(Validator validator) { _validator = std::move(validator); }

    bool isFocused() const { return _focused; }
    // Takes the focus, and with it the phone's keys (the field that had them ends its edit).
    void activate();
    // Leaves the field (dropping any composition); raises the end-of-edit stream when it had the focus.
    void deactivate();

    // Typing or pasting at the end: through the limit and the hook. Ignored when
    // not interactable; takes the focus.
    void type(std::string_view utf8);
    // Deletes the last character (a whole surrogate pair).
    void backspace();

    // The input method's text not yet committed: shown after the caret, not
    // part of the text and not validated until it is typed.
    const std::string& composition() const { return _composition; }
    void setComposition(std::string_view utf8) { _composition = std::string(utf8); }
    // The caret stands at the end of the text (UTF-16 units).
    std::size_t caretIndex() const { return _text.size(); }

    // How the field draws its text (left-aligned, one line, inside the padding).
    struct Look {
        int fontSize = 48;
        Color textColor{0.106f, 0.106f, 0.106f, 1.0f};
        Color placeholderColor{0.478f, 0.498f, 0.522f, 1.0f};
        float padding = 24.0f;
    };
    const Look& look() const { return _look; }
    void setLook(Look look) { _look = look; }
    // Shown in the empty field.
    const std::string& placeholder() const { return _placeholder; }
    void setPlaceholder(std::string text) { _placeholder = std::move(text); }

    Observable<std::string> onValueChanged() const { return _changed.asObservable(); }
    Observable<std::string> onEndEdit() const { return _endEdit.asObservable(); }

private:
    void replace(std::u16string text, bool notify);
    std::u16string limited(std::u16string text) const;

    std::u16string _text;
    int _limit = 0;
    Validator _validator;
    bool _focused = false;
    std::string _composition;
    Look _look;
    std::string _placeholder;
    Subject<std::string> _changed;
    Subject<std::string> _endEdit;
};

}  // namespace platform
