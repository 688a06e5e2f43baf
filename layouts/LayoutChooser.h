#pragma once

#include "LayoutName.h"
#include "QslLayouts.h"

#include <QGroupBox>
#include <QString>

#include <memory>

class MessageBoxRunner;

namespace Ui {
class LayoutChooser;
}

// The layout designer's list of layouts: which one is edited, and New, Rename and Delete. It
// keeps the designer's copy of the list, so that every layout keeps its edits while the user
// moves between them and nothing reaches the owner's list before OK.
class LayoutChooser : public QGroupBox
{
    Q_OBJECT

public:
    explicit LayoutChooser(QWidget *parent = nullptr);
    ~LayoutChooser() override;

    // Starts editing a copy of layouts, on the layout printing uses: the first one flagged
    // current, else the first one.
    void setLayouts(const QslLayouts &layouts);
    const QslLayouts &layouts() const { return m_layouts; }
    // The layouts as OK stores them: none of them new any more.
    QslLayouts acceptedLayouts() const;

    bool hasCurrentLayout() const;
    int currentIndex() const { return m_currentIndex; }
    // The layout being edited; an empty one while there is no layout at all.
    const QslLayout &currentLayout() const;
    QslLayout &currentLayout();

    // Seam for the message that refuses to delete the only layout; the default shows it.
    void setMessageBoxRunner(std::shared_ptr<MessageBoxRunner> runner);

Q_SIGNALS:
    // Another layout is edited now: chosen, created or left after a deletion.
    void currentLayoutChanged();

public Q_SLOTS:
    void onCurrentQslLayoutChanged(int layoutIndex);
    void onNewClicked();
    void onRenameClicked();
    void onNewLayoutCreated(QString qsName);
    void onLayoutNameChanged(QString qsName);
    void onConfirmLayoutDeleteClicked(bool bChecked);
    void onDeleteClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showLayout(int layoutIndex);
    void fillChooser();
    void resetDeleteConfirmation();
    void showLayoutName(LayoutName &popup, const QWidget &button, const QString &name, const QString &prompt);

    std::unique_ptr<Ui::LayoutChooser> ui;
    QslLayouts m_layouts;
    int m_currentIndex = -1;
    // What is edited while there is no layout.
    QslLayout m_noLayout;
    LayoutName m_newLayoutName;
    LayoutName m_renameLayoutName;
    std::shared_ptr<MessageBoxRunner> m_messageBox;
};
