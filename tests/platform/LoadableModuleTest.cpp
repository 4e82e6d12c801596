#include "platform/LoadableModule.h"

#include <gtest/gtest.h>

namespace kerav {

// A module's symbol is found once its module loads, the same each time it is
// asked for; a missing symbol or a missing module answers none.
TEST(LoadableModuleTest, AnswersTheModulesSymbolOrNone)
{
    const QString module = QStringLiteral("kerav_qrcode");
    const QFunctionPointer found = LoadableModule::resolve(module, "kerav_qr_encode_v1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LoadableModule::resolve(module, "kerav_qr_encode_v1"), found);

    struct Case
    {
        const char *name;
        QString module;
        const char *symbol;
    };
    const Case missing[] = {
        {"a symbol the module lacks", module, "kerav_no_such_symbol"},
        {"a module that is not there", QStringLiteral("kerav_no_such_module"), "kerav_qr_encode_v1"},
    };
    for (const Case &c : missing)
        EXPECT_EQ(LoadableModule::resolve(c.module, c.symbol), nullptr) << c.name;
}

} // namespace kerav
