// Letters are laid out without any widget: the controls are out of reach.
#include "platform/controls/control.h"
