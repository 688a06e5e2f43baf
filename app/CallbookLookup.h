#pragma once

#include <QObject>

class CallbookPanel;
class Qrz;

// Looks up the call sign of the contact chosen with a callbook client and shows the answer in a
// callbook panel: the station's data, or a notice why there is none. The client and the panel
// belong to the owner. The panel is emptied as the lookup starts, and only the newest lookup
// reaches it, so it never shows the data of a contact chosen before.
class CallbookLookup : public QObject
{
    Q_OBJECT

public:
    CallbookLookup(Qrz &client, CallbookPanel &panel, QObject *parent = nullptr);

    // Empties the panel and looks callsign up: the answer fills the panel or is told as a notice.
    void lookUp(const QString &callsign);
    // Empties the panel; an answer still on its way is dropped, so that it cannot fill it again.
    void clear();

private:
    Qrz &m_client;
    CallbookPanel &m_panel;
};
