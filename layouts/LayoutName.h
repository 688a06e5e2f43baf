#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class LayoutName;
}

// A small frameless popup that asks for the name of a label layout. OK or Return reports the text
// as typed and hides the popup; a click elsewhere or Escape closes it without a word.
class LayoutName : public QWidget
{
    Q_OBJECT

public:
    explicit LayoutName(QWidget *parent = nullptr);
    ~LayoutName() override;

    void setLayoutName(const QString &name);
    // Says what to type: shown in the empty field and when the pointer rests on it.
    void setPrompt(const QString &prompt);
    // Opens the popup with its top left corner at the screen position, ready for typing.
    void showAt(int x, int y);

Q_SIGNALS:
    void layoutNameSet(QString qsName);

public Q_SLOTS:
    void onOkClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::LayoutName> ui;
};
