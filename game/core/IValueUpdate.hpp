#pragma once
// A view that shows one value: clocks, disc counts, names, colour marks.

namespace GameMain::UI {

template <class T>
class IValueUpdate {
public:
    virtual ~IValueUpdate() = default;
    virtual void ValueUpdate(T value) = 0;
};

}  // namespace GameMain::UI
