#pragma once

#include "platform/canvas.h"
#include "tests/support/config_home.h"
