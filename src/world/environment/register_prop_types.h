// Lets content place the props, their breakable models and the slots that choose them.
#pragma once

namespace world {

void RegisterPropTypes();

}  // namespace world
