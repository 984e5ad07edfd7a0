#include "calc/psychro_state.h"

#  include "platform/keys.h"
