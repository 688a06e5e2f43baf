#include "Qrz.h"

#include "HttpGet.h"
#include "LogMessage.h"
#include "NetworkModule.h"
#include "QrzAnswer.h"
#include "ReplyOutcome.h"
#include "TransferTimeout.h"
#include "VarnelConfig.h"

#include <QDir>

#include <utility>

namespace {

// A value of the service's query: every character with a meaning inside an address is escaped,
// so that a password holding ";", "&", "#", "=", "%", "+" or blanks arrives whole.
QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

const QLatin1String sessionTimeout("Session Timeout");

// How the service says that it holds no record of a call sign: "Not found: " and the call sign.
bool tellsNotFound(const QString &error)
{
    return error.startsWith(QLatin1String("Not found"), Qt::CaseInsensitive);
}

// An error that comes without a key ("Invalid session key", "Session Timeout") means that the
// session the lookup was sent with is gone.
bool endsTheSession(const QrzSession &answered)
{
    return answered.value(QrzSession::Key).isNull() || answered.value(QrzSession::Error) == sessionTimeout;
}

} // namespace

Qrz::Qrz(const QString &agentName, const QString &application, const QString &version, int majorVersion,
    int minorVersion, const QString &organisation, QObject *parent)
    : QObject(parent)
    , m_agentName(agentName)
    , m_application(application)
    , m_version(version)
    , m_majorVersion(majorVersion)
    , m_minorVersion(minorVersion)
    , m_organisation(organisation)
    , m_serviceUrl(QString::fromUtf8(VarnelConfig::callbookUrl))
    , m_requestTimeout(defaultRequestTimeoutMs)
{
    m_lookupDeadline.setSingleShot(true);
    m_lookupDeadline.setTimerType(Qt::PreciseTimer);
    connect(&m_lookupDeadline, &QTimer::timeout, this, &Qrz::onLookupTimedOut);
}

Qrz::~Qrz()
{
    // Requests still running go with the client, their connections closed; none of them may reach
    // this half-destroyed client.
    abandon(std::exchange(m_loginReply, nullptr));
    abandon(std::exchange(m_lookupReply, nullptr));
}

void Qrz::setCredentials(const QString &username, const QString &password)
{
    if (username != m_username || password != m_password)
        m_credentialsRefused = false;
    m_username = username;
    m_password = password;
}

void Qrz::lookupCallsign(const QString &callsign)
{
    cancelLookup(); // also tells a failure report still queued for the older lookup that it is stale
    m_callsignData.clear();
    const qsizetype slash = callsign.indexOf(QLatin1Char('/'));
    m_lastCallsign = slash < 0 ? callsign : callsign.left(slash);
    // A login already in flight serves this lookup too, and counts towards its bound.
    m_loginsForLookup = m_loginReply ? 1 : 0;
    m_loginFailure.clear();
    m_lookupRetried = false;
    m_lookupDeadline.start(m_lookupTimeout);

    if (m_session.value(QrzSession::Key).isEmpty()) {
        m_lookupWaiting = true;
        login();
    } else {
        sendLookup();
    }
}

void Qrz::cancelLookup()
{
    ++m_lookupSerial;
    m_lookupWaiting = false;
    m_lookupDeadline.stop();
    abandon(std::exchange(m_lookupReply, nullptr));
}

void Qrz::login()
{
    if (m_loginReply)
        return;
    if (m_credentialsRefused) {
        VLOG_INFO() << "Callbook: no login with the refused credentials; lookup given up";
        m_lookupWaiting = false;
        failLookup(tr("The callbook service refused the user name or the password; correct them in the "
                      "General Settings."));
        return;
    }
    if (m_loginsForLookup >= maxLoginsPerLookup) {
        VLOG_WARN() << "Callbook: no session after" << m_loginsForLookup << "logins; lookup given up";
        m_lookupWaiting = false;
        const QString noSession
            = tr("The callbook service opened no session in %1 logins.").arg(m_loginsForLookup);
        failLookup(m_loginFailure.isEmpty() ? noSession : noSession + QLatin1Char(' ') + m_loginFailure);
        return;
    }
    ++m_loginsForLookup;
    m_session.clear();

    const QString agent
        = m_agentName + QString::number(m_majorVersion) + QLatin1Char('.') + QString::number(m_minorVersion);
    VLOG_DEBUG() << "Callbook: logging in";
    m_loginReply
        = sendRequest(QLatin1String("username=") + queryValue(m_username) + QLatin1String(";password=")
            + queryValue(m_password) + QLatin1String(";agent=") + queryValue(agent));
}

