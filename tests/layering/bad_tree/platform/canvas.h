/*
 * Forward-declares QImage, so this header itself includes no Qt header.
 */
#pragma once

#include <string>

#include "platform/color.h"

class QImage;
