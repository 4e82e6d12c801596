// Samples made to fail --check, one fault each (rendered with --broken).
#include "ScreenCatalog.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"

#include <QLabel>

using namespace kerav;
using namespace kerav::screens;

namespace {

enum class Fault { DarkLabel, ClippedLabel, OffWindow, MarkupLabel };

class BrokenScreen : public ViewController
{
public:
    explicit BrokenScreen(Fault fault) : m_fault(fault) {}

protected:
    void viewDidLoad() override
    {
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        label->setPalette(pal);
        label->setText(QStringLiteral("群组名称"));
        label->setGeometry(20, 100, 200, 24);
        switch (m_fault) {
        case Fault::DarkLabel:
            // The day text colour, whatever the skin.
            pal.setColor(QPalette::WindowText, QColor(51, 51, 51));
            label->setPalette(pal);
            break;
        case Fault::ClippedLabel:
            label->setText(QStringLiteral("一个放不下的很长很长很长很长的群组名称"));
            label->setGeometry(20, 100, 120, 24);
            break;
        case Fault::OffWindow:
            label->setGeometry(width() - 40, 100, 120, 24);
            break;
        case Fault::MarkupLabel:
            // A name from the server in Qt's automatic format: drawn as markup.
            label->setTextFormat(Qt::AutoText);
            label->setText(QStringLiteral("<b>李四</b>"));
            break;
        }
    }

private:
    Fault m_fault;
};

const BrokenRegistrar dark(QStringLiteral("broken_dark_label"),
                           [] { return new BrokenScreen(Fault::DarkLabel); });
const BrokenRegistrar clipped(QStringLiteral("broken_clipped_label"),
                              [] { return new BrokenScreen(Fault::ClippedLabel); });
const BrokenRegistrar off(QStringLiteral("broken_off_window"),
                          [] { return new BrokenScreen(Fault::OffWindow); });
const BrokenRegistrar markup(QStringLiteral("broken_markup_label"),
                             [] { return new BrokenScreen(Fault::MarkupLabel); });

} // namespace
