/*
 * Fills the ScreenRegistry with one factory for each screen of the message module, all under the
 * same module name. A factory gets the route's parameters as a QVariantMap, makes a new screen,
 * hands it the values found under the RouteKey names and returns the raw pointer to its caller. A
 * key missing from the map gives an empty QVariant, which converts to 0, false, an empty string or
 * a null pointer, so no factory has to check for it.
 */
#include "message/MessageModule.h"

#include "message/compose/PublishMessageViewController.h"
#include "message/compose/PublishScheduleViewController.h"
#include "message/compose/PublishVoteViewController.h"
#include "message/list/MainMessageListViewController.h"
#include "message/survey/SurveyViewController.h"
#include "message/viewer/CustomWebViewController.h"
#include "message/viewer/DocViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void MessageModule::registerScreens()
{
    const QString module = QStringLiteral("MessageModule");
    ScreenRegistry::add(module, QStringLiteral("MainMessageListViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new MainMessageListViewController;
                            // A missing or non-numeric value makes toInt() answer 0, so a route
                            // without the key opens the list with type 0.
                            screen->setMainMessageType(parameters.value(RouteKey::mainMessageType).toInt());
                            return screen;
                        });
    ScreenRegistry::add(
        module, QStringLiteral("PublishMessageViewController"), [](const QVariantMap &parameters) {
            auto *screen = new PublishMessageViewController;
            // The variant has to hold exactly a std::shared_ptr<MessageVo>; a value of an
            // unrelated type comes out as a null pointer, without an error.
            screen->setPublishMessageFromType(
                parameters.value(RouteKey::publishMessageFromType).toInt(),
                parameters.value(RouteKey::m_preMessageVo).value<std::shared_ptr<MessageVo>>());
            return screen;
        });
    ScreenRegistry::add(module, QStringLiteral("PublishScheduleViewController"),
                        [](const QVariantMap &) { return new PublishScheduleViewController; });
    ScreenRegistry::add(module, QStringLiteral("PublishVoteViewController"),
                        [](const QVariantMap &) { return new PublishVoteViewController; });
    ScreenRegistry::add(module, QStringLiteral("SurveyViewController"), [](const QVariantMap &parameters) {
        auto *screen = new SurveyViewController;
        screen->setStrSurveyID(parameters.value(RouteKey::strSurveyID).toString());
        return screen;
    });
    ScreenRegistry::add(module, QStringLiteral("DocViewController"), [](const QVariantMap &parameters) {
        auto *screen = new DocViewController;
        // The route carries the address as text and it is parsed as a URL here: a bare path gives
        // a URL without a scheme, it does not become a file URL.
        screen->setUrlFile(QUrl(parameters.value(RouteKey::urlFile).toString()));
        screen->setStrDocName(parameters.value(RouteKey::strDocName).toString());
        return screen;
    });
    ScreenRegistry::add(module, QStringLiteral("CustomWebViewController"), [](const QVariantMap &parameters) {
        auto *screen = new CustomWebViewController;
        screen->setUrlFile(QUrl(parameters.value(RouteKey::urlFile).toString()));
        screen->setBNeedFresh(parameters.value(RouteKey::bNeedFresh).toBool());
        return screen;
    });
    Routes::addPlaceholders();
}

} // namespace kerav
