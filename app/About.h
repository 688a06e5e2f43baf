#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class About;
}

// Help > About: the program's name and version, the maker's notice and home page, and the
// no-warranty text. Its texts follow the language the user switches to.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onOkClicked();

private:
    // The labels composed in code rather than taken from the form.
    void fillLabels();

    std::unique_ptr<Ui::About> ui;
};
