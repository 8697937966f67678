#pragma once
// List helpers: random picks and removals, stack and queue removal, shuffling, chunks and
// duplicate-free adding. Elements are compared with T's own equality; every draw is the engine's
// global integer range draw. An empty list or an index out of range logs its message and then fails
// with the list's out-of-range error, nothing removed.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

class ListExtension {
public:
    ListExtension() = delete;

    // Every position swaps with one drawn from the whole list, one draw per element in order.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        for (int i = 0; i < Count(list); ++i) {
            const int j = engine::Random::Range(0, Count(list));
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }

    template <class T>
    static T GetAtRandom(const std::vector<T>& list) {
        if (list.empty()) engine::Log::Error("リストが空です！");
        return At(list, engine::Random::Range(0, Count(list)));
    }

    // The element at targetNo; the first element equal to it is removed.
    template <class T>
    static T GetAndRemove(std::vector<T>& list, int targetNo) {
        if (targetNo < 0 || targetNo >= Count(list))
            engine::Log::Error("リストの範囲を超えています！(ListCount : " + std::to_string(list.size()) +
                               ", No : " + std::to_string(targetNo) + ")");
        T item = At(list, targetNo);
        RemoveFirst(list, item);
        return item;
    }

    template <class T>
    static T GetAndRemoveAtRandom(std::vector<T>& list) {
        T item = GetAtRandom(list);
        RemoveFirst(list, item);
        return item;
    }

    template <class T>
    static T Pop(std::vector<T>& list) {
        return GetAndRemove(list, Count(list) - 1);
    }

    template <class T>
    static T Dequeue(std::vector<T>& list) {
        return GetAndRemove(list, 0);
    }

    // Consecutive chunks of size elements (the last may be shorter). A size below 1 is refused with
    // std::invalid_argument rather than dividing by zero.
    template <class T>
    static std::vector<std::vector<T>> Devide(const std::vector<T>& list, int size) {
        if (list.empty()) return {};
        if (size < 1) throw std::invalid_argument("Devide: the chunk size must be at least 1");
        const int count = Count(list);
        const int chunks = count / size + (count % size > 0 ? 1 : 0);
        std::vector<std::vector<T>> result;
        result.reserve(static_cast<size_t>(chunks));
        for (int k = 0; k < chunks; ++k) {
            const int begin = k * size;
            const int n = std::min(size, count - begin);
            result.emplace_back(list.begin() + begin, list.begin() + begin + n);
        }
        return result;
    }
    // A missing list gives an empty list of lists.
    template <class T>
    static std::vector<std::vector<T>> Devide(const std::vector<T>* list, int size) {
        return list ? Devide(*list, size) : std::vector<std::vector<T>>{};
    }

    template <class T>
    static void AddToNotDuplicate(std::vector<T>& list, const T& t) {
        if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    }

    // Each distinct element once, in the order of first occurrence.
    template <class T>
    static void RemoveDuplicate(std::vector<T>& list) {
        std::vector<T> distinct;
        for (const T& t : list) AddToNotDuplicate(distinct, t);
        list = std::move(distinct);
    }

private:
    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(list.size());
    }
    // Throws std::out_of_range for a negative index too.
    template <class T>
    static const T& At(const std::vector<T>& list, int index) {
        if (index < 0) throw std::out_of_range("list index " + std::to_string(index) + " is out of range");
        return list.at(static_cast<size_t>(index));
    }
    template <class T>
    static void RemoveFirst(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};
