#include "core/portfetch.h"

#include "connector/connector.h"
#include "connector/profile.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/textroutines.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

constexpr int PortLength = 10;
constexpr int PortReadSize = 20;
constexpr int IniValueLength = 254;
const char* const PortService = "PortServer";
const char* const GuestUser = "Gestir";

const QString& settingsSection()
{
    static const QString s = QStringLiteral("Socket Drangur");
    return s;
}

const QString& settingsFileName()
{
    static const QString s = QStringLiteral("Drangur.ini");
    return s;
}

// The file the port is written to: the configuration folder's drangur.ini
// when it can be read, else the current folder's (created when missing).
QString portFile()
{
    const QString inConfig = connector::findFileNoCase(FaWindowsMoppu(), settingsFileName());
    if (SkraTil(inConfig))
        return inConfig;
    const QString inCurrent = connector::findFileNoCase(QDir::currentPath(), settingsFileName());
    return inCurrent.isEmpty() ? QDir::current().filePath(settingsFileName()) : inCurrent;
}

// Digits only, 1 to 65535.
bool isPort(const QString& text)
{
    return digitsValue(text, 65535) >= 1;
}

} // namespace

bool Faportnr(const QString& tjonusta, int32_t gluggi)
{
    char reply[PortLength];
    char record[connector::StatusRecordSize];
    gBeidniStada.toRecord(record);
    gTengingarNumer = connector::opnaFR(gluggi, PortService, GuestUser, reply, sizeof reply, record);
    gBeidniStada.fromRecord(record);
    SkrifaLogg(QStringLiteral("búið að kalla á opna portserver"));
    if (gTengingarNumer <= 0) {
        SkrifaLogg(QStringLiteral("fékk ekki port ") + QString::number(gTengingarNumer));
        return false;
    }

    bool written = false;
    if (KallaABeidni(SaekjaPort, tjonusta, 1) == 0) {
        QString row;
        if (LesaSvar(row, PortReadSize) == 0) {
            // Only a port goes into the settings file: anything else (blanks,
            // a line break with an entry of its own after it) would leave the
            // connector with a wrong address or a changed setting.
            const QString port = row.left(PortLength).trimmed();
            if (isPort(port))
                written = connector::writeProfileString(portFile(), settingsSection(), tjonusta, port);
            else
                SkrifaLogg(QStringLiteral("Ógilt port frá portþjóni: ") +
                           QString(port).replace('\n', ' ').replace('\r', ' ') + ' ');
        }
    }

    gBeidniStada.toRecord(record);
    connector::lokaFR(int16_t(gTengingarNumer), record);
    gBeidniStada.fromRecord(record);
    return written;
}

QString LesaIni(const QString& skra, const QString& hluti, const QString& lykill)
{
    QString path = skra;
    if (!skra.isEmpty() && QFileInfo(skra).fileName() == skra) {
        path = connector::findFileNoCase(FaWindowsMoppu(), skra);
        if (path.isEmpty())
            return QStringLiteral("unknown");
    }
    const QString value = connector::readProfileString(path, hluti, lykill);
    if (value.isEmpty())
        return QStringLiteral("unknown");
    return value.left(IniValueLength);
}

QString FaWindowsMoppu()
{
    return connector::configFolder();
}

} // namespace core
