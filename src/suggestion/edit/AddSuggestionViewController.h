#pragma once

#include "suggestion/edit/AddSuggestionModel.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/QNavigationViewController.h"

class QLineEdit;
class QPlainTextEdit;

namespace kerav {

class ImageView;
class ScrollView;

// Writing a new suggestion (type 0) or correcting a returned one (type 1),
// presented modally; "提交" checks and sends, "取消" closes.
class AddSuggestionViewController : public QNavigationViewController, public CustomPickerDelegate
{
    Q_OBJECT
public:
    explicit AddSuggestionViewController(QWidget *parent = nullptr);

    // Set before the screen loads.
    void setSuggestionViewType(qint64 type) { m_model->setViewType(type); }
    void setSuggestion(std::shared_ptr<SuggestionVo> suggestion)
    {
        m_model->setSuggestion(std::move(suggestion));
    }
    void setBaseData(std::shared_ptr<SuggestionBaseVo> base) { m_model->setBaseData(std::move(base)); }
    AddSuggestionModel *model() const { return m_model; }

    // The form as typed.
    SuggestionDraft draft() const;
    QLineEdit *field(int tag) const;
    QPlainTextEdit *textView(int tag) const;
    CustomPicker *picker() const { return m_picker; }
    bool isPickerShown() const { return m_pickerShown; }

    void showTypePicker();
    void hideTypePicker();
    void submit();
    // 取消 (and Escape): asks before dropping what was typed.
    void cancel();

    int numberOfComponentsInPickerView(PickerView *pickerView) override;
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;
    void donePickerButtonClick(CustomPicker *picker) override;
    void cancelPickerButtonClick(CustomPicker *picker) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const SuggestionDraft &draft);
    void showSubmitState();
    void scrollToField(int tag);

    AddSuggestionModel *m_model = nullptr;
    ScrollView *m_scrollView = nullptr;
    QList<QLineEdit *> m_fields;
    QList<QPlainTextEdit *> m_views;
    QString m_departmentID;
    QString m_typeKey;
    // The form as it was filled, before the user typed.
    SuggestionDraft m_filled;
    CustomPicker *m_picker = nullptr;
    bool m_pickerShown = false;
};

} // namespace kerav
