/*
 * Turns a C++ member pointer into a named, type-erased field that can be read from JSON, written
 * to it and copied between two owners. MakeField stores the member pointer as bytes in a
 * FieldInfo, next to a constant FieldOps table. A call goes through that table to FieldAccess,
 * which recovers the typed member, and on to the FieldCodec chosen by the member's type. Records
 * and lists call the codecs of their parts and add their own key or index to a FieldError as it
 * unwinds. Record and enumeration lookups happen at the time of use, against tables that
 * registrations have filled.
 */
#pragma once
// Field kinds of designer-set data and how each reads from, writes to and copies through the
// scene file format. A registration lists fields as field("Name", &Type::Member); the member's
// C++ type picks its codec. Plain records register their fields with ENGINE_REGISTER_RECORD,
// enumerations their names with ENGINE_REGISTER_ENUM.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Curve.h"
#include "engine/scene/FieldContext.h"

namespace Engine {

using Json = nlohmann::json;

// ---- type-erased fields -------------------------------------------------------------------

struct FieldInfo;

// What a field of one member type in one owner type does; one constant per such pair, so a
// registration adds a name, this table and the member pointer per field, nothing else.
struct FieldOps {
    // `owner` is the erased owner pointer the registration chose (a record, or a Component*).
    void (*read)(const FieldInfo&, void* owner, const Json& value, FieldReadContext& ctx);
    Json (*write)(const FieldInfo&, const void* owner, FieldWriteContext& ctx);
    // Both owners must have been erased from the same pointer type. The context can replace a
    // reference into a copied tree with the matching copy.
    void (*copy)(const FieldInfo&, const void* source, void* target, FieldCopyContext& ctx);
    // The text matters beyond messages: SceneBuilder.cpp compares it with a list of kinds that it
    // reads only once, so renaming a kind changes which fields are read again.
    const char* (*kind)();
};

// One registered field of a record or component. The caller must pass an owner erased from the
// pointer type that `ops` was built for, since a void* carries no type to check.
struct FieldInfo {
    std::string name;
    std::string kind;
    const FieldOps* ops = nullptr;
    // The member pointer as bytes: only `ops` knows its type.
    alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};

    void read(void* owner, const Json& value, FieldReadContext& ctx) const { ops->read(*this, owner, value, ctx); }
    Json write(const void* owner, FieldWriteContext& ctx) const { return ops->write(*this, owner, ctx); }
    void copy(const void* source, void* target, FieldCopyContext& ctx) const { ops->copy(*this, source, target, ctx); }
};

// Out of line, so that a registration of many fields stays a row of calls.
FieldInfo MakeFieldInfo(const char* name, const FieldOps& ops, const void* member, std::size_t memberSize);

// C and M come from the member pointer's own type. For an inherited member, &Derived::value has
// type M Base::*, so C is the base and not the type being registered.
template <class C, class M>
struct FieldSpec {
    const char* name;
    M C::*member;
};

// Lets C and M be deduced from the argument. ENGINE_REGISTER_RECORD brings this name into scope,
// so a registration can call it unqualified.
template <class C, class M>
FieldSpec<C, M> field(const char* name, M C::*member) {
    return {name, member};
}

