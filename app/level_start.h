// Choosing the level a run starts in (`--level N`, the level check): the same as picking it
// in level select before the loading animation ends, so the first-run path lands there.
#pragma once

namespace pinfall {

/// Makes `level` the level to play and saves, as level select does. Call after the loading
/// scene has loaded the save record.
void ChooseStartLevel(int level);

}  // namespace pinfall
