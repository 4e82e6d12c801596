/*
 * Gathers the place, date, head count and devices for a room search and opens the screens around
 * it. Row taps reach buttonAction by tag; the choosers report straight to MeetingBookingModel,
 * whose changed() comes back through refreshPlaceView to rewrite the labels and lay out the rows.
 * The head-count picker differs: this screen answers its questions and passes on the row when it
 * is done. The views are built in viewDidLoad, so methods that may run earlier check for null
 * first.
 */
#include "meeting/search/MeetingBookingViewController.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTime.h"
#include "meeting/records/BookingRecordViewController.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "meeting/search/MeetingBookingModel.h"
#include "meeting/search/MeetingChoosers.h"
#include "meeting/search/MeetingPlaceModel.h"
#include "meeting/search/MeetingPlaceViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

#include <QPropertyAnimation>

namespace kerav {

namespace {

Label *rowLabel(QWidget *parent, double size, const char *colour)
{
    auto *label = new Label(parent);
    QFont font = label->font();
    // Fractions of a pixel size are dropped.
    font.setPixelSize(int(size));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, skin(colour));
    label->setPalette(palette);
    return label;
}

} // namespace

MeetingBookingViewController::MeetingBookingViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new MeetingBookingModel(this)),
      m_places(new MeetingPlaceModel(this))
{
    // Despite the slot's name, it refreshes all four rows and the search button, so one connection
    // serves every change.
    connect(m_model, &MeetingBookingModel::changed, this, [this] { refreshPlaceView(); });
}

MeetingBookingViewController::~MeetingBookingViewController()
{
    // Both are made without a parent on first use, so the screen deletes them. One that was never
    // opened is still null, and deleting null does nothing.
    delete m_calendar;
    delete m_devices;
}

void MeetingBookingViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("会议室预订"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithImage(QStringLiteral("nav_my_reserve")));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));

    // Describes the rows from top to bottom: the tag that buttonAction switches on, the caption,
    // and the member that receives the value label. The place row has no caption and must stay
    // first, because place() gives index 0 a taller row and the description label is added to
    // m_rows.first().
    const struct
    {
        int tag;
        const char *caption;
        Label **value;
    } rows[] = {
        {101, nullptr, &m_lblPlace},
        {103, "会议日期", &m_lblMeetingTime},
        {104, "参会人数", &m_lblPersonNum},
        {105, "会议设备", &m_lblDeviceDesc},
    };
    for (const auto &row : rows) {
        auto *button = new Button(this);
        Views::setTag(button, row.tag);
        button->setObjectName(QStringLiteral("MeetingRow%1").arg(row.tag));
        button->setBackgroundColor(skin("other_color"));
        button->setBackgroundColor(skin("Table_Selected_Color"), Button::Highlighted);
        // The tag is copied into the lambda, as the loop's row reference is gone by the time of a
        // click.
        connect(button, &Button::clicked, this, [this, tag = row.tag] { buttonAction(tag); });
        if (row.caption) {
            Label *caption = rowLabel(button, 15, "Tab_Item_Color");
            caption->setObjectName(QStringLiteral("caption"));
            caption->setText(QString::fromUtf8(row.caption));
            // Labels and the arrow let the mouse through, so that a press anywhere on the row
            // reaches the button under them.
            caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        *row.value = rowLabel(button, 15, "IntegrationTitleOther_color");
        (*row.value)->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *accessory = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), button);
        accessory->setObjectName(QStringLiteral("accessory"));
        accessory->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_rows << button;
    }
    m_lblPlace->setObjectName(QStringLiteral("MeetingPlaceName"));
    m_lblMeetingTime->setObjectName(QStringLiteral("MeetingDate"));
    m_lblPersonNum->setObjectName(QStringLiteral("MeetingPersonNum"));
    m_lblDeviceDesc->setObjectName(QStringLiteral("MeetingDevices"));
    m_lblPlaceDesc = rowLabel(m_rows.first(), 13, "meeting_place_color");
    m_lblPlaceDesc->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblPersonNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblMeetingTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblDeviceDesc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_btnDone = new Button(this);
    m_btnDone->setObjectName(QStringLiteral("MeetingSearch"));
    Views::setTag(m_btnDone, 106);
    m_btnDone->setTitle(QStringLiteral("查找会议室"));
    Common::stylePrimaryButton(m_btnDone);
    connect(m_btnDone, &Button::clicked, this, [this] { buttonAction(106); });

    // Parked just below the bottom edge and hidden; setPickerHidden slides it up from there.
    m_picker = new CustomPicker(QRectF(0, height(), width(), 260), this, this);
    m_picker->setObjectName(QStringLiteral("MeetingPersonPicker"));
    m_picker->hide();

    // Has to follow the building of all views: load() emits changed() at once, and the refresh
    // that follows uses the search button and, through place(), the picker.
    m_model->load();
    m_lblPersonNum->setText(m_model->personText());
    m_lblDeviceDesc->setText(m_model->deviceText());
    refreshPlaceView();
    place();
}

void MeetingBookingViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    place();
}

void MeetingBookingViewController::place()
{
    // Resizes may arrive before viewDidLoad has made the views.
    if (!m_btnDone)
        return;
    const int w = width();
    int y = 12;
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget *row = m_rows.at(i);
        // The place row is 70 high with a gap of 12 after it, the others 50 with a gap of 1. The
        // rows thus start at 12, 94, 145 and 196, y ends at 247 and the search button lands at
        // 271.
        const int h = i == 0 ? 70 : 50;
        row->setGeometry(0, y, w, h);
        y += h + (i == 0 ? 12 : 1);
        // The place row has no caption, so the lookup can give null.
        if (auto *caption = row->findChild<QWidget *>(QStringLiteral("caption")))
            caption->setGeometry(15, 0, 100, h);
        if (auto *accessory = row->findChild<QWidget *>(QStringLiteral("accessory")))
            accessory->setGeometry(w - 23, (h - 14) / 2, 8, 14);
    }
    // Without a place the prompt gets the full 70 of the row. With one, the name shrinks to 22 to
    // leave room for the description at y 38.
    const bool withPlace = m_model->place() != nullptr;
    m_lblPlace->setGeometry(15, withPlace ? 12 : 0, w - 45, withPlace ? 22 : 70);
    m_lblPlaceDesc->setGeometry(15, 38, w - 45, 20);
    for (Label *value : {m_lblMeetingTime, m_lblPersonNum, m_lblDeviceDesc})
        value->setGeometry(110, 0, w - 140, 50);
    m_btnDone->setGeometry(12, y + 24, w - 24, 48);
    // Follows the picker's state, so a resize keeps it open or parked. In a view 600 high that is
    // y 340 or y 600.
    m_picker->setGeometry(0, m_pickerShown ? height() - 260 : height(), w, 260);
    m_picker->raise();
}

void MeetingBookingViewController::refreshPlaceView()
{
    // Until viewDidLoad has run there are no labels to refresh.
    if (!m_lblPlace)
        return;
    const auto chosen = m_model->place();
    QPalette palette = m_lblPlace->palette();
    if (chosen) {
        m_lblPlace->setText(chosen->strName);
        palette.setColor(QPalette::WindowText, skin("IntegrationTitleOther_color"));
        m_lblPlaceDesc->setText(chosen->strDesc);
        m_lblPlaceDesc->show();
    } else {
        m_lblPlace->setText(QStringLiteral("请选择会议所在公司"));
        palette.setColor(QPalette::WindowText, skin("NoSearch_Text_Color"));
        m_lblPlaceDesc->hide();
    }
    m_lblPlace->setPalette(palette);
    m_lblMeetingTime->setText(m_model->dateText());
    m_lblPersonNum->setText(m_model->personText());
    m_lblDeviceDesc->setText(m_model->deviceText());
    // The button is live just while a place is chosen, the same condition under which makeRequest
    // gives a request.
    m_btnDone->setEnabled(m_model->canSearch());
    // Laid out again because the place row's geometry depends on whether there is a place.
    place();
}

