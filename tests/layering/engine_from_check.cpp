// The player's rules know nothing of the tools that check a game: the
// checker's headers are out of reach.
#include "engine/check/game_check.h"
