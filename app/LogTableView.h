#pragma once

#include <QList>
#include <QTableView>

class LogTableModel;

// The table of the log's contacts: its column headers in the language chosen, columns wide enough
// for what they show, and no clicks taken while a load replaces the contacts it shows. Its model
// belongs to whoever gives it.
class LogTableView : public QTableView
{
    Q_OBJECT

public:
    explicit LogTableView(QWidget *parent = nullptr);

    // Shows the model's contacts in file order, with every column as wide as it needs.
    void setLogModel(LogTableModel *model);
    // While a load runs, the rows stand for contacts the working database may no longer hold: the
    // table takes no clicks from its start until the rows are refilled after its end.
    void setLoadRunning(bool running);

    // The rowid of the contact each selected row stands for, in the order the rows were selected.
    QList<qint64> selectedRowIds() const;

Q_SIGNALS:
    void rowsRefilled(int rowCount);
    void refillFailed(const QString &reason);

protected:
    void changeEvent(QEvent *event) override;

private:
    LogTableModel *logModel() const;
    void setHeaderTexts();
    void widenColumnsToHeaders();

    bool m_loadRunning = false;
};
