// The text layer sits below the file layer and cannot see it.
#include "platform/files/profile_file.h"
