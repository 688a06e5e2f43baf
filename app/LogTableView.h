#pragma once

#include <QItemSelectionModel>
#include <QList>
#include <QTableView>

class LogTableModel;

// The table of the log's contacts: its column headers in the language chosen, columns wide enough
// for what they show, and no clicks taken while a load replaces the contacts it shows. What is
// highlighted is what is selected: while the rows are about to move (a sort, a filter or a read
// not yet shown) the table takes no click and no key that would choose a contact, and after they
// moved a Shift range starts afresh where the user clicks. It tells which contact is current and
// whether any is selected, however they were chosen: by mouse, by keyboard or on the row numbers.
// Its model belongs to whoever gives it.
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
    bool hasSelectedContacts() const;

    // Room for the headers, a row and the scroll bar: on the smallest screens the window leaves
    // the table whatever height the panels above it do not need.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rowsRefilled(int rowCount);
    void refillFailed(const QString &reason);
    // rowId is 0 when no contact is current.
    void currentContactChanged(qint64 rowId);
    void contactSelectionChanged(bool anySelected);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    LogTableModel *logModel() const;
    void setHeaderTexts();
    void widenColumnsToHeaders();
    void onReorderingChanged(bool reordering);
    void onRowsMoved();
    void tellCurrentAndSelection();

    bool m_loadRunning = false;
    // A press taken while the rows were about to move: its move and release go with it.
    bool m_pressDropped = false;
    // The rows moved since the start of the last range: a Shift click or key starts a new one.
    mutable bool m_rangeStartMoved = false;
    qint64 m_currentRowId = 0;
    bool m_anySelected = false;
};
