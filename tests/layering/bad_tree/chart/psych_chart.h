#pragma once

#include "calc/psychro_state.h"
#include "climate/weather_file.h"
#include "platform/canvas.h"
