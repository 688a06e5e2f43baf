#include "Updater.h"
#include "ui_Updater.h"

#include "HttpGet.h"
#include "LogMessage.h"
#include "NetworkModule.h"
#include "ReplyOutcome.h"
#include "RoundedCornersMask.h"
#include "TransferTimeout.h"
#include "VarnelConfig.h"

#include <QCloseEvent>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int cornerRadius = 5;
constexpr int animationDuration = 250; // ms
constexpr QSize checkingSize(480, 100);
constexpr int latestVersionHeight = 50;
constexpr int newVersionHeight = 300;
constexpr int releaseNotesHeight = 230;
constexpr int failureReasonHeight = 40;

constexpr QLatin1String dialogStyleSheet("Updater { background-color: rgb(235, 235, 235);}");

// Only a web address with a host becomes a link: the text comes from the network, and the label
// hands whatever it links to the desktop.
bool isBrowsable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

Updater::Updater(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Updater>())
    , m_geometryAnimation(this, "geometry")
    , m_updateUrl(QString::fromUtf8(VarnelConfig::updateUrl))
    , m_requestTimeout(defaultRequestTimeoutMs)
{
    m_ui->setupUi(this);
    // A title and a close box, whatever the platform would give a dialog by default.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    connect(&m_geometryAnimation, &QPropertyAnimation::valueChanged, this, &Updater::onValueChanged);
    connect(&m_geometryAnimation, &QPropertyAnimation::finished, this, &Updater::animationFinished);
    connect(m_ui->pushButtonCancel, &QPushButton::clicked, this, &Updater::onCancelClicked);
}

Updater::~Updater() = default;

void Updater::checkForUpdates()
{
    // A check that overlaps an earlier one supersedes it: the older request is let go.
    abandonRequest();
    auto *request = new HttpGet(m_updateUrl, m_requestTimeout, this);
    connect(request, &HttpGet::finished, this, [this, request] { replyFinished(request); });
    m_reply = request;
    request->start();
}

void Updater::abandonRequest()
{
    if (HttpGet *request = m_reply.data()) {
        m_reply = nullptr;
        request->abort();
        request->deleteLater();
    }
}

void Updater::showChecking()
{
    m_geometryAnimation.stop();
    setDescription(Description::None);
    m_ui->label->clear();

    m_ui->progressBar->show();
    m_ui->label->hide();

    resize(checkingSize);
    setStyleSheet(dialogStyleSheet);
    setRoundedCornersMask(this, cornerRadius, cornerRadius, cornerRadius, cornerRadius);

    setDescription(Description::Checking);
    centreOverParentWindow();
    show();
}

void Updater::replyFinished(HttpGet *pReply)
{
    if (!pReply)
        return;
    pReply->deleteLater();
    if (pReply != m_reply)
        return;
    m_reply = nullptr;
    showEndButton();

    if (failIfRequestFailed(pReply->outcome()))
        return;
    const QString text = UpdateDocument::textOf(pReply->body());
    VLOG_TRACE() << text;
    m_document = UpdateDocument::read(text);
    if (failIfNoRelease())
        return;

    if (isNewerRelease())
        showChecking();
    else
        m_ui->progressBar->hide();
    resizeAnimated(isNewerRelease() ? newVersionHeight : latestVersionHeight);
}

bool Updater::failIfRequestFailed(const ReplyOutcome &outcome)
{
    // A failed request says nothing about releases, whatever its body holds. The code, which the
    // failure's words in the dialog give too, and the network's own words.
    if (outcome.kind() == ReplyOutcome::Kind::HttpStatus
        || outcome.kind() == ReplyOutcome::Kind::NetworkError) {
        if (outcome.networkError() != 0)
            VLOG_ERROR() << qUtf8Printable(QStringLiteral("Network error: %1 (%2)")
                                               .arg(outcome.networkError())
                                               .arg(outcome.errorString()));
    }
    switch (outcome.kind()) {
    case ReplyOutcome::Kind::Answered:
        return false;
    case ReplyOutcome::Kind::HttpStatus:
        VLOG_ERROR() << "Update server answered with HTTP status" << outcome.httpStatus();
        failCheck([status = outcome.httpStatus()] {
            return tr("The update server answered with HTTP status %1.").arg(status);
        });
        return true;
    case ReplyOutcome::Kind::TimedOut:
        VLOG_ERROR() << "Update server sent no complete answer within" << m_requestTimeout << "ms";
        failCheck([] { return tr("The update server did not answer in time."); });
        return true;
    case ReplyOutcome::Kind::TooLarge:
        VLOG_ERROR() << "Update server's answer grew past" << HttpGet::maxAnswerBytes
                     << "bytes and was given up";
        failCheck([] { return tr("The update server's answer was too large."); });
        return true;
    case ReplyOutcome::Kind::NoNetworkModule:
        VLOG_ERROR() << "Update check not sent:" << outcome.errorString();
        failCheck([] {
            return tr("Updates cannot be checked: the program's network module %1 is missing or "
                      "damaged. Installing the program again restores it.")
                .arg(QDir::toNativeSeparators(NetworkModule::fileName()));
        });
        return true;
    case ReplyOutcome::Kind::NetworkError:
        failCheck([code = outcome.networkError()] {
            return tr("The update server could not be reached (network error %1).").arg(code);
        });
        return true;
    }
    return true;
}