void MeetingBookingViewController::buttonAction(int tag)
{
    switch (tag) {
    case 101: {
        // The list works on this screen's m_places, which outlives it, so reopening the list uses
        // the same model again.
        auto *list = new MeetingPlaceViewController(m_places);
        connect(list, &MeetingPlaceViewController::completedMeetingPlace, m_model,
                &MeetingBookingModel::choosePlace);
        navigationController()->pushViewController(list, true);
        break;
    }
    case 103:
        // Made on the first tap and kept. The connection sits inside the branch so that a date is
        // not delivered twice after a second opening; the device view below works the same way.
        if (!m_calendar) {
            m_calendar = new MeetingCalendarView;
            connect(m_calendar, &MeetingCalendarView::completedChooseDate, m_model,
                    &MeetingBookingModel::chooseDate);
        }
        m_calendar->showWithAnimation(window());
        break;
    case 104:
        setPickerHidden(false);
        break;
    case 105:
        if (!m_devices) {
            m_devices = new MeetingDeviceView;
            connect(m_devices, &MeetingDeviceView::completedChooseDevice, m_model,
                    &MeetingBookingModel::chooseDevices);
        }
        // The view is kept between openings, so it is refreshed before it is shown again.
        m_devices->refreshView();
        m_devices->showWithAnimation(window());
        break;
    case 106:
        // Without a place there is no request and nothing opens. The book is set before the push,
        // because the rooms screen searches as it loads.
        if (const auto book = m_model->makeRequest()) {
            auto *rooms = new MeetingRoomViewController;
            rooms->setBook(book);
            navigationController()->pushViewController(rooms, true);
        }
        break;
    default:
        break;
    }
}

void MeetingBookingViewController::righBarClick()
{
    navigationController()->pushViewController(new BookingRecordViewController, true);
}

void MeetingBookingViewController::setPickerHidden(bool hidden)
{
    // Recorded before the animation, so that a place() call in the meantime already aims for the
    // new position.
    m_pickerShown = !hidden;
    // The callback closes the picker by the same path as its cancel button.
    Sheets::setOpen(m_picker, !hidden, [this] { cancelPickerButtonClick(m_picker); });
    // Shown even when closing, so the slide out can be seen; the picker then rests below the
    // bottom edge instead of being hidden.
    m_picker->show();
    m_picker->raise();
    auto *animation = new QPropertyAnimation(m_picker, "geometry", m_picker);
    animation->setDuration(300);
    // With no start value set, the slide begins at the present geometry, so a picker caught
    // halfway turns round from where it is. In a view 600 high it ends at y 340 when open and y
    // 600 when closed.
    animation->setEndValue(QRect(0, hidden ? height() : height() - 260, width(), 260));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

int MeetingBookingViewController::numberOfComponentsInPickerView(PickerView *pickerView)
{
    Q_UNUSED(pickerView);
    return 1;
}

int MeetingBookingViewController::numberOfRowsInComponent(PickerView *pickerView, int component)
{
    // m_picker is still null while the CustomPicker constructor runs, so a question asked that
    // early gets 0 rows, as does one from another picker.
    return m_picker && pickerView == m_picker->pickerView && component == 0
               ? int(MeetingTime::headCounts().size())
               : 0;
}

QString MeetingBookingViewController::titleForRow(PickerView *pickerView, int row, int component)
{
    if (!m_picker || pickerView != m_picker->pickerView || component != 0)
        return {};
    // value() gives an empty string for a row outside the list.
    return MeetingTime::headCounts().value(row);
}

void MeetingBookingViewController::donePickerButtonClick(CustomPicker *picker)
{
    if (picker != m_picker)
        return;
    // Picker rows and choosePersonRow both index MeetingTime::headCounts(), so the number can be
    // passed on unchanged. The labels follow through changed().
    m_model->choosePersonRow(picker->getSelectedRowNum());
    setPickerHidden(true);
}

void MeetingBookingViewController::cancelPickerButtonClick(CustomPicker *picker)
{
    // Closes without touching the model, so the earlier head count stays.
    if (picker == m_picker)
        setPickerHidden(true);
}

} // namespace kerav
