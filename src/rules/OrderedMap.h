#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace deskfish {

// A small map from text to V that keeps insertion order, for the rules' maps whose order
// matters (effects, conditions, counters). Linear lookup: these maps hold a dozen entries.
template <typename V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) (*this)[item.first] = item.second;
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() { _items.clear(); }

    iterator find(std::string_view key) {
        return std::find_if(_items.begin(), _items.end(), [key](const value_type& e) { return e.first == key; });
    }
    const_iterator find(std::string_view key) const {
        return std::find_if(_items.begin(), _items.end(), [key](const value_type& e) { return e.first == key; });
    }
    bool contains(std::string_view key) const { return find(key) != end(); }
    std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }

    // Inserts a default value at the end when the key is new.
    V& operator[](std::string_view key) {
        auto it = find(key);
        if (it != end()) return it->second;
        _items.emplace_back(std::string(key), V{});
        return _items.back().second;
    }
    const V& at(std::string_view key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at");
        return it->second;
    }
    V& at(std::string_view key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at");
        return it->second;
    }
    // The value, or `fallback` when the key is absent.
    V get(std::string_view key, V fallback = V{}) const {
        auto it = find(key);
        return it == end() ? fallback : it->second;
    }
    // Removes the key, keeping the order of the rest; returns whether it was there.
    bool erase(std::string_view key) {
        auto it = find(key);
        if (it == end()) return false;
        _items.erase(it);
        return true;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(_items.size());
        for (const auto& e : _items) out.push_back(e.first);
        return out;
    }

    bool operator==(const OrderedMap& other) const = default;

private:
    std::vector<value_type> _items;
};

}  // namespace deskfish
