/*
 * Each record's static Fields function passes its fields to the filler by name and reference. The
 * call operator then picks a Fill overload by type and goes down into nested records, pointers and
 * lists. One counter runs through the whole fill, so neighbouring numbers, texts and dates differ
 * and two swapped fields would show.
 */
#pragma once
// Gives every field of a record a value unlike its default (lists get two elements, absent
// lists one), so one write-read-write compares every field of every record at once.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "gamestate/records/SessionJson.h"

class RecordFiller {
public:
    template <class T>
    void operator()(const char*, T& value) {
        Fill(value);
    }

    template <class T>
    void Fill(T& record)
        requires RecordJson::Record<T>
    {
        T::Fields(record, *this);
    }
    void Fill(std::int32_t& v) { v = next(); }
    void Fill(bool& v) { v = !v; }
    void Fill(float& v) { v = static_cast<float>(next()) + 0.1f; }
    void Fill(std::optional<std::string>& v) { v = "text " + std::to_string(next()) + " \"quoted\" \xC3\xA9"; }
    void Fill(DateTime& v) {
        static constexpr DateTimeKind kinds[] = {DateTimeKind::Utc, DateTimeKind::Unspecified};
        int n = next();
        // The step has a sub-second part, so fractions are tested too: n = 1 lies 100.0001234 s
        // after the epoch. Odd n gives Unspecified, even n Utc.
        v = DateTime(DateTime::UnixEpochTicks + n * 1'000'001'234LL, kinds[n % 2]);
    }
    void Fill(Definition::MaterialPair& v) {
        v.Id = next();
        v.Amount = next();
    }
    template <class E>
        requires std::is_enum_v<E>
    void Fill(E& v) {
        // The result is 1, 2 or 3 and never 0: a counter of 3 gives 1, a counter of 5 gives 3.
        v = static_cast<E>(next() % 3 + 1);
    }
    template <class T>
    void Fill(std::shared_ptr<T>& v) {
        v = std::make_shared<T>(RecordJson::Make<T>::Value(RecordJson::Json::object()));
        Fill(*v);
    }
    template <class T>
    void Fill(std::vector<T>& list) {
        for (int i = 0; i < 2; ++i) {
            T item = RecordJson::Make<T>::Value(RecordJson::Json::object());
            Fill(item);
            list.push_back(std::move(item));
        }
    }
    template <class T>
    void Fill(std::optional<std::vector<T>>& list) {
        list.emplace();
        T item = RecordJson::Make<T>::Value(RecordJson::Json::object());
        Fill(item);
        list->push_back(std::move(item));
    }

private:
    int next() { return ++_counter; }
    int _counter = 0;
};
