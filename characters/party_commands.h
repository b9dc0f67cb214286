#pragma once
// The party and item commands of the general key handler: asking a stored character to join (A),
// pooling gold (Alt+P), putting down and picking up a carried character (L, P) and taking the item
// on the party's square (Shift+G). Each returns true when the key handler stops there (no hand-off
// to the dungeon's commands).

namespace keldar {

bool kelKeyJoin();
void kelKeyPoolGold();
void kelKeyPutDown();
bool kelKeyPickUp();
bool kelKeyTakeItem();

}  // namespace keldar
