#pragma once

#include "QsoRow.h"

#include <QString>

class Adif;
class QslLayoutItem;

// Decides what each item of a layout shows on the label of one contact: the text of a text item,
// and whether a tick or an ellipse with a conditional Id is drawn at all.
class QslLabelContent
{
public:
    enum PortableOperation { NotPortable, Portable, Mobile, MaritimeMobile, AeronauticalMobile };

    // The own call sign is the contact's station call sign, else its operator, else the station
    // call sign of the settings. The band table of adif must outlive this object.
    QslLabelContent(const QsoRow &contact, const QString &stationCallsign, const Adif &adif);

    QString ownCallsign() const { return m_ownCallsign; }
    PortableOperation portableOperation() const { return m_portableOperation; }
    bool isQslReceived() const { return m_qslReceived; }
    // A label of several contacts thanks for a card when any of them has been received.
    void setQslReceived(bool received) { m_qslReceived = received; }

    // The own call sign of a contact: its station call sign, else its operator, else the station
    // call sign of the settings.
    static QString ownCallsignOf(const QsoRow &contact, const QString &stationCallsign);

    // False for a conditional mark whose condition this contact does not meet.
    bool showsItem(const QslLayoutItem &item) const;
    // The text a text item shows; empty for an Id that names nothing to show.
    QString text(const QslLayoutItem &item) const;

    // The pattern with YYYY, MM, Mon and DD taken from an ADIF date (YYYYMMDD).
    static QString formatDate(const QString &pattern, const QString &adifDate);
    // The pattern with HH, MM and SS taken from an ADIF time (HHMM or HHMMSS).
    static QString formatTime(const QString &pattern, const QString &adifTime);

private:
    static PortableOperation portableOperationOf(const QString &callsign);
    QString bandText(int bandFormat) const;

    QsoRow m_contact;
    const Adif *m_adif;
    QString m_ownCallsign;
    PortableOperation m_portableOperation;
    bool m_qslReceived;
};
