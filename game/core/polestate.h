#pragma once

#include <cstdint>

// The field's state; the numbers are what the button sets receive.
enum TPoleState : std::uint8_t { psPlaying = 0, psStopped = 1, psPaused = 2, psBestScores = 3 };
