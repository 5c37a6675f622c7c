// The widget tree knows nothing of the desktop it stands on: a form that
// joins the stage is told where to stand, and the stage is out of reach.
#include "platform/desktop/stage.h"
