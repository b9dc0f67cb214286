#pragma once
// What combat needs of the first-person view. The body in view_hooks.cpp stands in until the view
// lands: the real one redraws the view of the party's square and facing (ending with the final
// monster's special view while that monster stands in the room).

namespace keldar {

// Stand-in: nothing.
void kelmazShowMaze();

}  // namespace keldar
