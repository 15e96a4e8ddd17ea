/*
 * Gives FieldReader fixed answers that refuse any value: IsNull() says true, the Read methods
 * return false and leave their outputs untouched, and Fail() reports nothing.
 */
#include "engine/data/component_registry.h"

// Placeholder until the scene loader lands: every read refuses.
namespace pf {
bool FieldReader::IsNull() const { return true; }
bool FieldReader::ReadBool(bool&) { return false; }
bool FieldReader::ReadInt(int&) { return false; }
bool FieldReader::ReadFloat(float&) { return false; }
bool FieldReader::ReadDouble(double&) { return false; }
bool FieldReader::ReadString(std::string&) { return false; }
bool FieldReader::ReadVec2(Vec2&) { return false; }
bool FieldReader::ReadColor(Color&) { return false; }
bool FieldReader::ReadEnum(std::int64_t&, const EnumDescription*, const char*) { return false; }
bool FieldReader::ReadRef(void*, const RefBinding&) { return false; }
bool FieldReader::ReadCallbackList(CallbackListBase&) { return false; }
bool FieldReader::ReadStruct(void*, const TypeDescription&) { return false; }
// -1 is below the 0 of an empty list, so a loop counting up to it never runs.
int FieldReader::ArraySize() { return -1; }
// The element keeps this reader's context and path but carries no value.
FieldReader FieldReader::Element(int) { return FieldReader(*context_, nullptr, path_); }
void FieldReader::Fail(std::string_view) {}
}  // namespace pf
