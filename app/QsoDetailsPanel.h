#pragma once

#include <QGroupBox>
#include <QSqlDatabase>

#include <memory>
#include <optional>

namespace Ui {
class QsoDetailsPanel;
}

// The details of the contact chosen in the log, each field read by its name from the working
// database. Its date, times, frequency and mode are never shown cut.
class QsoDetailsPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit QsoDetailsPanel(QWidget *parent = nullptr);
    ~QsoDetailsPanel() override;

    // Shows the contact of a rowid and answers its call sign. A contact that cannot be read leaves
    // the panel as it was, answers none and is told in the log.
    std::optional<QString> showContact(const QSqlDatabase &db, qint64 rowId);
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::QsoDetailsPanel> ui;
};