namespace FieldDetail {

const char* Describe(const Json& value);
// The codecs rely on this not returning: they test for the wrong JSON type, call it, and go
// straight on to the conversion without a return or else.
[[noreturn]] void Mismatch(const char* expected, const Json& value);
Json FloatJson(double value, bool single);
double ReadNumber(const Json& value, const char* expected);
// ReadNumber for a float member: a finite number beyond a float's range is refused rather than
// read as infinity (which would dump as "Infinity", a different document).
float ReadFloat(const Json& value, const char* expected);
// The same refusal for a number already read.
float ToFloat(double value);
// The bounds differ in signedness so that one function can take the limits of signed and unsigned
// types: int8_t passes -128 and 127, while uint64_t passes 0 and 18446744073709551615, which a
// signed bound could not hold.
std::int64_t ReadInteger(const Json& value, std::int64_t min, std::uint64_t max, const char* expected);
void CheckKey(const std::string& key, const char* what);

// Vectors, rectangles and colours are recognised by their float members; a record that happens to
// have integer x and y (a tile position) stays a record.
template <class T>
concept Colourish = requires(T v) {
    requires std::is_floating_point_v<decltype(v.r)>;
    requires std::is_floating_point_v<decltype(v.a)>;
    v.g; v.b;
};
// The negations here and below keep one type from matching two codecs, which would make the
// FieldCodec specialisation ambiguous. A type with float x, y, z and w also has what Vector3ish
// and Vector2ish ask for.
template <class T>
concept Vector4ish = !Colourish<T> && requires(T v) {
    requires std::is_floating_point_v<decltype(v.x)>;
    requires std::is_floating_point_v<decltype(v.w)>;
    v.y; v.z;
};
template <class T>
concept Vector3ish = !Colourish<T> && !Vector4ish<T> && requires(T v) {
    requires std::is_floating_point_v<decltype(v.x)>;
    requires std::is_floating_point_v<decltype(v.z)>;
    v.y;
};
// A rectangle: lower-left corner and size.
template <class T>
concept Rectish = requires(T v) {
    requires std::is_floating_point_v<decltype(v.x)>;
    requires std::is_floating_point_v<decltype(v.width)>;
    v.y; v.height;
};
// A rectangle has float x and y too, hence the !Rectish. Matching goes by shape: a
// default-constructible class that fits is stored as [x, y], even if it is also registered as a
// record.
template <class T>
concept Vector2ish = !Colourish<T> && !Vector4ish<T> && !Vector3ish<T> && !Rectish<T> && requires(T v) {
    requires std::is_floating_point_v<decltype(v.x)>;
    requires std::is_floating_point_v<decltype(v.y)>;
};

}  // namespace FieldDetail

// ---- plain records ------------------------------------------------------------------------

struct RecordType {
    std::string name;
    std::vector<FieldInfo> fields;
    // Null when no field has this name; the record codec turns that into an error.
    const FieldInfo* Find(const std::string& fieldName) const;
};

// Maps a C++ type to its registered fields. Find gives null for a type without a registration,
// which the record codec reports only when such a field is used.
class RecordRegistry {
public:
    static void Add(std::type_index type, RecordType record);
    static const RecordType* Find(std::type_index type);
};

// Declared here only so that the record codec can recognise a Handle and stop the build with a
// helpful message.
template <class T>
class Handle;
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

// The primary codec is the record codec: any other class type must be a registered record.
template <class T, class Enable = void>
struct FieldCodec {
    // Lists default-construct their elements and then read into them, so a record needs a default
    // constructor. The assertions fire only when this primary template is instantiated, that is,
    // for a type without a codec of its own.
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "no field kind for this member type");
    static_assert(!IsHandle<T>::value,
                  "reference fields (to a GameObject, Transform or component type) need "
                  "engine/scene/ComponentRegistration.h");
    static const char* Kind() { return "record"; }
    // Looked up on each use and not while fields are registered, so a record may be registered
    // after a type that has it as a member. Static initialisers in different source files run in
    // no fixed order.
    static const RecordType& Record() {
        const RecordType* r = RecordRegistry::Find(typeid(T));
        if (r == nullptr) throw FieldError(std::string("record type ") + typeid(T).name() + " is not registered");
        return *r;
    }
    // Walks the document's keys, not the record's fields. A field absent from the document keeps
    // the value `out` already has, and a key without a field is an error. A failure part way
    // leaves the earlier fields written.
    static void Read(const Json& j, T& out, FieldReadContext& ctx) {
        if (!j.is_object()) FieldDetail::Mismatch("a record (object)", j);
        const RecordType& record = Record();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = record.Find(it.key());
            if (f == nullptr) throw FieldError("unknown field of record " + record.name, it.key());
            try {
                f->read(&out, it.value(), ctx);
            } catch (FieldError& e) {
                // Each level adds its own name while the error unwinds, so the path is built from
                // the inside out. For a bad `Side` in item 2 of a list `Rows`, the calls are
                // PrefixField with Side, PrefixIndex with 2, then PrefixField with Rows. Catching
                // by reference and rethrowing with a bare throw keeps these additions.
                e.PrefixField(it.key());
                throw;
            }
        }
    }
    // Writes each registered field, including those that still have their default value. A
    // nlohmann::json object sorts its keys, so the output is not in registration order.
    static Json Write(const T& v, FieldWriteContext& ctx) {
        Json j = Json::object();
        for (const FieldInfo& f : Record().fields) j[f.name] = f.write(&v, ctx);
        return j;
    }
    // Goes field by field instead of assigning the whole record, so that references nested in it
    // pass through ctx. Members that are not registered stay as they are in `target`.
    static void Copy(const T& source, T& target, FieldCopyContext& ctx) {
        for (const FieldInfo& f : Record().fields) f.copy(&source, &target, ctx);
    }
};

