// Component registry: what the scene loader knows about each component type. Every
// component declares once, in its own .cpp, its type name, the fields a scene file may
// set and the operations a callback list may call:
//
//   PF_REGISTER_COMPONENT(BarInOut) {
//     return pf::Describe<BarInOut>("BarInOut")
//         .Field("Bar", &BarInOut::Bar)
//         .Field("PossIn", &BarInOut::PossIn)
//         .Operation("ChangInOutFloat", &BarInOut::ChangInOutFloat)
//         .Operation<void(bool)>("ChangInOut", &BarInOut::ChangInOut);  // one overload
//   }
//
// Plain structs used as fields register the same way with PF_REGISTER_STRUCT, and enums
// that scene files may name with PF_REGISTER_ENUM. A derived component lists its
// registered base with .Inherits<Base>() to take over the base's fields and operations.
//
// Field types the loader reads: bool, int, float, double, std::string, Vec2 ([x, y]),
// Color ([r, g, b, a] or "#RRGGBB" / "#RRGGBBAA"), enums (a number, or a name when the
// enum is registered), registered structs (a JSON object), std::vector of any of these,
// Ref<GameObject>, Ref<Transform>, Ref<C> for a component C (an object id or path from
// the same file; "" or null is a null reference) and CallbackList<...>. A type of your
// own can specialise FieldCodec<T>.
//
// Operation signatures a callback list can call: void(), void(bool), void(int),
// void(float), void(std::string) or void(const std::string&), void(float, bool),
// void(Collider2D&) and void(Collider2D&, Collider2D&) (only from lists that pass
// colliders: contact relays, fluid emitters); any return value is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace pf {

class TypeDescription;
class EnumDescription;
class FieldReader;
class SceneReadContext;

// ---------------------------------------------------------------------------------------
// Reading field values
// ---------------------------------------------------------------------------------------

/// What a reference field points at on the object it names.
enum class RefKind : std::uint8_t { GameObject, Transform, Component };

/// How the loader fills one Ref<T> field. Built by FieldCodec<Ref<T>>.
struct RefBinding {
  RefKind kind = RefKind::GameObject;
  /// Type name for messages ("GameObject", "Transform", or the component's type).
  const char* expected = "";
  /// For RefKind::Component: whether a component satisfies the reference (is a T).
  bool (*matches)(const Component& candidate) = nullptr;
  /// Stores `target` (already known to suit the field) into the Ref at `slot`.
  void (*assign)(void* slot, Object* target) = nullptr;
};

/// One JSON value being read into a field, with the context error messages need (file,
/// object, component, field path). Created by the loader; codecs only call it. Every
/// Read... reports its own error and returns false when the value does not fit; the
/// destination is then left unchanged.
class FieldReader {
 public:
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;
  FieldReader(FieldReader&&) noexcept = default;
  ~FieldReader() = default;

  /// True when the value is JSON null.
  bool IsNull() const;
  bool ReadBool(bool& out);
  /// An integer that fits in an int (a number with a fraction is refused).
  bool ReadInt(int& out);
  /// A finite number (NaN and infinities are refused).
  bool ReadFloat(float& out);
  bool ReadDouble(double& out);
  bool ReadString(std::string& out);
  /// [x, y], finite.
  bool ReadVec2(Vec2& out);
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  bool ReadColor(Color& out);
  /// A number, or a name when `names` is given (registered enums).
  bool ReadEnum(std::int64_t& out, const EnumDescription* names, const char* typeName);
  /// An object id or path; the reference is filled in once the whole file is built.
  bool ReadRef(void* slot, const RefBinding& binding);
  /// An array of entries {"target", "call", "arg"?}; resolved once the file is read.
  bool ReadCallbackList(CallbackListBase& list);
  /// A JSON object whose keys are `type`'s fields (unknown keys are errors).
  bool ReadStruct(void* object, const TypeDescription& type);
  /// The number of elements when the value is an array; otherwise reports and returns -1.
  int ArraySize();
  /// A reader for element `index` of an array (0 <= index < ArraySize()).
  FieldReader Element(int index);
  /// Reports that the value is not what the field needs: "expected <expected>, got <value>".
  void Fail(std::string_view expected);

