/*
 * Gives the screen registry one factory for each publishing screen, all under the same module
 * name. A factory makes a new controller on each call and, where the screen takes parameters,
 * copies them from the route into the controller's model before returning it. The model is
 * therefore filled before the caller gets the screen.
 */
#include "publish/PublishModule.h"

#include "publish/question/PublishQuestionViewController.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/PublishShareViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void PublishModule::registerScreens()
{
    const QString module = QStringLiteral("ShareModule");
    // {"nPublicType"}: 1 a vote share; {"linkStr"}: a link to attach.
    ScreenRegistry::add(module, QStringLiteral("PublishShareViewController"),
                        [](const QVariantMap &parameters) -> ViewController * {
                            auto *composer = new PublishShareViewController;
                            // A key absent from the route yields an invalid QVariant, so the type
                            // becomes 0 and the link an empty string.
                            composer->model()->setPublicType(parameters.value(RouteKey::nPublicType).toInt());
                            composer->model()->setLinkStr(parameters.value(RouteKey::linkStr).toString());
                            return composer;
                        });
    // The question composer takes nothing from the route, so its factory ignores the parameters.
    ScreenRegistry::add(
        module, QStringLiteral("PublishQuestionViewController"),
        [](const QVariantMap &) -> ViewController * { return new PublishQuestionViewController; });
    // {"editShareBodyType", "strRefID"}: the answer editor of a question.
    ScreenRegistry::add(module, QStringLiteral("EditShareBodyViewController"),
                        [](const QVariantMap &parameters) -> ViewController * {
                            auto *editor = new EditShareBodyViewController;
                            // As above, a missing or non-numeric type arrives here as 0.
                            editor->model()->setMode(parameters.value(RouteKey::editShareBodyType).toInt());
                            editor->model()->refID = parameters.value(RouteKey::strRefID).toString();
                            return editor;
                        });
}

} // namespace kerav