template <>
struct FieldCodec<bool> {
    static const char* Kind() { return "boolean"; }
    static void Read(const Json& j, bool& out, FieldReadContext&) {
        // Numbers are refused, so 0 and 1 do not count as booleans.
        if (!j.is_boolean()) FieldDetail::Mismatch("a boolean", j);
        out = j.get<bool>();
    }
    static Json Write(bool v, FieldWriteContext&) { return v; }
    static void Copy(bool s, bool& t, FieldCopyContext&) { t = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Kind() { return "integer"; }
    static void Read(const Json& j, T& out, FieldReadContext&) {
        // ReadInteger is given the limits of T so that the cast back does not lose anything: for
        // uint8_t they are 0 and 255, which puts 256 out of range.
        out = static_cast<T>(FieldDetail::ReadInteger(j, std::numeric_limits<T>::min(),
                                                       static_cast<std::uint64_t>(std::numeric_limits<T>::max()),
                                                       "an integer"));
    }
    static Json Write(T v, FieldWriteContext&) { return v; }
    static void Copy(T s, T& t, FieldCopyContext&) { t = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Kind() { return "float"; }
    static void Read(const Json& j, T& out, FieldReadContext&) {
        // Only float needs the extra range check. A long double goes through ReadNumber as well,
        // so it gets no more than double precision.
        if constexpr (std::is_same_v<T, float>) out = FieldDetail::ReadFloat(j, "a number");
        else out = static_cast<T>(FieldDetail::ReadNumber(j, "a number"));
    }
    static Json Write(T v, FieldWriteContext&) {
        return FieldDetail::FloatJson(static_cast<double>(v), std::is_same_v<T, float>);
    }
    static void Copy(T s, T& t, FieldCopyContext&) { t = s; }
};

// Texts: null (or absent) stays distinct from "".
template <>
struct FieldCodec<std::optional<std::string>> {
    static const char* Kind() { return "text"; }
    static void Read(const Json& j, std::optional<std::string>& out, FieldReadContext&) {
        if (j.is_null()) out.reset();
        else if (j.is_string()) out = j.get<std::string>();
        else FieldDetail::Mismatch("a text or null", j);
    }
    static Json Write(const std::optional<std::string>& v, FieldWriteContext&) {
        return v ? Json(*v) : Json(nullptr);
    }
    static void Copy(const std::optional<std::string>& s, std::optional<std::string>& t, FieldCopyContext&) { t = s; }
};

template <>
struct FieldCodec<std::string> {
    static const char* Kind() { return "text"; }
    static void Read(const Json& j, std::string& out, FieldReadContext&) {
        // Null is refused here, unlike for an optional text, because a plain std::string has no
        // separate state for it.
        if (!j.is_string()) FieldDetail::Mismatch("a text", j);
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, FieldWriteContext&) { return v; }
    static void Copy(const std::string& s, std::string& t, FieldCopyContext&) { t = s; }
};

// ---- enumerations: by registered name or by number ----------------------------------------

template <class E>
struct EnumNames {
    // A function-local static is built on the first call, so a registration that runs as a static
    // initialiser finds the table ready whatever the order of the source files.
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
    // The first match in registration order wins. If two names share a value, both can be read,
    // but the one listed first is written. Null means that the value has no name, and the codec
    // then writes the number.
    static const std::string* NameOf(E value) {
        for (const auto& [name, v] : Table())
            if (v == value) return &name;
        return nullptr;
    }
};

// The first registration fills the table; later ones for the same enumeration are ignored, even if
// they list other names. The bool result lets the macro run this as the initialiser of a static
// constant.
template <class E>
bool RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    auto& table = EnumNames<E>::Table();
    if (!table.empty()) return true;  // a header registration seen by several files
    for (const auto& [name, value] : names) table.emplace_back(name, value);
    return true;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static const char* Kind() { return "enumeration"; }
    static void Read(const Json& j, T& out, FieldReadContext&) {
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            for (const auto& [n, v] : EnumNames<T>::Table())
                if (n == name) {
                    out = v;
                    return;
                }
            throw FieldError("unknown enumeration name \"" + name + "\"");
        }
        // The check is against the range of the underlying type, not against the registered names.
        // A number without a name is accepted, and Write gives it back as a number, so it survives
        // a round trip.
        out = static_cast<T>(FieldDetail::ReadInteger(j, std::numeric_limits<U>::min(),
                                                      static_cast<std::uint64_t>(std::numeric_limits<U>::max()),
                                                      "an enumeration name or number"));
    }
    static Json Write(T v, FieldWriteContext&) {
        if (const std::string* name = EnumNames<T>::NameOf(v)) return *name;
        return static_cast<U>(v);
    }
    static void Copy(T s, T& t, FieldCopyContext&) { t = s; }
};