 private:
  friend class SceneReadContext;
  FieldReader(SceneReadContext& context, const void* value, std::string path)
      : context_(&context), value_(value), path_(std::move(path)) {}
  SceneReadContext* context_;
  const void* value_;  // the JSON value (opaque here to keep the JSON header out)
  std::string path_;   // field path for messages: "PossIn", "Points[2]", "Spring.force"
};

/// Reads a field of type T. Specialise it for a type of your own.
template <typename T>
struct FieldCodec {
  static bool Read(FieldReader& reader, T& value);
};

// Codecs of the built-in field types; each reads one JSON value through the reader.
template <>
struct FieldCodec<bool> {
  static bool Read(FieldReader& r, bool& v) { return r.ReadBool(v); }
};
template <>
struct FieldCodec<int> {
  static bool Read(FieldReader& r, int& v) { return r.ReadInt(v); }
};
template <>
struct FieldCodec<float> {
  static bool Read(FieldReader& r, float& v) { return r.ReadFloat(v); }
};
template <>
struct FieldCodec<double> {
  static bool Read(FieldReader& r, double& v) { return r.ReadDouble(v); }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(FieldReader& r, std::string& v) { return r.ReadString(v); }
};
template <>
struct FieldCodec<Vec2> {
  static bool Read(FieldReader& r, Vec2& v) { return r.ReadVec2(v); }
};
template <>
struct FieldCodec<Color> {
  static bool Read(FieldReader& r, Color& v) { return r.ReadColor(v); }
};

template <typename T, typename Alloc>
struct FieldCodec<std::vector<T, Alloc>> {
  static bool Read(FieldReader& r, std::vector<T, Alloc>& v) {
    const int n = r.ArraySize();
    if (n < 0) return false;
    // Reference fields remember the address of their element until the file is
    // resolved; moving the finished vector in keeps its buffer, so those stay valid.
    std::vector<T, Alloc> out(static_cast<std::size_t>(n));
    bool ok = true;
    for (int i = 0; i < n; ++i) {
      FieldReader element = r.Element(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        const bool read = FieldCodec<bool>::Read(element, b);
        out[static_cast<std::size_t>(i)] = b;
        ok = read && ok;
      } else {
        ok = FieldCodec<T>::Read(element, out[static_cast<std::size_t>(i)]) && ok;
      }
    }
    if (ok) v = std::move(out);
    return ok;
  }
};
namespace detail {
template <typename T>
constexpr RefKind RefKindFor() {
  if constexpr (std::is_same_v<T, GameObject>) return RefKind::GameObject;
  else if constexpr (std::is_same_v<T, Transform>) return RefKind::Transform;
  else return RefKind::Component;
}
const char* RegisteredNameOr(const std::type_info& type, const char* fallback);
}  // namespace detail

template <typename T>
struct FieldCodec<Ref<T>> {
  static bool Read(FieldReader& r, Ref<T>& v) {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref fields must point at a GameObject, a Transform or a component");
    RefBinding binding;
    binding.kind = detail::RefKindFor<T>();
    if constexpr (std::is_same_v<T, GameObject>) {
      binding.expected = "GameObject";
    } else if constexpr (std::is_same_v<T, Transform>) {
      binding.expected = "Transform";
    } else {
      binding.expected = detail::RegisteredNameOr(typeid(T), "component");
      binding.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    binding.assign = [](void* slot, Object* target) {
      *static_cast<Ref<T>*>(slot) = target ? Ref<T>(dynamic_cast<T*>(target)) : Ref<T>();
    };
    return r.ReadRef(&v, binding);
  }
};

template <typename... Args>
struct FieldCodec<CallbackList<Args...>> {
  static bool Read(FieldReader& r, CallbackList<Args...>& v) { return r.ReadCallbackList(v); }
};

// ---------------------------------------------------------------------------------------
// Type descriptions
// ---------------------------------------------------------------------------------------

/// One loadable field. `read` receives the object: a Component* for component types, a
/// pointer to the struct itself for structs.
struct FieldInfo {
  std::string name;
  std::function<bool(FieldReader&, void* object)> read;
};

/// One operation a callback list may call.
struct OperationInfo {
  /// The type name that registered it ("BarInOut").
  std::string typeName;
  /// The operation's own name ("ChangInOut"); overloads share it.
  std::string name;
  /// What it takes; overloads differ in this.
  ArgKind kind = ArgKind::None;
  /// Calls the operation on `target` (a component of the registering type, or a game
  /// object for the built-in GameObject operations). Does not allocate.
  std::function<void(Object& target, const CallValue& args)> call;
};

/// Everything registered about one component or struct type.
class TypeDescription {
 public:
  /// Use Describe<T>(name) instead; this is its base.
  TypeDescription(std::string name, const std::type_info& type, bool isComponent)
      : name_(std::move(name)), type_(type), isComponent_(isComponent) {}

