/*
 * Turns an inline material from a data file into a newly owned object, finding its fields through
 * the type description registered at the bottom, without which reading fails.
 */
#include "engine/physics/physics_material_2d.h"

#include <cmath>

#include "engine/data/component_registry.h"

namespace pf {

bool FieldCodec<std::unique_ptr<PhysicsMaterial2D>>::Read(FieldReader& reader,
                                                          std::unique_ptr<PhysicsMaterial2D>& material) {
  const TypeDescription* type = FindType(typeid(PhysicsMaterial2D));
  if (!type) {
    reader.Fail("a physics material (the PhysicsMaterial2D type is not registered)");
    return false;
  }
  auto made = std::make_unique<PhysicsMaterial2D>();
  if (!reader.ReadStruct(made.get(), *type)) return false;
  // The negated comparisons also catch NaN. Bounciness above 1 passes here.
  if (!(made->friction >= 0) || !(made->bounciness >= 0) || !std::isfinite(made->friction) ||
      !std::isfinite(made->bounciness)) {
    reader.Fail("a material with friction and bounciness of 0 or more");
    return false;
  }
  // Handed over only after every check, so a failed read leaves the field's previous material in
  // place.
  material = std::move(made);
  return true;
}

}  // namespace pf

PF_REGISTER_STRUCT(pf::PhysicsMaterial2D) {
  return pf::Describe<pf::PhysicsMaterial2D>("PhysicsMaterial2D")
      .Field("name", &pf::PhysicsMaterial2D::name)
      .Field("friction", &pf::PhysicsMaterial2D::friction)
      .Field("bounciness", &pf::PhysicsMaterial2D::bounciness);
}
