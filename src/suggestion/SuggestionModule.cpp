/*
 * Registers factories that turn a route's parameter map into a ready screen, one for the
 * suggestion list and one for the detail. Each factory runs when its screen is asked for and
 * creates a new one, so nothing is built at registration.
 */
#include "suggestion/SuggestionModule.h"

#include "core/model/SuggestionVo.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void SuggestionModule::registerScreens()
{
    const QString module = QStringLiteral("SuggestionModule");
    ScreenRegistry::add(
        module, QStringLiteral("SuggestionListViewController"), [](const QVariantMap &parameters) {
            auto *screen = new SuggestionListViewController;
            // A missing parameter reads as 0, because an invalid QVariant converts to 0.
            screen->setSuggestionListType(parameters.value(RouteKey::suggestionListType).toLongLong());
            return screen;
        });
    // Opened by a notice with the id alone; the option lists are fetched.
    ScreenRegistry::add(module, QStringLiteral("SuggestionDetailViewController"),
                        [](const QVariantMap &parameters) {
                            // The record carries just the id, which is enough for the detail to be
                            // requested from the server.
                            auto suggestion = std::make_shared<SuggestionVo>();
                            suggestion->strID = parameters.value(RouteKey::strID).toString();
                            auto *screen = new SuggestionDetailViewController;
                            screen->setSuggestion(suggestion, nullptr);
                            return screen;
                        });
    Routes::addPlaceholders();
}

} // namespace kerav
