/*
 * Calls registerScreens of each feature's module, one after the other. A feature missing from this
 * list gets no screens from loadFeatureScreens, whichever way the features are linked.
 */
#include "app/FeatureScreens.h"

#include "activity/ActivityModule.h"
#include "album/AlbumModule.h"
#include "brand/BrandModule.h"
#include "chat/ChatModule.h"
#include "home/HomeModule.h"
#include "meeting/MeetingModule.h"
#include "message/MessageModule.h"
#include "notify/NotifyModule.h"
#include "points/PointsModule.h"
#include "publish/PublishModule.h"
#include "settings/SettingsModule.h"
#include "share/ShareModule.h"
#include "suggestion/SuggestionModule.h"
#include "users/UserModule.h"
#include "video/VideoModule.h"

namespace kerav {

void registerFeatureScreens()
{
    HomeModule::registerScreens();
    ShareModule::registerScreens();
    PublishModule::registerScreens();
    UserModule::registerScreens();
    ChatModule::registerScreens();
    NotifyModule::registerScreens();
    MessageModule::registerScreens();
    SettingsModule::registerScreens();
    MeetingModule::registerScreens();
    ActivityModule::registerScreens();
    PointsModule::registerScreens();
    SuggestionModule::registerScreens();
    VideoModule::registerScreens();
    AlbumModule::registerScreens();
    // Last in the list: its registerScreens ends with Routes::addPlaceholders, which therefore
    // runs after every other feature here has registered. A feature added below it would register
    // after the placeholders.
    BrandModule::registerScreens();
}

} // namespace kerav
