#pragma once

#include <QColor>
#include <QString>

// One thing a label can show: a field of the contact, a tick, an ellipse or a typed text, with its
// place and size in whole millimetres. Items are plain values; a layout keeps them in two maps.
class QslLayoutItem
{
public:
    enum Type { NoType = 0, Text = 1, CheckMark = 2, Ellipse = 3 };
    enum BandFormat { Frequency = 0, WaveLength = 1 };

    QslLayoutItem() = default;
    QslLayoutItem(const QString &id, bool movable, bool hasCustomText, int type);

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    int x() const { return m_x; }
    void setX(int x) { m_x = x; }
    int y() const { return m_y; }
    void setY(int y) { m_y = y; }
    void setPosition(int x, int y);
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // A movable item is placed once and moves between the available and the used items; one that
    // is not is a template that stays available and is placed as numbered copies.
    bool isMovable() const { return m_movable; }
    void setMovable(bool movable) { m_movable = movable; }

    bool hasCustomText() const { return m_hasCustomText; }
    void setHasCustomText(bool hasCustomText) { m_hasCustomText = hasCustomText; }
    QString customText() const { return m_customText; }
    void setCustomText(const QString &customText) { m_customText = customText; }

    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &dateFormat) { m_dateFormat = dateFormat; }
    QString timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString &timeFormat) { m_timeFormat = timeFormat; }
    int bandFormat() const { return m_bandFormat; }
    void setBandFormat(int bandFormat) { m_bandFormat = bandFormat; }

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // On a label of several contacts: drawn once per contact, each row the layout's row pitch
    // below the one before; otherwise drawn once, for the label's first contact.
    bool repeatsForEachContact() const { return m_repeatsForEachContact; }
    void setRepeatsForEachContact(bool repeats) { m_repeatsForEachContact = repeats; }

    // Instance number of a placed copy; a movable item has no copies, so it always keeps 0.
    int index() const { return m_index; }
    void setIndex(int index);

private:
    QString m_id;
    QString m_name;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    QColor m_color = Qt::black;
    bool m_movable = false;
    bool m_hasCustomText = false;
    QString m_customText;
    QString m_dateFormat = QStringLiteral("DD/MM/YYYY");
    QString m_timeFormat = QStringLiteral("HH:MM");
    int m_bandFormat = Frequency;
    int m_type = NoType;
    int m_index = 0;
    bool m_repeatsForEachContact = false;
};
