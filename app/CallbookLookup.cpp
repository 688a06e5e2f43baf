/*
 * Joins a callbook client to a panel: data found goes straight to the panel's fields, while an
 * unknown call sign or a failed request becomes a translated notice.
 */
#include "CallbookLookup.h"

#include "CallbookPanel.h"
#include "Qrz.h"

CallbookLookup::CallbookLookup(Qrz &client, CallbookPanel &panel, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_panel(panel)
{
    connect(&m_client, &Qrz::callsignDataRetrieved, &m_panel, &CallbookPanel::showCallsignData);
    // The fields stay empty, as the lookup left them: the notice says why.
    connect(&m_client, &Qrz::callsignNotFound, this, [this](const QString &callsign) {
        m_panel.showNotice(tr("%1 was not found in the callbook.").arg(callsign));
    });
    connect(&m_client, &Qrz::lookupFailed, this, [this](const QString &callsign, const QString &reason) {
        // Both texts are filled in by one arg() call, so a "%2" inside callsign stays as it is.
        m_panel.showNotice(tr("The callbook lookup of %1 failed: %2").arg(callsign, reason));
    });
}

void CallbookLookup::lookUp(const QString &callsign)
{
    m_panel.clear();
    m_client.lookupCallsign(callsign);
}

void CallbookLookup::clear()
{
    m_client.cancelLookup();
    m_panel.clear();
}