void Qrz::sendLookup()
{
    m_lookupWaiting = false;
    VLOG_DEBUG() << "Callbook: looking a call sign up";
    m_lookupReply = sendRequest(QLatin1String("s=") + queryValue(m_session.value(QrzSession::Key))
        + QLatin1String(";callsign=") + queryValue(m_lastCallsign));
}

HttpGet *Qrz::sendRequest(const QString &query)
{
    m_session.setValue(QrzSession::Message, QString());
    m_session.setValue(QrzSession::Error, QString());
    QUrl url = m_serviceUrl;
    url.setQuery(query, QUrl::StrictMode);
    auto *request = new HttpGet(url, m_requestTimeout, this);
    connect(request, &HttpGet::finished, this, [this, request] { replyFinished(request); });
    request->start();
    return request;
}

void Qrz::abandon(HttpGet *request)
{
    if (!request)
        return;
    request->abort();
    request->deleteLater();
}

void Qrz::replyFinished(HttpGet *pReply)
{
    if (!pReply)
        return;
    pReply->deleteLater();
    // Anything else is the answer to an abandoned lookup.
    if (pReply == m_loginReply) {
        m_loginReply = nullptr;
        handleLoginReply(pReply);
    } else if (pReply == m_lookupReply) {
        m_lookupReply = nullptr;
        handleLookupReply(pReply);
    }
}

void Qrz::handleLoginReply(HttpGet *reply)
{
    QrzAnswer answer;
    const QString failure = readAnswer(*reply, "login", &answer);
    if (!failure.isEmpty()) {
        m_loginFailure = failure;
        if (m_lookupWaiting)
            login();
        return;
    }
    takeSession(answer.session());

    const QString error = answer.session().value(QrzSession::Error);
    if (!error.isEmpty()) {
        // The service answers a login only with a key or with the reason it refused the account.
        const QString text = withoutSecrets(error);
        VLOG_WARN() << "Callbook: login refused:" << text;
        m_credentialsRefused = true;
        if (m_lookupWaiting) {
            m_lookupWaiting = false;
            failLookup(tr("The callbook service refused the login: %1").arg(text));
        }
        return;
    }
    if (m_session.value(QrzSession::Key).isEmpty()) {
        VLOG_WARN() << "Callbook: login answered without a session key";
        m_loginFailure = tr("The callbook service answered the login without a session key.");
        if (m_lookupWaiting)
            login();
        return;
    }
    VLOG_DEBUG() << "Callbook: session opened";
    if (m_lookupWaiting)
        sendLookup();
}

void Qrz::handleLookupReply(HttpGet *reply)
{
    QrzAnswer answer;
    const QString failure = readAnswer(*reply, "lookup", &answer);
    if (!failure.isEmpty()) {
        failLookup(failure);
        return;
    }
    takeSession(answer.session());

    const QString error = answer.session().value(QrzSession::Error);
    if (!error.isEmpty()) {
        const QString text = withoutSecrets(error);
        if (endsTheSession(answer.session())) {
            m_session.setValue(QrzSession::Key, QString());
            // Once per lookup: a service that ends every new session at once must not keep it busy.
            if (!m_lookupRetried) {
                VLOG_DEBUG() << "Callbook: session ended:" << text << "- logging in again";
                m_lookupRetried = true;
                m_lookupWaiting = true;
                login();
                return;
            }
        }
        VLOG_INFO() << "Callbook: lookup answered:" << text;
        if (tellsNotFound(error))
            reportNotFound();
        else
            failLookup(text);
        return;
    }
    // An answer with a session and no record is the service's other way of saying it knows no
    // such call sign.
    if (!answer.hasCallsign()) {
        VLOG_INFO() << "Callbook: lookup answered without call sign data";
        reportNotFound();
        return;
    }

    m_callsignData = answer.callsignData();
    m_lookupDeadline.stop();
    VLOG_DEBUG() << "Callbook: call sign data received";
    const QrzCallsignData &data = m_callsignData;
    emit callsignDataRetrieved(data.value(QrzCallsignData::Call), data.value(QrzCallsignData::FName),
        data.value(QrzCallsignData::Name), data.value(QrzCallsignData::Addr1),
        data.value(QrzCallsignData::Addr2), data.value(QrzCallsignData::Zip),
        data.value(QrzCallsignData::Country), data.value(QrzCallsignData::Email));
}

