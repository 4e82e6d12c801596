// The features linked into the program (the tests'): see app/FeatureScreens.h.
#include "app/FeatureScreens.h"

namespace kerav {

void loadFeatureScreens()
{
    registerFeatureScreens();
}

} // namespace kerav
