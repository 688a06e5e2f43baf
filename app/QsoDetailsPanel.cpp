#include "QsoDetailsPanel.h"

#include "AdifCatalogue.h"
#include "LineEditWidth.h"
#include "LogMessage.h"
#include "LogTableModel.h"
#include "QsoRowReader.h"
#include "WholeTextToolTip.h"
#include "ui_QsoDetailsPanel.h"

#include <QEvent>
#include <QFontMetrics>

#include <utility>

QsoDetailsPanel::QsoDetailsPanel(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::QsoDetailsPanel>())
{
    ui->setupUi(this);

    // A date or a time is never shown cut: its field is as wide as the longest value of its form.
    // The column of frequency, band and mode holds a frequency to the kilohertz in the microwave
    // bands, every band name and every mode name the chart knows.
    const QString date = QStringLiteral("8888/88/88");
    const QString time = QStringLiteral("88:88:88");
    const std::pair<QLineEdit *, QString> widest[] = {
        { ui->lineEditQsoDetailsDate, date },
        { ui->lineEditQsoDetailsStart, time },
        { ui->lineEditQsoDetailsEnd, time },
        { ui->lineEditQsoDetailsFrequency, QStringLiteral("8888.888") },
    };
    for (const auto &[field, text] : widest)
        field->setMinimumWidth(widthShowingWhole(*field, text));
    // The field fits the mode widest in its font, and so every other; only that one is measured
    // as a whole field.
    const QFontMetrics metrics = ui->lineEditQsoDetailsMode->fontMetrics();
    QString widestMode;
    int widestAdvance = -1;
    for (const QString &mode : AdifCatalogue::modeNames()) {
        const int advance = metrics.horizontalAdvance(mode);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widestMode = mode;
        }
    }
    ui->lineEditQsoDetailsMode->setMinimumWidth(widthShowingWhole(*ui->lineEditQsoDetailsMode, widestMode));
    // A name or a place longer than its field is read whole on hovering it.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        new WholeTextToolTip(field);
}

QsoDetailsPanel::~QsoDetailsPanel() = default;

std::optional<QString> QsoDetailsPanel::showContact(const QSqlDatabase &db, qint64 rowId)
{
    QsoRowReader reader(db);
    const std::optional<QsoRow> contact = reader.read(rowId);
    if (!contact) {
        if (!reader.lastError().isEmpty())
            VLOG_ERROR() << "The details of contact" << rowId << "could not be read:" << reader.lastError();
        return std::nullopt;
    }

    struct Detail
    {
        QLineEdit *field;
        const char *name;
        QString (*formatted)(QStringView);
    };
    const Detail details[] = {
        { ui->lineEditQsoDetailsCall, "CALL", nullptr },
        { ui->lineEditQsoDetailsStart, "TIME_ON", &LogTableModel::formattedTime },
        { ui->lineEditQsoDetailsEnd, "TIME_OFF", &LogTableModel::formattedTime },
        { ui->lineEditQsoDetailsRstSent, "RST_SENT", nullptr },
        { ui->lineEditQsoDetailsRstRcvd, "RST_RCVD", nullptr },
        { ui->lineEditQsoDetailsGrid, "GRIDSQUARE", nullptr },
        { ui->lineEditQsoDetailsName, "NAME", nullptr },
        { ui->lineEditQsoDetailsCountry, "COUNTRY", nullptr },
        { ui->lineEditQsoDetailsFrequency, "FREQ", nullptr },
        { ui->lineEditQsoDetailsBand, "BAND", nullptr },
        { ui->lineEditQsoDetailsMode, "MODE", nullptr },
        { ui->lineEditQsoDetailsQth, "QTH", nullptr },
        { ui->lineEditQsoDetailsDate, "QSO_DATE", &LogTableModel::formattedDate },
    };
    for (const Detail &detail : details) {
        const QString value = contact->value(QLatin1String(detail.name));
        detail.field->setText(detail.formatted ? detail.formatted(value) : value);
        // A field too narrow for its text shows the text's beginning.
        detail.field->setCursorPosition(0);
    }
    return contact->value(QStringLiteral("CALL"));
}

void QsoDetailsPanel::clear()
{
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->clear();
}

void QsoDetailsPanel::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