QString Qrz::readAnswer(const HttpGet &reply, const char *requestName, QrzAnswer *answer) const
{
    // Only codes are logged: the address carries the credentials or the key.
    const ReplyOutcome outcome = reply.outcome();
    switch (outcome.kind()) {
    case ReplyOutcome::Kind::HttpStatus:
        VLOG_WARN() << "Callbook:" << requestName << "failed with HTTP status" << outcome.httpStatus();
        return tr("The callbook service answered with HTTP status %1.").arg(outcome.httpStatus());
    case ReplyOutcome::Kind::TimedOut:
        VLOG_WARN() << "Callbook:" << requestName << "got no complete answer within" << m_requestTimeout
                    << "ms";
        return tr("The callbook service did not answer in time.");
    case ReplyOutcome::Kind::TooLarge:
        VLOG_WARN() << "Callbook: the answer to the" << requestName << "grew past" << HttpGet::maxAnswerBytes
                    << "bytes and was given up";
        return tr("The callbook service's answer was too large.");
    case ReplyOutcome::Kind::NetworkError:
        VLOG_WARN() << "Callbook:" << requestName << "failed with network error" << outcome.networkError();
        return tr("The request to the callbook service failed (network error %1).")
            .arg(outcome.networkError());
    case ReplyOutcome::Kind::NoNetworkModule:
        VLOG_ERROR() << "Callbook: the" << requestName << "was not sent:" << outcome.errorString();
        return tr("The callbook service cannot be asked: the program's network module %1 is missing or "
                  "damaged. Installing the program again restores it.")
            .arg(QDir::toNativeSeparators(NetworkModule::fileName()));
    case ReplyOutcome::Kind::Answered:
        break;
    }
    *answer = QrzAnswer::fromDocument(reply.body());
    if (!answer->isComplete()) {
        // The reader quotes the document in its messages, and a document can quote the request.
        VLOG_WARN() << "Callbook: the answer to the" << requestName
                    << "could not be read:" << withoutSecrets(answer->errorString());
        return tr("The callbook service sent an answer that could not be read.");
    }
    return QString();
}

void Qrz::takeSession(const QrzSession &answered)
{
    // The key and the counters stay until an answer brings new ones; message and error belong
    // to this answer alone.
    m_session.mergeFrom(answered);
    m_session.setValue(QrzSession::Message, answered.value(QrzSession::Message));
    m_session.setValue(QrzSession::Error, answered.value(QrzSession::Error));
}

QString Qrz::withoutSecrets(QString text) const
{
    for (const QString &secret : { m_password, m_username, m_session.value(QrzSession::Key) }) {
        if (secret.isEmpty())
            continue;
        text.replace(secret, QLatin1String("***"));
        text.replace(queryValue(secret), QLatin1String("***"));
    }
    return text;
}

void Qrz::failLookup(const QString &reason)
{
    reportOnLookup([this, reason](const QString &callsign) { emit lookupFailed(callsign, reason); });
}

void Qrz::reportNotFound()
{
    reportOnLookup([this](const QString &callsign) { emit callsignNotFound(callsign); });
}

void Qrz::reportOnLookup(const std::function<void(const QString &callsign)> &report)
{
    m_lookupDeadline.stop();
    // Also a lookup that ends before it sends anything reports after lookupCallsign() returned.
    QMetaObject::invokeMethod(
        this,
        [this, serial = m_lookupSerial, callsign = m_lastCallsign, report] {
            if (serial == m_lookupSerial)
                report(callsign);
        },
        Qt::QueuedConnection);
}

void Qrz::onLookupTimedOut()
{
    // The lookup ends here, also while a login for it is still on its way: a later lookup starts
    // afresh.
    abandon(std::exchange(m_loginReply, nullptr));
    const QString loginFailure = std::exchange(m_loginFailure, QString());
    cancelLookup();
    VLOG_WARN() << "Callbook: lookup given up after" << m_lookupTimeout << "ms";
    const QString timedOut
        = tr("The callbook lookup did not come to an end within %1 s.").arg((m_lookupTimeout + 999) / 1000);
    failLookup(loginFailure.isEmpty() ? timedOut : timedOut + QLatin1Char(' ') + loginFailure);
}