bool Updater::failIfNoRelease()
{
    switch (m_document.status()) {
    case UpdateDocument::Status::Read:
        return false;
    case UpdateDocument::Status::InvalidElement: {
        const QString element = m_document.invalidElement();
        VLOG_ERROR() << qUtf8Printable(QStringLiteral("<%1> tag invalid").arg(element));
        failCheck([element] {
            return tr("The update document is damaged: its element %1 holds no text.").arg(element);
        });
        return true;
    }
    case UpdateDocument::Status::ReaderError:
        VLOG_ERROR() << "Error parsing XML response:" << m_document.readerError();
        break;
    case UpdateDocument::Status::NoLastVersion:
        VLOG_ERROR() << "The answer holds no <LastVersion>";
        break;
    case UpdateDocument::Status::NoReleaseNumber:
        VLOG_ERROR() << "The update document holds no readable <ReleaseNumber>";
        failCheck([] { return tr("The update document names no release number."); });
        return true;
    }
    failCheck([] { return tr("The server's answer is not an update document."); });
    return true;
}

void Updater::failCheck(std::function<QString()> reason)
{
    // A silent check stays silent: it has left its log line, and the dialog stays hidden.
    if (!isVisible())
        return;
    m_failureReason = std::move(reason);
    m_geometryAnimation.stop();
    m_ui->progressBar->hide();
    // The reason takes the place of the busy bar, in the box that otherwise shows release notes.
    m_ui->label->setGraphicsEffect(nullptr);
    m_ui->label->show();
    setDescription(Description::CheckFailed);
}

void Updater::fitFailureReason()
{
    // A reason longer than the box (a long file name, a wordier language) makes box and dialog
    // taller, so that it is read whole; the dialog never shrinks below its size while checking.
    QLabel *box = m_ui->label;
    const int boxHeight = std::max(failureReasonHeight, box->heightForWidth(box->width()));
    box->resize(box->width(), boxHeight);
    const int margin = checkingSize.height() - (box->y() + failureReasonHeight);
    const int dialogHeight = std::max(checkingSize.height(), box->y() + boxHeight + margin);
    if (dialogHeight != height()) {
        resize(width(), dialogHeight);
        setRoundedCornersMask(this, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
    }
}

void Updater::onValueChanged(const QVariant &)
{
    // The mask is cut for one size only, so it follows every step of the animation.
    setRoundedCornersMask(this, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
}

void Updater::animationFinished()
{
    m_ui->progressBar->hide();
    if (!isNewerRelease()) {
        setDescription(Description::LatestVersion);
        return;
    }
    setDescription(Description::NewVersion);
    m_ui->label->setText(m_document.releaseNotes());
    m_ui->label->resize(m_ui->label->width(), releaseNotesHeight);
    fadeInReleaseNotes();
}

void Updater::onCancelClicked()
{
    // The check is abandoned: the request let go here is no answer to report.
    if (m_reply) {
        VLOG_ERROR() << qUtf8Printable(QStringLiteral("Network error: %1 (the check was cancelled)")
                                           .arg(int(QNetworkReply::OperationCanceledError)));
        abandonRequest();
    }
    hide();
}

void Updater::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        onCancelClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Updater::closeEvent(QCloseEvent *event)
{
    // The title bar's close box ends the dialog as its button does, in every state.
    onCancelClicked();
    event->accept();
}

void Updater::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showDescription();
    }
    QDialog::changeEvent(event);
}

bool Updater::isNewerRelease() const
{
    return m_document.namesNewerReleaseThan(VarnelConfig::releaseNumber);
}

void Updater::setDescription(Description description)
{
    m_description = description;
    showDescription();
}

void Updater::showDescription()
{
    showEndButton();
    QLabel *label = m_ui->labelDescription;
    label->setTextFormat(m_description == Description::NewVersion ? Qt::RichText : Qt::PlainText);
    if (m_description == Description::CheckFailed) {
        m_ui->label->setText(m_failureReason());
        fitFailureReason();
    }
    switch (m_description) {
    case Description::None:
        label->clear();
        break;
    case Description::Checking:
        label->setText(tr("Checking..."));
        break;
    case Description::LatestVersion:
        label->setText(tr("This is the latest version."));
        break;
    case Description::NewVersion:
        label->setText(newVersionText());
        break;
    case Description::CheckFailed:
        label->setText(tr("The update check failed."));
        break;
    }
}

void Updater::showEndButton()
{
    // The button ends the dialog in every state; while the request runs, it also abandons it.
    m_ui->pushButtonCancel->setText(m_reply ? tr("Cancel") : tr("Close"));
    m_ui->pushButtonCancel->show();
}

QString Updater::newVersionText() const
{
    // Version and address come from the network and must not turn into markup of their own.
    QString text
        = tr("New version available: ").toHtmlEscaped() + m_document.releaseVersion().toHtmlEscaped();
    const QUrl url(m_document.url());
    if (isBrowsable(url)) {
        text += QStringLiteral("   <a href=\"%1\">%2</a>")
                    .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), tr("Download").toHtmlEscaped());
    }
    return text;
}

void Updater::centreOverParentWindow()
{
    if (!parentWidget())
        return;
    const QWidget *window = parentWidget()->window();
    move(window->frameGeometry().topLeft() + window->rect().center() - rect().center());
}

void Updater::resizeAnimated(int height)
{
    // The top left corner of the client area stays where it is; only the height changes.
    m_geometryAnimation.stop();
    m_geometryAnimation.setDuration(animationDuration);
    m_geometryAnimation.setStartValue(geometry());
    m_geometryAnimation.setEndValue(QRect(geometry().topLeft(), QSize(width(), height)));
    m_geometryAnimation.start();
}

void Updater::fadeInReleaseNotes()
{
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.01);
    m_ui->label->setGraphicsEffect(effect);

    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setEasingCurve(QEasingCurve::InQuad);
    fade->setDuration(animationDuration);
    fade->setStartValue(0.01);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_ui->label->show();
}
