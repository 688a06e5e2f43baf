#pragma once

#include "QslStock.h"
#include "QslStockDatabase.h"

#include <QGroupBox>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QslLayout;

namespace Ui {
class LabelStockPanel;
}

// What a layout's labels are printed on, and how far the printer's placing is to be corrected.
// One label per page; a sheet of the stock database, picked by brand and part, with a search
// field; or a sheet whose paper and grid the user types. A drawing shows the sheet's cells. The
// panel reports a choice; whoever shows a layout here decides whether it takes it.
class LabelStockPanel : public QGroupBox
{
    Q_OBJECT

public:
    // The entries of the stock choice.
    enum StockChoice { OneLabelPerPage = 0, DatabaseSheet = 1, CustomSheet = 2 };

    explicit LabelStockPanel(QWidget *parent = nullptr);
    ~LabelStockPanel() override;

    // The sheets to choose from; unless one is set, the installed database is read on first need.
    void setStockDatabase(const QslStockDatabase &database);

    // Shows the layout's stock and print offset. A custom sheet's labels are the layout's size.
    void showLayout(const QslLayout &layout);

Q_SIGNALS:
    // The user chose the stock.
    void stockChosen(const QslStock &stock);
    // The user changed the print offset, in millimetres.
    void printOffsetChanged(const QPointF &offset);

private Q_SLOTS:
    void onStockChoiceActivated(int choice);
    void onSearchTextEdited(const QString &text);
    void onBrandActivated(int index);
    void onPartActivated(int index);
    void onCustomSheetEdited();
    void onPrintOffsetEdited();

protected:
    void changeEvent(QEvent *event) override;

private:
    const QslStockDatabase &database();
    void showStock();
    void showChoice(int choice);
    void filter(const QString &text, const QString &shownBrand);
    void fillBrands(const QString &shownBrand);
    void fillParts(const QString &shownPart);
    void showNamedSheet();
    QslSheet customSheet() const;
    QslSheet defaultCustomSheet() const;
    void showCustomSheet(const QslSheet &sheet);
    void showSheet(const QslSheet &sheet);
    void showNotice();

    std::unique_ptr<Ui::LabelStockPanel> ui;
    std::optional<QslStockDatabase> m_database;
    // The labels the search field lets through, by "BRAND PART"; all of them without a search.
    QSet<QString> m_matches;
    // What is shown: the layout's stock and its label size.
    QslStock m_stock;
    QSizeF m_labelSize;
};
