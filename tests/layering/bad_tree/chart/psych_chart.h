#pragma once

#include "calc/psychro_state.h"
#include "climate/record/weather_file.h"
#include "platform/canvas.h"
