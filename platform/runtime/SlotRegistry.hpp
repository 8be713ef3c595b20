#pragma once
// A typed registry of objects, one per type: the phone's stand-in for the static
// slots the game code keeps (settings, accessors, the room client, preferences) and
// the place other platform parts hang their per-phone services. Scene objects carry
// one too, for things that must end with the object (its destroy token, owned
// subscriptions). Entries are destroyed in reverse order of creation, so a later
// entry may rely on an earlier one in its destructor.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class SlotRegistry {
public:
    SlotRegistry() = default;
    SlotRegistry(const SlotRegistry&) = delete;
    SlotRegistry& operator=(const SlotRegistry&) = delete;
    ~SlotRegistry() { clear(); }

    // The entry of type T, created with T's default constructor when missing.
    template <class T>
    T& get()
    {
        if (T* existing = find<T>()) return *existing;
        if constexpr (std::is_default_constructible_v<T>) {
            return emplace<T>();
        } else {
            throw std::logic_error("SlotRegistry: no entry of a type that cannot be default-constructed");
        }
    }

    // The entry of type T, or nullptr.
    template <class T>
    T* find() const
    {
        auto it = index_.find(std::type_index(typeid(T)));
        if (it == index_.end()) return nullptr;
        return static_cast<T*>(entries_[it->second].object.get());
    }

    template <class T>
    bool contains() const
    {
        return find<T>() != nullptr;
    }

    // Replaces any entry of type T with a new one built from args.
    template <class T, class... Args>
    T& emplace(Args&&... args)
    {
        reset<T>();
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        entries_.push_back(
            {std::type_index(typeid(T)), Holder(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        index_[std::type_index(typeid(T))] = entries_.size() - 1;
        return ref;
    }

    // Destroys the entry of type T; false when there was none.
    template <class T>
    bool reset()
    {
        return erase(std::type_index(typeid(T)));
    }

    std::size_t size() const { return entries_.size(); }

    // Destroys every entry, newest first.
    void clear()
    {
        while (!entries_.empty()) {
            Holder doomed = std::move(entries_.back().object);
            index_.erase(entries_.back().type);
            entries_.pop_back();
            doomed.reset();
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::type_index type;
        Holder object;
    };

    bool erase(std::type_index type)
    {
        auto it = index_.find(type);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        Holder doomed = std::move(entries_[at].object);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        index_.erase(it);
        for (auto& [key, position] : index_)
            if (position > at) --position;
        doomed.reset();
        return true;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, std::size_t> index_;
};

}  // namespace platform
