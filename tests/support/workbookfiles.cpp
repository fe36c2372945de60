#include "workbookfiles.h"

#include "core/textroutines.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <zip.h>

namespace testing {

ShowingInto::ShowingInto(const QString& folder)
{
    QDir().mkpath(folder);
    core::userSettings()->setValue(kDownloadsKey, folder);
    forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
        launched << r;
        return 0;
    });
}

ShowingInto::~ShowingInto()
{
    forms::setLaunchHandler(nullptr);
}

QMap<QString, QByteArray> zipEntries(const QByteArray& data)
{
    QMap<QString, QByteArray> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    zip_error_fini(&err);
    if (!za) {
        if (src)
            zip_source_free(src);
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            continue;
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        if (got == zip_int64_t(st.size))
            out.insert(QString::fromUtf8(st.name), bytes);
    }
    zip_discard(za);
    return out;
}

QMap<QString, QByteArray> zipEntries(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? zipEntries(f.readAll()) : QMap<QString, QByteArray>();
}

QByteArray zipBytes(const QMap<QString, QByteArray>& entries)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    zip_source_keep(out);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        zip_source_t* s = zip_source_buffer(za, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        zip_file_add(za, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(za);
    QByteArray bytes;
    if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(out);
        zip_source_seek(out, 0, SEEK_SET);
        bytes.resize(qsizetype(size));
        zip_source_read(out, bytes.data(), zip_uint64_t(size));
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

bool hasOpenpyxl()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray runPython(const QString& script, const QStringList& arguments, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return QByteArray();
    }
    const QByteArray out = p.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

QByteArray runPythonFile(const QString& name, const QStringList& arguments, QString* error)
{
    QFile f(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/tests/support/workbooks/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no script ") + name;
        return QByteArray();
    }
    return runPython(QString::fromUtf8(f.readAll()), arguments, error);
}

} // namespace testing