// ---- vectors and colours: arrays of numbers -----------------------------------------------

namespace FieldDetail {

// Shared by the colour, vector and rectangle codecs. Members::Apply passes each member with its
// array position, which fixes the order in the file. N must equal the number of members applied,
// because the size check against N is what keeps j[i] within the array.
template <class T, std::size_t N, class Members>
struct NumberArrayCodec {
    static void Read(const Json& j, T& out, const char* expected) {
        if (!j.is_array() || j.size() != N) Mismatch(expected, j);
        // Members are assigned one at a time, so if the third number of a vector3 is refused, x
        // and y already hold the new values.
        Members::Apply(out, [&](auto& member, std::size_t i) {
            using Member = std::remove_reference_t<decltype(member)>;
            if constexpr (std::is_same_v<Member, float>) member = ReadFloat(j[i], expected);
            else member = static_cast<Member>(ReadNumber(j[i], expected));
        });
    }
    static Json Write(const T& v) {
        Json j = Json::array();
        // Apply takes a T& so that one helper serves both directions. The cast only drops const to
        // fit that signature; this lambda just reads the members.
        Members::Apply(const_cast<T&>(v), [&](auto& member, std::size_t) {
            j.push_back(FloatJson(static_cast<double>(member), std::is_same_v<std::remove_cvref_t<decltype(member)>, float>));
        });
        return j;
    }
};

struct XY {
    template <class T, class F> static void Apply(T& v, F f) { f(v.x, 0); f(v.y, 1); }
};
struct XYZ {
    template <class T, class F> static void Apply(T& v, F f) { f(v.x, 0); f(v.y, 1); f(v.z, 2); }
};
struct XYZW {
    template <class T, class F> static void Apply(T& v, F f) { f(v.x, 0); f(v.y, 1); f(v.z, 2); f(v.w, 3); }
};
// Position first, then size: [10, 20, 30, 40] has width 30 and height 40.
struct XYWH {
    template <class T, class F> static void Apply(T& v, F f) { f(v.x, 0); f(v.y, 1); f(v.width, 2); f(v.height, 3); }
};
struct RGBA {
    template <class T, class F> static void Apply(T& v, F f) { f(v.r, 0); f(v.g, 1); f(v.b, 2); f(v.a, 3); }
};

}  // namespace FieldDetail

// Defines one FieldCodec specialisation for the types matching CONCEPT. N must agree with MEMBERS.
// Such values hold no references, so copying is plain assignment.
#define ENGINE_NUMBER_ARRAY_CODEC(CONCEPT, N, MEMBERS, KIND, EXPECTED)                                  \
    template <class T>                                                                                 \
    struct FieldCodec<T, std::enable_if_t<FieldDetail::CONCEPT<T> && std::is_default_constructible_v<T>>> { \
        using A = FieldDetail::NumberArrayCodec<T, N, FieldDetail::MEMBERS>;                           \
        static const char* Kind() { return KIND; }                                                     \
        static void Read(const Json& j, T& out, FieldReadContext&) { A::Read(j, out, EXPECTED); }      \
        static Json Write(const T& v, FieldWriteContext&) { return A::Write(v); }                      \
        static void Copy(const T& s, T& t, FieldCopyContext&) { t = s; }                               \
    };