  /// The registered name scene files use ("BarInOut").
  const std::string& name() const { return name_; }
  /// The C++ type it describes.
  const std::type_info& type() const { return type_.get(); }
  /// A component type (false: a plain struct used as a field).
  bool isComponent() const { return isComponent_; }
  /// Fields, including those taken over from registered bases (the bases' first).
  const std::vector<FieldInfo>& fields() const { return fields_; }
  /// Operations, including the bases' ones this type does not register itself.
  const std::vector<OperationInfo>& operations() const { return operations_; }
  /// The field of this name, or null.
  const FieldInfo* FindField(std::string_view name) const;
  /// True when `component` is of this type or derived from it.
  bool IsInstance(const Component& component) const { return isInstance_ && isInstance_(component); }
  /// A new, unattached component, or null for abstract or non-default-constructible types.
  std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }
  /// Whether Create can make one.
  bool creatable() const { return create_ != nullptr; }
  /// Component types an object carrying this one must also carry (or types derived from
  /// them); the loader refuses a file whose object lacks one.
  const std::vector<std::reference_wrapper<const std::type_info>>& requiredComponents() const { return requires_; }

 protected:
  friend class TypeRegistry;
  std::string name_;
  std::reference_wrapper<const std::type_info> type_;
  bool isComponent_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  std::vector<std::reference_wrapper<const std::type_info>> bases_;
  std::vector<std::reference_wrapper<const std::type_info>> requires_;
  std::function<bool(const Component&)> isInstance_;
  std::function<std::unique_ptr<Component>()> create_;
};

namespace detail {
// `index` is the parameter's position: the second of two colliders is `c2`.
template <typename P, std::size_t index>
decltype(auto) Unpack(const CallValue& v) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, Collider2D>) return static_cast<Collider2D&>(index == 0 ? *v.c1 : *v.c2);
  else if constexpr (std::is_same_v<D, bool>) return v.b;
  else if constexpr (std::is_same_v<D, int>) return v.i;
  else if constexpr (std::is_same_v<D, float>) return v.f;
  else if constexpr (std::is_same_v<D, std::string>) return static_cast<const std::string&>(*v.s);
  else static_assert(sizeof(D) == 0, "operation parameters must be bool, int, float, std::string or Collider2D&");
}
}  // namespace detail

/// Builder returned by Describe<T>; chain Field, Operation, Inherits and Requires on it.
template <typename T>
class TypeBuilder : public TypeDescription {
 public:
  explicit TypeBuilder(std::string name)
      : TypeDescription(std::move(name), typeid(T), std::is_base_of_v<Component, T>) {
    if constexpr (std::is_base_of_v<Component, T>) {
      isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
  }

  /// A field a scene file may set, under `name`. Missing fields keep the default.
  template <typename F, typename C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base");
    fields_.push_back({std::move(name), [member](FieldReader& r, void* object) {
                         return FieldCodec<F>::Read(r, Self(object).*member);
                       }});
    return *this;
  }

