// Platform code knows nothing of games: the engine's headers are out of reach.
#include "engine/text_layout.h"
