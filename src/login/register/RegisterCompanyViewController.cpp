/*
 * Shows the model's companies in a picker and mirrors the selected row into a read-only field,
 * whose text decides whether the commit button is on. The screen is the picker's data source and
 * delegate, so the picker asks it for rows and reports selections back, while the list itself
 * stays in the model. Committing writes the selected row's company into the record, then passes
 * that record to the phone step and pushes it. The phone step is created at the first commit and
 * reused by later ones.
 */
#include "login/register/RegisterCompanyViewController.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "login/CommitButtonView.h"
#include "login/register/RegisterCheckMark.h"
#include "login/register/RegisterCompanyModel.h"
#include "login/register/RegisterPhoneViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

namespace kerav {

RegisterCompanyViewController::RegisterCompanyViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new RegisterCompanyModel(this))
{
    followModelCalls(m_model, this);
    // The picker is null until viewDidLoad builds it, so a change signalled earlier has nothing to
    // reload.
    connect(m_model, &RegisterCompanyModel::companiesChanged, this, [this] {
        if (pickerViewDepartment)
            pickerViewDepartment->reloadAllComponents();
    });
}

RegisterCompanyViewController::~RegisterCompanyViewController()
{
    // This step owns the phone step it keeps. The QPointer is null if that screen was never made
    // or is already destroyed, and deleting null does nothing.
    delete m_phone.data();
}

std::shared_ptr<UserVo> RegisterCompanyViewController::registerVo() const
{
    return m_model->registerVo();
}

void RegisterCompanyViewController::setRegisterVo(std::shared_ptr<UserVo> record)
{
    m_model->setRegisterVo(std::move(record));
}

int RegisterCompanyViewController::numberOfRowsInComponent(PickerView *, int)
{
    return int(m_model->companies().size());
}

void RegisterCompanyViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setBackImageItem();
    setLogoTitle();
    txtCompany = addFormRow(kFirstRowY, QStringLiteral("公司"), QStringLiteral("请选择您所在的公司"), true);
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    // The picker takes the keyboard's place: the field is not typed into.
    txtCompany->setReadOnly(true);
    checkMark = new RegisterCheckMark(this, checkMarkCentre(kFirstRowY));
    connect(txtCompany, &QLineEdit::textChanged, this, &RegisterCompanyViewController::textValueChanged);

    pickerViewDepartment = new PickerView(this);
    Views::setBackgroundColor(pickerViewDepartment,
                              SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    pickerViewDepartment->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    pickerViewDepartment->setDataSource(this);
    pickerViewDepartment->setDelegate(this);

    m_content = new QWidget(this);
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    initCommitBar(QString(), QStringLiteral("下一步"), m_content);
    layoutPicker();
    // Comes last because load emits companiesChanged before it returns, and that reload needs the
    // picker with its data source already set.
    m_model->load();
}

void RegisterCompanyViewController::layoutPicker()
{
    // A resize can arrive before viewDidLoad has made the picker and the bar's container.
    if (!pickerViewDepartment)
        return;
    const double w = width(), h = height();
    // The bar stays at the window's foot as on every other step, the picker
    // just above it. Only as tall as the bar, so the rows above stay reachable.
    Views::setFrame(m_content, QRectF(0, h - CommitButtonView::kHeight, w, CommitButtonView::kHeight));
    Views::setFrame(pickerViewDepartment,
                    QRectF(0, h - CommitButtonView::kHeight - kPickerHeight, w, kPickerHeight));
}

void RegisterCompanyViewController::resizeEvent(QResizeEvent *event)
{
    LoginStepViewController::resizeEvent(event);
    layoutPicker();
}

void RegisterCompanyViewController::viewDidAppear(bool animated)
{
    // Taken before the base class handles the appearance, so the value is the one from before this
    // call; on a later return the focus is left alone.
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtCompany->setFocus();
}

QString RegisterCompanyViewController::titleForRow(PickerView *, int row, int)
{
    return m_model->nameAt(row);
}

void RegisterCompanyViewController::didSelectRow(PickerView *, int row, int)
{
    if (row < 0 || row >= m_model->companies().size())
        return;
    // With the field's signals blocked, setText does not run textValueChanged itself. The direct
    // call below then runs it exactly once, even when the text stays the same, as for two
    // companies of equal name.
    const QSignalBlocker block(txtCompany);
    txtCompany->setText(m_model->shownAt(row));
    textValueChanged();
}

void RegisterCompanyViewController::textValueChanged()
{
    const bool hasText = !txtCompany->text().isEmpty();
    commitBar()->setRightButtonEnable(hasText);
    checkMark->update(hasText);
}

void RegisterCompanyViewController::commitButtonAction(Button *)
{
    txtCompany->clearFocus();
    // The row comes from the picker rather than from the field's text, so companies with equal
    // names still give the right id.
    if (!m_model->choose(pickerViewDepartment->selectedRowInComponent(0)))
        return;
    if (!m_phone) {
        m_phone = qobject_cast<RegisterPhoneViewController *>(Routes::registerPhone());
        if (!m_phone)
            return;
        // Goes with the delete in the destructor: the screen has to outlive being popped for the
        // next commit to find it again.
        m_phone->setKeptByOwner(true);
    }
    // Set at each commit, since a reused phone step may still hold the record of an earlier pass.
    m_phone->setRegisterVo(registerVo());
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(m_phone, true);
}

} // namespace kerav