ENGINE_NUMBER_ARRAY_CODEC(Colourish, 4, RGBA, "colour", "a colour [r, g, b, a]")
ENGINE_NUMBER_ARRAY_CODEC(Vector4ish, 4, XYZW, "vector4", "a vector [x, y, z, w]")
ENGINE_NUMBER_ARRAY_CODEC(Vector3ish, 3, XYZ, "vector3", "a vector [x, y, z]")
ENGINE_NUMBER_ARRAY_CODEC(Vector2ish, 2, XY, "vector2", "a vector [x, y]")
ENGINE_NUMBER_ARRAY_CODEC(Rectish, 4, XYWH, "rect", "a rectangle [x, y, width, height]")
#undef ENGINE_NUMBER_ARRAY_CODEC

// ---- curves -------------------------------------------------------------------------------

template <>
struct FieldCodec<Curve> {
    static const char* Kind() { return "curve"; }
    // Read and Write are defined out of line, which works without template code in the header
    // because a full specialisation is an ordinary class.
    static void Read(const Json& j, Curve& out, FieldReadContext& ctx);
    static Json Write(const Curve& v, FieldWriteContext& ctx);
    static void Copy(const Curve& s, Curve& t, FieldCopyContext&) { t = s; }
};

// ---- lists --------------------------------------------------------------------------------

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Kind() { return "list"; }
    static void Read(const Json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) FieldDetail::Mismatch("a list", j);
        // Built apart and moved into `out` at the end, so a bad element leaves the old list
        // unchanged. The document's list replaces the old one: elements start from defaults, not
        // from what `out` held at the same index.
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], items[i], ctx);
            } catch (FieldError& e) {
                e.PrefixIndex(i);
                throw;
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v, FieldWriteContext& ctx) {
        Json j = Json::array();
        for (const T& item : v) j.push_back(FieldCodec<T>::Write(item, ctx));
        return j;
    }
    // Copies element by element, so that references inside the elements pass through ctx. The new
    // elements start as defaults, so a member that a record does not register gets its default in
    // the copy, not the source's value.
    static void Copy(const std::vector<T>& s, std::vector<T>& t, FieldCopyContext& ctx) {
        std::vector<T> items(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], items[i], ctx);
        t = std::move(items);
    }
};

// ---- templates and assets, by resource key ------------------------------------------------

template <>
struct FieldCodec<TemplateRef> {
    static const char* Kind() { return "template"; }
    // An empty key means no template and is written as null, so the two are one state in the
    // document. The contains test has to come before j["template"], because operator[] on a const
    // json needs the key to exist.
    static void Read(const Json& j, TemplateRef& out, FieldReadContext&) {
        if (j.is_null()) {
            out.key.clear();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("template") || !j["template"].is_string())
            FieldDetail::Mismatch("a template reference {\"template\": key} or null", j);
        std::string key = j["template"].get<std::string>();
        // The key is checked while still in a local, so `out` changes only after CheckKey has
        // returned.
        FieldDetail::CheckKey(key, "template");
        out.key = std::move(key);
    }
    static Json Write(const TemplateRef& v, FieldWriteContext&) {
        return v.key.empty() ? Json(nullptr) : Json{{"template", v.key}};
    }
    static void Copy(const TemplateRef& s, TemplateRef& t, FieldCopyContext&) { t = s; }
};

