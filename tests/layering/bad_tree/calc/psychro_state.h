#pragma once

#include <cmath>
#include <queue>
#include <quadmath.h>

#include "calc/comfort.h"
// #include "app/main_form.h"
