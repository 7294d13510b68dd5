#ifndef PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_
#define PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_

// Everything a caller of the library needs: the print-quality enumerations,
// their text forms in both directions, and their marshallers.
#include "printqualitysettings/enums.h"
#include "printqualitysettings/marshallers.h"
#include "printqualitysettings/text.h"
#include "printqualitysettings/version.h"

#endif  // PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_
