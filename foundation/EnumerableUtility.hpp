#pragma once
// An indexed walk over a two-dimensional array (a C array, std::array or vector of
// rows), first index outer: (self[i][j], i, j). The walk is lazy: nothing is read
// until it starts, and a null array fails only then. It can be
// walked again from the start.
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "foundation/ArgumentErrors.hpp"

class EnumerableUtility {
public:
    template <class T>
    class IndexedItem2 {
    public:
        IndexedItem2(T elementValue, int iValue, int jValue) : element(std::move(elementValue)), i(iValue), j(jValue) {}
        const T element;
        const int i;
        const int j;
    };

    template <class Array2D>
    class IndexedRange2 {
    public:
        using Element = std::remove_cvref_t<decltype((std::declval<const Array2D&>())[0][0])>;

        class Iterator {
        public:
            using value_type = IndexedItem2<Element>;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            Iterator(const Array2D* self, std::size_t i) : _self(self), _i(i) { SkipEmptyRows(); }

            value_type operator*() const
            {
                return value_type((*_self)[_i][_j], static_cast<int>(_i), static_cast<int>(_j));
            }
            Iterator& operator++()
            {
                if (++_j >= std::size((*_self)[_i])) {
                    _j = 0;
                    ++_i;
                    SkipEmptyRows();
                }
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a._i == b._i && a._j == b._j; }

        private:
            void SkipEmptyRows()
            {
                while (_i < std::size(*_self) && std::size((*_self)[_i]) == 0) ++_i;
            }
            const Array2D* _self = nullptr;
            std::size_t _i = 0;
            std::size_t _j = 0;
        };

        explicit IndexedRange2(const Array2D* self) : _self(self) {}

        // Throws ArgumentNullError ("self") for a null array.
        Iterator begin() const
        {
            if (_self == nullptr) throw ArgumentNullError("self");
            return Iterator(_self, 0);
        }
        Iterator end() const
        {
            if (_self == nullptr) throw ArgumentNullError("self");
            return Iterator(_self, std::size(*_self));
        }

    private:
        const Array2D* _self;
    };

    template <class Array2D>
    static IndexedRange2<Array2D> WithIndex(const Array2D* self)
    {
        return IndexedRange2<Array2D>(self);
    }
    template <class Array2D>
    static IndexedRange2<Array2D> WithIndex(const Array2D& self)
    {
        return IndexedRange2<Array2D>(&self);
    }
};
