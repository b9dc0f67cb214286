#pragma once
// Creators of the game-state files the dungeon and the stores keep: each builds its file afresh
// when the start-up loader finds it missing. The maze-side ones read the maze file KDATA11.KEL
// (record 1: the level count; record L + 1: the header record of level L) and write their file in
// one go, so a failure leaves none behind and the next start makes it again.
namespace keldar {

// KDATA8.KEL: the stamp, the two deepest-level marks (both 1), then rows x columns + 1 zero
// records per level. Any failure ends the program after its message.
void kelCreateAutoMapFile();
// KDATA10.KEL: the level count, each level's room count, then per room four empty monster groups
// and an empty room header. Any failure ends the program after its message.
void kelCreateMazeRefFile();
// KDATA36.KEL: the level count, a position per level, then a copy of every level's squares.
// A failure is shown.
void kelCreateMazeMirrorFile();
// KDATA37.KEL: the total and a count per level, all 0. A failure is shown.
void kelCreateMazeItemIndexFile();
// KDATA6.KEL from the item table; KDATA15.KEL from the monster table and the monster-type index.
// A failure ends the creator silently.
void kelCreateStoreFile();
void kelCreateCStoreFile();

}  // namespace keldar