// The same form as a template reference, under the key "asset". K takes no part in reading or
// writing: the document holds just the key, and the kind of asset comes from the member's type.
template <class K>
struct FieldCodec<AssetRef<K>> {
    static const char* Kind() { return "asset"; }
    static void Read(const Json& j, AssetRef<K>& out, FieldReadContext&) {
        if (j.is_null()) {
            out.key.clear();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            FieldDetail::Mismatch("an asset reference {\"asset\": key} or null", j);
        std::string key = j["asset"].get<std::string>();
        FieldDetail::CheckKey(key, "asset");
        out.key = std::move(key);
    }
    static Json Write(const AssetRef<K>& v, FieldWriteContext&) {
        return v.key.empty() ? Json(nullptr) : Json{{"asset", v.key}};
    }
    static void Copy(const AssetRef<K>& s, AssetRef<K>& t, FieldCopyContext&) { t = s; }
};

// ---- building type-erased fields ----------------------------------------------------------

// The codec of one member type, compiled once for every owner that has such a member.
template <class M>
struct MemberCodec {
    // Without noinline the compiler could repeat the codec's code inside the FieldAccess wrapper
    // of each owner type, which this extra layer is there to prevent.
    [[gnu::noinline]] static void Read(const Json& value, M& member, FieldReadContext& ctx) {
        FieldCodec<M>::Read(value, member, ctx);
    }
    [[gnu::noinline]] static Json Write(const M& member, FieldWriteContext& ctx) {
        return FieldCodec<M>::Write(member, ctx);
    }
    [[gnu::noinline]] static void Copy(const M& source, M& target, FieldCopyContext& ctx) {
        FieldCodec<M>::Copy(source, target, ctx);
    }
};

// `Erased` is the pointer type the owner travels as (the record itself, or Component).
template <class Erased, class Owner, class C, class M>
struct FieldAccess {
    // The bytes came from an M C::*, so copying them into one restores it. Reading the buffer
    // through a cast pointer would break the aliasing rules.
    static M C::*Member(const FieldInfo& f) {
        M C::*member;
        std::memcpy(&member, f.member, sizeof member);
        return member;
    }
    static void Read(const FieldInfo& f, void* owner, const Json& value, FieldReadContext& ctx) {
        // The void* must first become the exact pointer type it was made from, and only then the
        // owner type. The second cast can shift the address when Erased is not the first base of
        // Owner. The last step, to C, covers members inherited from a base of Owner.
        C& o = *static_cast<Owner*>(static_cast<Erased*>(owner));
        MemberCodec<M>::Read(value, o.*Member(f), ctx);
    }
    static Json Write(const FieldInfo& f, const void* owner, FieldWriteContext& ctx) {
        const C& o = *static_cast<const Owner*>(static_cast<const Erased*>(owner));
        return MemberCodec<M>::Write(o.*Member(f), ctx);
    }
    static void Copy(const FieldInfo& f, const void* source, void* target, FieldCopyContext& ctx) {
        const C& s = *static_cast<const Owner*>(static_cast<const Erased*>(source));
        C& t = *static_cast<Owner*>(static_cast<Erased*>(target));
        auto member = Member(f);
        MemberCodec<M>::Copy(s.*member, t.*member, ctx);
    }
    // Has static storage, so the pointer to it kept in a FieldInfo stays valid for as long as the
    // program runs.
    static constexpr FieldOps ops{&Read, &Write, &Copy, &FieldCodec<M>::Kind};
};

template <class Erased, class Owner, class C, class M>
FieldInfo MakeField(const FieldSpec<C, M>& spec) {
    // Also holds when C is Owner itself. The second assertion guards the trip through
    // FieldInfo::member: the pointer has to fit in that buffer and survive a byte copy.
    static_assert(std::is_base_of_v<C, Owner>, "the field's member belongs to another type");
    static_assert(sizeof(M C::*) <= sizeof(FieldInfo::member) && std::is_trivially_copyable_v<M C::*>);
    return MakeFieldInfo(spec.name, FieldAccess<Erased, Owner, C, M>::ops, &spec.member, sizeof spec.member);
}

// A record travels as a pointer to itself, so R is both the erased type and the owner. The comma
// fold runs from left to right and keeps the fields in the order listed.
template <class R, class... Specs>
bool RegisterRecord(const char* name, Specs... specs) {
    RecordType record;
    record.name = name;
    (record.fields.push_back(MakeField<R, R>(specs)), ...);
    RecordRegistry::Add(typeid(R), std::move(record));
    return true;
}

// Two levels are needed so that __LINE__ is expanded before pasting. When it is 40, the result is
// engineRecordRegistered_40; a single ## would paste the word __LINE__ itself. The number keeps
// several registrations in one source file apart.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// ENGINE_REGISTER_RECORD(Game::TextData, "Game.TextData", field("Text", &Game::TextData::Text), ...)
#define ENGINE_REGISTER_RECORD(TYPE, NAME, ...)                                          \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRecordRegistered_, __LINE__) = [] { \
        using ::Engine::field;                                                           \
        return ::Engine::RegisterRecord<TYPE>(NAME __VA_OPT__(, ) __VA_ARGS__);          \
    }()

// ENGINE_REGISTER_ENUM(Game::RotationSide, {"FRONT", Game::RotationSide::FRONT}, ...)
#define ENGINE_REGISTER_ENUM(TYPE, ...)                                                  \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineEnumRegistered_, __LINE__) = \
        ::Engine::RegisterEnum<TYPE>({__VA_ARGS__})

}  // namespace Engine
