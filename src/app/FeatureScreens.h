#pragma once

namespace kerav {

// Registers the screens of every feature but the login's (the login's are
// the first start's, registered with the app; see AppDelegate::initApp), and
// what each feature installs with them.
void registerFeatureScreens();

// Has the features' screens registered wherever their code is. The app
// module has them in a module of their own ("kerav_features", built on the
// app module), loaded and asked here, so that the app's first screen waits
// for none of their code; a program that links them in (the tests) calls
// registerFeatureScreens. Defined once for each: app/AppModule.cpp and
// app/FeatureScreensLinked.cpp.
void loadFeatureScreens();

// The features module and its one entry, which calls registerFeatureScreens.
inline constexpr char kFeaturesModule[] = "kerav_features";
inline constexpr char kFeaturesEntry[] = "kerav_register_features";
using FeaturesEntry = void();

} // namespace kerav
