// Test-only: the key states the game reads, from a test's script instead of the keyboard.
#pragma once

typedef bool (*KeySource)(int nVirtualKey);
// Null puts the keyboard back; returns the source before.
KeySource SetKeySource(KeySource fn);
