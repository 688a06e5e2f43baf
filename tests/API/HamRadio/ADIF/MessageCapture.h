/*
 * Swaps Qt's process-wide message handler for one that records into a static list, and puts the
 * former handler back at the end. Captures share that list, so they must not overlap: the end of
 * one empties the list for the others too.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what goes to Qt's message output while it lives, instead of printing it.
class MessageCapture
{
public:
    MessageCapture() { m_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture()
    {
        // The handler goes back first, so that later messages no longer reach the list being
        // cleared.
        qInstallMessageHandler(m_previous);
        messages().clear();
    }

    // A copy's destructor would clear the list early.
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    bool contains(QtMsgType type, const QString &text) const
    {
        for (const auto &message : std::as_const(messages())) {
            if (message.first == type && message.second.contains(text))
                return true;
        }
        return false;
    }

    int count(QtMsgType type) const
    {
        int n = 0;
        for (const auto &message : std::as_const(messages()))
            n += message.first == type ? 1 : 0;
        return n;
    }

    QStringList all() const
    {
        QStringList texts;
        for (const auto &message : std::as_const(messages()))
            texts.append(message.second);
        return texts;
    }

private:
    static QList<QPair<QtMsgType, QString>> &messages()
    {
        static QList<QPair<QtMsgType, QString>> list;
        return list;
    }
    // Static because Qt takes a plain function pointer.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        messages().append({ type, text });
    }

    QtMessageHandler m_previous = nullptr;
};