  /// An operation callback lists may call; the signature is deduced.
  template <typename R, typename C, typename... P>
  TypeBuilder& Operation(std::string name, R (C::*fn)(P...)) {
    return AddOperation<C, P...>(std::move(name), [fn](T& t, auto&&... a) { (t.*fn)(a...); });
  }
  template <typename R, typename C, typename... P>
  TypeBuilder& Operation(std::string name, R (C::*fn)(P...) const) {
    return AddOperation<C, P...>(std::move(name), [fn](T& t, auto&&... a) { (t.*fn)(a...); });
  }
  /// An operation with an explicit signature, to pick one of several overloads:
  /// .Operation<void(bool)>("ChangInOut", &BarInOut::ChangInOut).
  template <typename Sig>
  requires std::is_function_v<Sig> TypeBuilder& Operation(std::string name, std::type_identity_t<Sig> T::*fn) {
    return Operation(std::move(name), fn);
  }

  /// Takes over the fields and operations of a registered base type.
  template <typename Base>
  TypeBuilder& Inherits() {
    static_assert(std::is_base_of_v<Base, T>, "Inherits<Base>() needs a base of the described type");
    bases_.push_back(typeid(Base));
    return *this;
  }

  /// Objects carrying this component must carry a `Needed` too (a joint needs its body):
  /// the mistake is caught when the file is read, not at the first physics step.
  template <typename Needed>
  TypeBuilder& Requires() {
    static_assert(std::is_base_of_v<Component, Needed>, "Requires<Needed>() names a component type");
    requires_.push_back(typeid(Needed));
    return *this;
  }

 private:
  static T& Self(void* object) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T&>(*static_cast<Component*>(object));
    else return *static_cast<T*>(object);
  }

  template <typename C, typename... P, typename Fn>
  TypeBuilder& AddOperation(std::string name, Fn invoke) {
    static_assert(std::is_base_of_v<Component, T>, "only components have operations");
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the described type or a base");
    OperationInfo op;
    op.typeName = name_;
    op.name = std::move(name);
    op.kind = ArgKindOf<std::remove_cvref_t<P>...>::value;
    op.call = [invoke](Object& target, const CallValue& v) {
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        invoke(static_cast<T&>(static_cast<Component&>(target)), detail::Unpack<P, I>(v)...);
      }
      (std::index_sequence_for<P...>{});
    };
    operations_.push_back(std::move(op));
    return *this;
  }
};

/// Starts the description of a component or struct type registered under `name`.
template <typename T>
TypeBuilder<T> Describe(std::string name) {
  return TypeBuilder<T>(std::move(name));
}

/// The names of a registered enum's values.
class EnumDescription {
 public:
  /// Use DescribeEnum<E>(name) instead; this is its base.
  EnumDescription(std::string name, const std::type_info& type) : name_(std::move(name)), type_(type) {}
  /// The registered name, for messages.
  const std::string& name() const { return name_; }
  /// The C++ enum it describes.
  const std::type_info& type() const { return type_.get(); }
  /// Each name a file may use with its value, in registration order.
  const std::vector<std::pair<std::string, std::int64_t>>& values() const { return values_; }

 protected:
  std::string name_;
  std::reference_wrapper<const std::type_info> type_;
  std::vector<std::pair<std::string, std::int64_t>> values_;
};

/// Builder returned by DescribeEnum<E>; chain Value on it.
template <typename E>
class EnumBuilder : public EnumDescription {
 public:
  explicit EnumBuilder(std::string name) : EnumDescription(std::move(name), typeid(E)) {}
  /// A name a scene file may use for `value`.
  EnumBuilder& Value(std::string name, E value) {
    values_.emplace_back(std::move(name), static_cast<std::int64_t>(value));
    return *this;
  }
};

/// Starts the description of an enum whose values scene files may name.
template <typename E>
EnumBuilder<E> DescribeEnum(std::string name) {
  static_assert(std::is_enum_v<E>, "DescribeEnum needs an enum type");
  return EnumBuilder<E>(std::move(name));
}

// ---------------------------------------------------------------------------------------
// Looking types up
// ---------------------------------------------------------------------------------------

