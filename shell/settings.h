// The one way to the settings that the desktop program keeps between runs, each named with its
// default in settings_keys.h. Behind it, QSettings under the names that CTethraApp gives the
// application; every read says what to take when a setting was never written.
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class CSettings {
public:
    bool Has(QLatin1StringView key) const { return m_settings.contains(key); }

    QString Text(QLatin1StringView key, const QString& fallback = {}) const {
        return m_settings.value(key, fallback).toString();
    }
    QStringList Texts(QLatin1StringView key) const { return m_settings.value(key).toStringList(); }
    int Number(QLatin1StringView key, int fallback = 0) const {
        return m_settings.value(key, fallback).toInt();
    }
    bool Flag(QLatin1StringView key, bool fallback = false) const {
        return m_settings.value(key, fallback).toBool();
    }
    QByteArray Bytes(QLatin1StringView key) const { return m_settings.value(key).toByteArray(); }
    QVariantList List(QLatin1StringView key) const { return m_settings.value(key).toList(); }

    void Set(QLatin1StringView key, const QVariant& value) { m_settings.setValue(key, value); }

private:
    QSettings m_settings;
};
