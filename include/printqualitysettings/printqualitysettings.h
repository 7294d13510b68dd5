#ifndef PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_
#define PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_

// Everything a caller of the library needs: the print-quality enumerations
// and the list of each one's enumerators, their text forms in both
// directions, and their marshallers. (The fmt formatter,
// printqualitysettings/fmt.h, is included apart: it needs fmt.)
#include "printqualitysettings/enumerators.h"
#include "printqualitysettings/enums.h"
#include "printqualitysettings/marshallers.h"
#include "printqualitysettings/text.h"
#include "printqualitysettings/version.h"

#endif  // PRINTQUALITYSETTINGS_PRINTQUALITYSETTINGS_H_
