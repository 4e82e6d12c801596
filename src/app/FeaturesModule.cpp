// The features module's entry (app/FeatureScreens.h).
#include "app/FeatureScreens.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT void kerav_register_features()
{
    // The C name carries no types, so a signature that drifts from FeaturesEntry must fail here.
    static_assert(std::is_same_v<decltype(kerav_register_features), kerav::FeaturesEntry>);
    kerav::registerFeatureScreens();
}
