/*
 * Offers a choice of cards and a search text, and emits filterChanged with a new LogFilter when
 * either changes. The filter is not stored: filter() builds it from the two widgets each time it
 * is asked. Visible texts are set in retranslate alone, which the constructor calls once and
 * changeEvent again after a change of language.
 */
#include "LogFilterBar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include <iterator>

namespace {

struct CardsChoice
{
    LogFilter::Cards cards;
    const char *text;
};

// The place of a row here is its index in the combo box: items are added, named and read back by
// the same number. The texts are only marked for translation; tr looks them up in retranslate.
const CardsChoice cardsChoices[] = {
    { LogFilter::Cards::All, QT_TRANSLATE_NOOP("LogFilterBar", "All contacts") },
    { LogFilter::Cards::NotSent, QT_TRANSLATE_NOOP("LogFilterBar", "Not sent") },
    { LogFilter::Cards::Requested, QT_TRANSLATE_NOOP("LogFilterBar", "Requested") },
    { LogFilter::Cards::Sent, QT_TRANSLATE_NOOP("LogFilterBar", "Sent") },
};

} // namespace

LogFilterBar::LogFilterBar(QWidget *parent)
    : QWidget(parent)
    , m_cardsLabel(new QLabel(this))
    , m_cards(new QComboBox(this))
    , m_search(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cardsLabel);
    layout->addWidget(m_cards);
    layout->addSpacing(12);
    layout->addWidget(m_search, 1);
    m_cardsLabel->setBuddy(m_cards);
    // Empty items make the places that retranslate then names by index.
    for (int choice = 0; choice < int(std::size(cardsChoices)); ++choice)
        m_cards->addItem(QString());
    m_cards->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The clear button shows only while there is text to clear, and its icon comes from the icon
    // theme, whose first lookup would hold up the window's start: it is added with the first text.
    connect(
        m_search, &QLineEdit::textChanged, m_search, [this] { m_search->setClearButtonEnabled(true); },
        Qt::SingleShotConnection);
    m_search->setObjectName(QStringLiteral("lineEditSearchCall"));
    m_cards->setObjectName(QStringLiteral("comboBoxShowContacts"));

    // Ctrl+F goes to the search from anywhere in the window.
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, m_search, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    addAction(find);

    // The first item added moved the current index from -1 to 0. With the connections to
    // tellFilter made last, building the bar emits no filterChanged.
    retranslate();
    connect(m_cards, &QComboBox::currentIndexChanged, this, &LogFilterBar::tellFilter);
    connect(m_search, &QLineEdit::textChanged, this, &LogFilterBar::tellFilter);
}

LogFilter LogFilterBar::filter() const
{
    // An index of -1, for no current item, is read as the first row.
    const int choice = std::max(0, m_cards->currentIndex());
    return LogFilter(cardsChoices[choice].cards, m_search->text());
}

void LogFilterBar::clearSearch()
{
    m_search->clear();
}

void LogFilterBar::tellFilter()
{
    Q_EMIT filterChanged(filter());
}

void LogFilterBar::retranslate()
{
    m_cardsLabel->setText(tr("Show:"));
    for (int choice = 0; choice < int(std::size(cardsChoices)); ++choice)
        m_cards->setItemText(choice, tr(cardsChoices[choice].text));
    m_search->setPlaceholderText(tr("Search call"));
    m_search->setToolTip(tr("Shows the contacts whose call contains this text (Ctrl+F)"));
}

void LogFilterBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
