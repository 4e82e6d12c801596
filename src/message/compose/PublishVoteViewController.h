#pragma once

#include "message/compose/MessageComposeViewController.h"
#include "message/compose/PublishVoteModel.h"

#include <QPointer>

namespace kerav {

class ImagePicker;

// A vote message: the shared form with the vote's options below the body:
// the single or multiple choice, and per option a picture, a text and a
// remove button.
class PublishVoteViewController : public MessageComposeViewController
{
    Q_OBJECT
public:
    static constexpr int kPictureTagBase = 1000;
    static constexpr int kRemoveTagBase = 3000;

    explicit PublishVoteViewController(QWidget *parent = nullptr);

    PublishVoteModel *model() const { return m_model; }

    // The add button, the choice buttons (tag 1 single, 2 multiple), an
    // option's remove and picture buttons.
    void addOption();
    void typeButton(int tag);
    void deleteButton(int tag);
    void addIconButton(int tag);

    QWidget *optionList() const { return tableViewVote; }

protected:
    QString screenTitle() const override { return QStringLiteral("发投票"); }
    void buildBelowBody(QWidget *content) override;
    double layoutBelowBody(double y) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *tableViewVote = nullptr;

    void reloadOptions();
    void pick(int source, int index);
    void preview(int index);

    PublishVoteModel *m_model;
    QWidget *m_typeSection = nullptr;
    QWidget *m_optionSection = nullptr;
    Button *m_typeButtons[2] = {};
    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
