#pragma once

#include <QGroupBox>

#include <memory>

namespace Ui {
class CallbookPanel;
}

// What the callbook answered about the call sign of the contact chosen, with a link to its page.
// A lookup without an answer leaves the fields empty and is told as a notice, which the owner
// shows; the next answer makes the notice old news.
class CallbookPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit CallbookPanel(QWidget *parent = nullptr);
    ~CallbookPanel() override;

    void showCallsignData(const QString &qsCall, const QString &qsFName, const QString &qsName,
        const QString &qsAddr1, const QString &qsAddr2, const QString &qsZip, const QString &qsCountry,
        const QString &qsEmail);
    void showNotice(const QString &notice);
    void clear();

Q_SIGNALS:
    void noticeShown(const QString &notice);
    // An answer came after the notice: wherever it still shows, it no longer holds.
    void noticeOutdated(const QString &notice);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::CallbookPanel> ui;
    QString m_notice; // the latest notice, until an answer outdates it
};
