#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_SETTINGS_TYPES_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_SETTINGS_TYPES_H_

// Test support: the settings types in their fixed order, written out here
// rather than taken from the library's list, which enums_test.cpp holds
// against this one at compile time.
// SettingsTypes<List> is List<the types...>, such as ::testing::Types or
// std::tuple.

#include "printqualitysettings/enums.h"

namespace printqualitysettings_test {

template <template <typename...> class List, typename... More>
using SettingsTypes =
    List<kiv::iface::printqualitysettings::BlackpointCompensation,
         kiv::iface::printqualitysettings::ImageMoireReduction,
         kiv::iface::printqualitysettings::ForceBlackOverprint,
         kiv::iface::printqualitysettings::OverruleEmbeddedProfileIntent,
         kiv::iface::printqualitysettings::RenderingIntent, More...>;

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_SETTINGS_TYPES_H_