/// The registered type name of `component`'s dynamic type ("BarInOut", "Transform"), or
/// an empty string when its type was never registered.
const std::string& ComponentTypeName(const Component& component);
/// A new, unattached component of the registered type `typeName`, or null.
std::unique_ptr<Component> CreateComponent(std::string_view typeName);
/// The registered component or struct type of this name or C++ type, or null.
const TypeDescription* FindType(std::string_view name);
const TypeDescription* FindType(const std::type_info& type);
/// The registered enum of this C++ type, or null.
const EnumDescription* FindEnum(const std::type_info& type);

namespace detail {
using TypeDescriber = TypeDescription (*)();
using EnumDescriber = EnumDescription (*)();
/// Called by the registration macros during static initialisation.
bool AddTypeDescriber(TypeDescriber describe);
bool AddEnumDescriber(EnumDescriber describe);
}  // namespace detail

template <typename T>
bool FieldCodec<T>::Read(FieldReader& r, T& value) {
  if constexpr (std::is_enum_v<T>) {
    std::int64_t raw = 0;
    if (!r.ReadEnum(raw, FindEnum(typeid(T)), detail::RegisteredNameOr(typeid(T), "enum"))) return false;
    value = static_cast<T>(raw);
    return true;
  } else {
    static_assert(std::is_class_v<T>, "no field codec for this type; register it or specialise FieldCodec");
    const TypeDescription* type = FindType(typeid(T));
    if (!type) {
      r.Fail("a type registered with PF_REGISTER_STRUCT (this field's type never was)");
      return false;
    }
    return r.ReadStruct(&value, *type);
  }
}

}  // namespace pf

#define PF_DATA_CONCAT_II_(a, b) a##b
#define PF_DATA_CONCAT_(a, b) PF_DATA_CONCAT_II_(a, b)

/// Registers a component type; follow it with a body returning pf::Describe<T>(...).
#define PF_REGISTER_COMPONENT(T) PF_REGISTER_TYPE_I_(T, PF_DATA_CONCAT_(pfRegisterType_, __COUNTER__), Component)
/// Registers a plain struct used as a field type; same form as PF_REGISTER_COMPONENT.
#define PF_REGISTER_STRUCT(T) PF_REGISTER_TYPE_I_(T, PF_DATA_CONCAT_(pfRegisterType_, __COUNTER__), Struct)
/// Registers enum names; follow it with a body returning pf::DescribeEnum<E>(...).
#define PF_REGISTER_ENUM(E) PF_REGISTER_ENUM_I_(E, PF_DATA_CONCAT_(pfRegisterEnum_, __COUNTER__))

#define PF_REGISTER_TYPE_I_(T, id, what)                                                       \
  static_assert(::pf::detail::Is##what##Type<T>, "PF_REGISTER_" #what ": wrong kind of type"); \
  static ::pf::TypeDescription PF_DATA_CONCAT_(id, _describe)();                               \
  [[maybe_unused]] static const bool PF_DATA_CONCAT_(id, _registered) =                        \
      ::pf::detail::AddTypeDescriber(&PF_DATA_CONCAT_(id, _describe));                         \
  static ::pf::TypeDescription PF_DATA_CONCAT_(id, _describe)()

#define PF_REGISTER_ENUM_I_(E, id)                                         \
  static_assert(std::is_enum_v<E>, "PF_REGISTER_ENUM needs an enum type"); \
  static ::pf::EnumDescription PF_DATA_CONCAT_(id, _describe)();           \
  [[maybe_unused]] static const bool PF_DATA_CONCAT_(id, _registered) =    \
      ::pf::detail::AddEnumDescriber(&PF_DATA_CONCAT_(id, _describe));     \
  static ::pf::EnumDescription PF_DATA_CONCAT_(id, _describe)()

namespace pf::detail {
template <typename T>
inline constexpr bool IsComponentType = std::is_base_of_v<Component, T>;
template <typename T>
inline constexpr bool IsStructType = std::is_class_v<T> && !std::is_base_of_v<Component, T>;
}  // namespace pf::detail
