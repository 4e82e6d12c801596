#pragma once

#include "publish/share/EditTitleModel.h"
#include "ui/screens/CommonViewController.h"

class QLabel;

namespace kerav {

class PublishTextView;

// Receives the edited share title.
class EditTitleDelegate
{
public:
    virtual ~EditTitleDelegate() = default;
    virtual void completedEditShareTitle(const QString &title) = 0;
};

// The share title on a screen of its own: one field of at most 40 units,
// its counter and "完成".
class EditTitleViewController : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr double kMinFieldHeight = 52;

    explicit EditTitleViewController(QWidget *parent = nullptr);

    void setDelegate(EditTitleDelegate *value) { delegate = value; }
    EditTitleModel *model() { return &m_model; }

    // The title to edit, put in before each opening.
    void setText(const QString &text);
    void righBarClick() override;
    // Back (and Escape): asks before dropping a title changed and not taken.
    void backForePage() override;

    PublishTextView *textView() const { return m_txtViewTitle; }
    QLabel *counter() const { return m_lblTitleCount; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    EditTitleModel m_model;
    EditTitleDelegate *delegate = nullptr;
    // The title as the composer put it in.
    QString m_openedText;

    void textEdited();
    void render();
    void adjustHeight();

    PublishTextView *m_txtViewTitle = nullptr;
    QLabel *m_lblTitleCount = nullptr;
};

} // namespace kerav
