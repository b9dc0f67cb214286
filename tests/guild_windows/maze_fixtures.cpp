// The maze tests' small mazes, built into these tests too.
#include "tests/maze/maze_fixtures.cpp"
