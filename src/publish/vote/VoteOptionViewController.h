/*
 * Declares the vote editor and the interface that receives its result. The screen serves as data
 * source and delegate for its table and also as delegate for both wheel panels, answering all of
 * them from one model held by value. The two wheels share the same callbacks, so each call first
 * works out which wheel is asking. The views are made in viewDidLoad() and their pointers are null
 * before it.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "publish/vote/VoteOptionModel.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>
#include <QStringList>

namespace kerav {

class Button;
class ImagePicker;
class TableView;

// Receives the finished vote.
class VoteOptionDelegate
{
public:
    virtual ~VoteOptionDelegate() = default;
    // Called once the model has accepted the entries and before the editor closes, so the vote
    // passed is not null.
    virtual void completeVoteAction(const std::shared_ptr<VoteVo> &vote) = 0;
};

// Sets a vote up: picture or text options, multiple choice with its least
// and most, and the deadline.
class VoteOptionViewController : public CommonViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public CustomPickerDelegate
{
    Q_OBJECT
public:
    static constexpr int kPictureVoteTag = 100;

    explicit VoteOptionViewController(QWidget *parent = nullptr);
    ~VoteOptionViewController() override;

    // Not owned: the delegate must outlive the editor or be reset to null.
    void setDelegate(VoteOptionDelegate *value) { delegate = value; }
    VoteOptionModel *model() { return &m_model; }

    void righBarClick() override;
    // Back (and Escape): asks before dropping option names changed and not
    // taken.
    void backForePage() override;
    void changeVoteType(bool picture);
    // Offers preview or removal if the option at the row has a picture, otherwise camera or album.
    // Rows outside the options are ignored.
    void addIconButton(int row);
    void showWheel(VoteOptionModel::Wheel wheel);
    void chooseDeadline();

    // In order: the options, the multiple-choice settings and the deadline.
    int numberOfSections(TableView *tableView) override { return 3; }
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForFooter(TableView *tableView, int section) override;
    using PickerViewDelegate::didSelectRow;
    // This override would hide the wheel's method of the same name, which the using declaration
    // above keeps visible.
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // The two wheels' panels.
    int numberOfComponentsInPickerView(PickerView *) override { return 1; }
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;
    void donePickerButtonClick(CustomPicker *picker) override;
    void cancelPickerButtonClick(CustomPicker *picker) override;

    TableView *table() const { return m_tableViewVote; }
    // Null before viewDidLoad(). It is the reverse of wheelOf(), and the two must agree on which
    // panel belongs to which wheel.
    CustomPicker *picker(VoteOptionModel::Wheel wheel) const
    {
        return wheel == VoteOptionModel::MinimumWheel ? m_pickerMinNum : m_pickerMaxNum;
    }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    VoteOptionModel m_model;
    VoteOptionDelegate *delegate = nullptr;

    void render();
    // Only the names that are not empty, so pictures and settings have no part in the check for
    // edits.
    QStringList optionNames() const;
    // The options' names as the editor opened.
    QStringList m_openedNames;
    void placeTypeMark();
    VoteOptionModel::Wheel wheelOf(const PickerView *pickerView) const;

    TableView *m_tableViewVote = nullptr;
    QWidget *m_topContainer = nullptr;
    Button *m_btnPicVote = nullptr;
    Button *m_btnTextVote = nullptr;
    // Under the chosen kind of vote.
    QWidget *m_typeMark = nullptr;
    // Becomes null by itself when the picker is destroyed, which is what lets addIconButton() open
    // the next one.
    QPointer<ImagePicker> m_picker;
    CustomPicker *m_pickerMinNum = nullptr;
    CustomPicker *m_pickerMaxNum = nullptr;
};

} // namespace kerav
