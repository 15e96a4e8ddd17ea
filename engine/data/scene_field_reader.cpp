// FieldReader over the JSON of a scene file: the typed reads that the registry's field
// descriptions call, each reporting what it expected through the read context.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_plan.h"

namespace pf {

using namespace scene_detail;

namespace {
// The reader holds its value as an untyped pointer, so whatever it is built with must really point
// at a Json.
const Json& J(const void* v) { return *static_cast<const Json*>(v); }
}  // namespace

bool FieldReader::IsNull() const { return J(value_).is_null(); }

// Returns nothing, which is why callers write `return Fail(...), false`: the comma reports first
// and then yields the result.
void FieldReader::Fail(std::string_view expected) {
  context_->Error(path_, Str("expected ", expected, ", got ", Describe(J(value_))));
}

bool FieldReader::ReadBool(bool& out) {
  if (!J(value_).is_boolean()) return Fail("true or false"), false;
  out = J(value_).get<bool>();
  return true;
}

bool FieldReader::ReadInt(int& out) {
  const Json& v = J(value_);
  if (!IsIntegral(v)) return Fail("a whole number"), false;
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  bool fits = false;
  // Must come before the signed test, because the library counts unsigned numbers as integers too.
  // 3000000000 is stored unsigned and refused here, before it could wrap.
  if (v.is_number_unsigned()) {
    fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
  } else if (v.is_number_integer()) {
    fits = v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
  } else {
    // A whole number written as a float, such as 3.0, is accepted, while 1e10 fails this range.
    // The check has to precede the cast below, since converting an out-of-range double to int is
    // undefined.
    fits = v.get<double>() >= kMin && v.get<double>() <= kMax;
  }
  if (!fits) return Fail("a whole number that fits in 32 bits"), false;
  out = v.is_number_float() ? static_cast<int>(v.get<double>()) : static_cast<int>(v.get<std::int64_t>());
  return true;
}

bool FieldReader::ReadFloat(float& out) {
  if (!ToFloat(J(value_), out)) return Fail("a finite number"), false;
  return true;
}

bool FieldReader::ReadDouble(double& out) {
  const Json& v = J(value_);
  if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail("a finite number"), false;
  out = v.get<double>();
  return true;
}

bool FieldReader::ReadString(std::string& out) {
  if (!J(value_).is_string()) return Fail("a string"), false;
  out = J(value_).get<std::string>();
  return true;
}

bool FieldReader::ReadVec2(Vec2& out) {
  const Json& v = J(value_);
  // A local point keeps `out` unchanged when only the first number is good.
  Vec2 p;
  if (!v.is_array() || v.size() != 2 || !ToFloat(v[0], p.x) || !ToFloat(v[1], p.y))
    return Fail("[x, y] with two finite numbers"), false;
  out = p;
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldReader::ReadColor(Color& out) {
  const Json& v = J(value_);
  constexpr const char* kExpected = "[r, g, b] or [r, g, b, a] with numbers in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // One '#' plus three or four digit pairs. The odd length also keeps s[i + 2] inside the string
    // in the loop below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(kExpected), false;
    float channels[4] = {1, 1, 1, 1};
    // Steps through the pairs: "#FF8000" gives 255/255 = 1, then 128/255 = about 0.502, then 0,
    // and stops at i = 6. Alpha keeps its starting 1.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return Fail(kExpected), false;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(kExpected), false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!ToFloat(v[i], channels[i]) || channels[i] < 0 || channels[i] > 1) return Fail(kExpected), false;
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

bool FieldReader::ReadEnum(std::int64_t& out, const EnumDescription* names, const char* typeName) {
  const Json& v = J(value_);
  // A lambda, so the list of names is put together only when a message needs it.
  auto expected = [&] {
    std::string list;
    if (names)
      for (const auto& [name, value] : names->values()) list += Str(list.empty() ? "" : ", ", Quote(name));
    return names ? Str("one of ", list, " (or its number)") : Str("a whole number (", typeName, ")");
  };
  if (v.is_string() && names) {
    for (const auto& [name, value] : names->values())
      if (name == v.get_ref<const std::string&>()) {
        out = value;
        return true;
      }
    return Fail(expected()), false;
  }
  // IsIntegral goes first because asking the JSON library for a double from a string or list would
  // throw.
  if (!IsIntegral(v) || std::fabs(v.get<double>()) > 2147483647.0) return Fail(expected()), false;
  const auto raw = static_cast<std::int64_t>(v.get<double>());
  // With a name table, a number must equal one of its values: if only 1 and 2 are listed, 3 is
  // refused.
  if (names && std::none_of(names->values().begin(), names->values().end(),
                            [&](const auto& entry) { return entry.second == raw; }))
    return Fail(expected()), false;
  out = raw;
  return true;
}

// An empty reference is assigned at once; a named one is only queued, as its object may come later
// in the file. True therefore means the value has the right form, not that the target exists. The
// slot address has to stay good until Build writes through it.
bool FieldReader::ReadRef(void* slot, const RefBinding& binding) {
  const Json& v = J(value_);
  if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
    binding.assign(slot, nullptr);
    return true;
  }
  if (!v.is_string()) return Fail(Str("an object id or path naming a ", binding.expected, ", or null")), false;
  context_->AddRef(slot, binding, v.get<std::string>(), path_);
  return true;
}

bool FieldReader::ReadCallbackList(CallbackListBase& list) {
  const Json& v = J(value_);
  if (!v.is_array()) return Fail("a list of {\"target\", \"call\", \"arg\"} entries"), false;
  // The written list replaces the calls already there instead of adding to them.
  list.ClearPersistentCalls();
  // The entries are queued by address, so the JSON must outlive the pending list; what each entry
  // contains is not checked here.
  context_->AddCalls(list, v, path_);
  return true;
}

// Fields the JSON leaves out keep their present values. A failure does not undo the fields already
// read, so on false the object may be partly filled.
bool FieldReader::ReadStruct(void* object, const TypeDescription& type) {
  const Json& v = J(value_);
  if (!v.is_object()) return Fail(Str("an object with the fields of ", type.name())), false;
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string path = Str(path_, ".", it.key());
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      context_->Error(path, Str("unknown field of ", type.name()));
      ok = false;
      continue;
    }
    FieldReader element(*context_, &it.value(), path);
    // The read stands left of `&& ok` so it runs even after an earlier failure, and one pass
    // reports every bad field.
    ok = field->read(element, object) && ok;
  }
  return ok;
}

// An empty list gives 0; -1 means the value was no list and the error is already reported.
int FieldReader::ArraySize() {
  const Json& v = J(value_);
  if (!v.is_array()) return Fail("a list"), -1;
  return static_cast<int>(v.size());
}

// The index becomes part of the path, so the third entry of "points" is reported as "points[2]".
FieldReader FieldReader::Element(int index) {
  const Json& v = J(value_);
  PF_ASSERT(v.is_array() && index >= 0 && static_cast<std::size_t>(index) < v.size(),
            "FieldReader::Element: check ArraySize() first");
  return FieldReader(*context_, &v[static_cast<std::size_t>(index)], Str(path_, "[", index, "]"));
}

}  // namespace pf
