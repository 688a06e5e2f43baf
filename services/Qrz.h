#pragma once

#include "QrzCallsignData.h"
#include "QrzSession.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class HttpGet;
class QrzAnswer;

// Client of the QRZ.com XML callbook service. It holds the operator's account and a session with
// the service, logs in by itself whenever it has no session key (and again when the service ends
// the session), looks up one call sign at a time and reports the station's data.
//
// Only the newest lookup counts: a lookup asked while another one is running abandons the older
// one, so an answer never shows up for a contact that is no longer selected. At most one login is
// in flight, and the logins that the client starts by itself are bounded per lookup. Every request
// is given up when its answer is not complete within the request timeout or grows past the size
// of any real answer, and a lookup, its logins included, when it has not come to an end within the
// lookup timeout: so a lookup always ends, in bounded time and memory, whatever the server does.
// A request given up, or abandoned for a newer lookup, lets go of its connection at once.
//
// Once the service has refused the user name or the password, no login is sent with them again:
// repeated failed logins could get the account locked. New credentials lift the block.
//
// User name, password and session key stay inside this class: they go into the request addresses
// only, and neither they nor those addresses are written to any log.
class Qrz : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requestTimeout READ requestTimeout WRITE setRequestTimeout)
    Q_PROPERTY(int lookupTimeout READ lookupTimeout WRITE setLookupTimeout)

public:
    Qrz(const QString &agentName, const QString &application, const QString &version, int majorVersion,
        int minorVersion, const QString &organisation, QObject *parent = nullptr);
    ~Qrz() override;

    // The service's base address; the build's deployment value unless set here.
    QUrl serviceUrl() const { return m_serviceUrl; }
    void setServiceUrl(const QUrl &url) { m_serviceUrl = url; }

    // How long one request may take, from sending it to the end of its answer, in milliseconds.
    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }
    // How long a lookup may take in all, the logins it needs included, in milliseconds.
    int lookupTimeout() const { return m_lookupTimeout; }
    void setLookupTimeout(int milliseconds) { m_lookupTimeout = milliseconds; }

    // What the answers said so far: the session as the latest answers left it, and the call sign
    // data that the latest lookup reported.
    const QrzSession &session() const { return m_session; }
    const QrzCallsignData &callsignData() const { return m_callsignData; }

    // How many logins the client starts for one lookup before it gives up on it.
    static constexpr int maxLoginsPerLookup = 3;
    static constexpr int defaultLookupTimeoutMs = 20000;

public Q_SLOTS:
    // Used from the next login on; sends nothing and keeps a session that exists. Credentials that
    // differ from the refused ones may be tried again.
    void setCredentials(const QString &username, const QString &password);

    // Starts looking up callsign (up to its first "/") and returns at once. The result comes as
    // callsignDataRetrieved, callsignNotFound or lookupFailed, unless a later lookup or
    // cancelLookup() comes first.
    void lookupCallsign(const QString &callsign);

    // Abandons the running lookup, if any: nothing more is reported for it.
    void cancelLookup();

Q_SIGNALS:
    void callsignDataRetrieved(QString qsCall, QString qsFName, QString qsName, QString qsAddr1,
        QString qsAddr2, QString qsZip, QString qsCountry, QString qsEmail);

    // The service answered that it holds no record of callsign.
    void callsignNotFound(const QString &callsign);

    // The lookup of callsign brought no data; reason says why, in words fit for the status bar.
    void lookupFailed(const QString &callsign, const QString &reason);

private Q_SLOTS:
    void replyFinished(HttpGet *pReply);

private:
    void login();
    void sendLookup();
    HttpGet *sendRequest(const QString &query);
    // Lets go of a request at once, its connection included; nothing more is heard of it.
    static void abandon(HttpGet *request);

    void handleLoginReply(HttpGet *reply);
    void handleLookupReply(HttpGet *reply);
    // Reads a reply into answer. When the request failed or the answer cannot be read, it logs
    // the fault and returns the reason in words fit for the user; otherwise an empty text.
    QString readAnswer(const HttpGet &reply, const char *requestName, QrzAnswer *answer) const;
    void takeSession(const QrzSession &answered);
    // Text from the service or about its answer, fit for a log line and for the user: the
    // credentials and the key blanked out, as they are and as they go into an address.
    QString withoutSecrets(QString text) const;
    // Reports the newest lookup as failed, from the event loop, unless a later lookup or
    // cancelLookup() comes first.
    void failLookup(const QString &reason);
    // Reports that the service holds no record of the newest lookup's call sign, as failLookup().
    void reportNotFound();
    void reportOnLookup(const std::function<void(const QString &callsign)> &report);
    // The newest lookup has run out of time: its requests are abandoned and it fails.
    void onLookupTimedOut();

    QString m_agentName;
    QString m_application;
    QString m_version;
    int m_majorVersion;
    int m_minorVersion;
    QString m_organisation;

    QrzSession m_session;
    QrzCallsignData m_callsignData;
    QString m_username;
    QString m_password;

    bool m_credentialsRefused = false; // no login until the credentials change

    QString m_lastCallsign; // of the newest lookup, already cut at its first "/"
    quint64 m_lookupSerial = 0; // counts lookups and cancellations, so a late report can tell it is stale
    bool m_lookupWaiting = false; // the newest lookup waits for a login to bring a key
    bool m_lookupRetried = false; // the newest lookup was sent again after its session ended
    int m_loginsForLookup = 0;
    QString m_loginFailure; // why the latest login for the newest lookup brought no session

    QUrl m_serviceUrl;
    int m_requestTimeout;
    int m_lookupTimeout = defaultLookupTimeoutMs;
    QTimer m_lookupDeadline;
    HttpGet *m_loginReply = nullptr;
    HttpGet *m_lookupReply = nullptr;
};
