#include "util/settings_tools.h"

#include <QString>
#include <QtCore/qstring.h>
#include <qstring.h>
#include <QtWidgets>

#include "calc/psychro_state.h"
#include "platform/canvas.h"
