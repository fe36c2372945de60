// The zip container of a book: its parts read out of the container's bytes
// and written into a new file, through libzip loaded on first use.
#include "workbook/zipcontainer.h"

#include "workbook/bookdata.h"

#include <QFile>
#include <QLibrary>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <type_traits>

namespace workbook::detail {

namespace {

// The zip library is loaded the first time a book is read or written, not
// when the program starts: it brings a cryptography library with it, and
// most sessions never open a book. Without it every book is refused.
struct ZipLibrary {
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_source_function) source_function = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_set_file_compression) set_file_compression = nullptr;
    decltype(&::zip_close) close = nullptr;
    bool loaded = false;
};

const ZipLibrary& zipLibrary()
{
    static const ZipLibrary library = [] {
        ZipLibrary z;
        QLibrary lib(QStringLiteral(KORVALE_LIBZIP));
        bool all = lib.load();
        const auto resolve = [&](auto& function, const char* name) {
            using Function = std::remove_reference_t<decltype(function)>;
            function = all ? reinterpret_cast<Function>(lib.resolve(name)) : nullptr;
            all = all && function;
        };
        resolve(z.error_init, "zip_error_init");
        resolve(z.error_fini, "zip_error_fini");
        resolve(z.source_buffer_create, "zip_source_buffer_create");
        resolve(z.open_from_source, "zip_open_from_source");
        resolve(z.source_free, "zip_source_free");
        resolve(z.get_num_entries, "zip_get_num_entries");
        resolve(z.stat_init, "zip_stat_init");
        resolve(z.stat_index, "zip_stat_index");
        resolve(z.fopen_index, "zip_fopen_index");
        resolve(z.fread, "zip_fread");
        resolve(z.fclose, "zip_fclose");
        resolve(z.discard, "zip_discard");
        resolve(z.open, "zip_open");
        resolve(z.source_buffer, "zip_source_buffer");
        resolve(z.source_function, "zip_source_function");
        resolve(z.file_add, "zip_file_add");
        resolve(z.set_file_compression, "zip_set_file_compression");
        resolve(z.close, "zip_close");
        z.loaded = all;
        return z;
    }();
    return library;
}

// A part made in pieces as the zip library reads it: each read takes what
// is left of the current piece, then the next. The part must come to the
// size its header was given; anything else fails the write.
struct PiecesReader {
    PartPieces& pieces;
    qint64 size;
    QByteArrayView piece;
    qint64 given = 0;

    zip_int64_t read(char* out, zip_uint64_t room)
    {
        zip_uint64_t n = 0;
        while (n < room) {
            if (piece.isEmpty()) {
                if (!pieces.next(&piece))
                    return -1;
                if (piece.isEmpty())
                    break;
            }
            const qsizetype k = qsizetype(std::min<zip_uint64_t>(room - n, zip_uint64_t(piece.size())));
            std::memcpy(out + n, piece.data(), size_t(k));
            piece = piece.sliced(k);
            n += zip_uint64_t(k);
        }
        given += qint64(n);
        if (given > size || (n == 0 && given != size))
            return -1;
        return zip_int64_t(n);
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t command)
    {
        PiecesReader& r = *static_cast<PiecesReader*>(self);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            r.pieces.restart();
            r.piece = {};
            r.given = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return r.read(static_cast<char*>(data), len);
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            if (len < sizeof(zip_stat_t))
                return -1;
            auto* st = static_cast<zip_stat_t*>(data);
            zipLibrary().stat_init(st);
            st->size = zip_uint64_t(r.size);
            st->mtime = std::time(nullptr);
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return zip_int64_t(sizeof(zip_stat_t));
        }
        case ZIP_SOURCE_ERROR: {
            // The library's error pair: the part could not be made.
            if (len < 2 * sizeof(int))
                return -1;
            const int error[2] = {ZIP_ER_INTERNAL, 0};
            std::memcpy(data, error, sizeof error);
            return zip_int64_t(sizeof error);
        }
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            return -1;
        }
    }
};

} // namespace

qint64 measureParts(PartPieces& pieces, const std::function<bool(QByteArrayView)>& look)
{
    pieces.restart();
    qint64 size = 0;
    for (QByteArrayView piece;;) {
        if (!pieces.next(&piece))
            return -1;
        if (piece.isEmpty())
            return size;
        if (look && !look(piece))
            return -1;
        size += piece.size();
    }
}

bool unzipParts(const QByteArray& bytes, std::vector<ZipPart>* parts, WorkbookError* error)
{
    const ZipLibrary& zip = zipLibrary();
    if (!zip.loaded) {
        *error = refused(QStringLiteral("Ekki tókst að lesa vinnubókina"));
        return false;
    }
    zip_error_t zerr;
    zip.error_init(&zerr);
    zip_source_t* src = zip.source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!src) {
        zip.error_fini(&zerr);
        *error = refused(QStringLiteral("Ekki tókst að lesa vinnubókina"));
        return false;
    }
    zip_t* za = zip.open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    zip.error_fini(&zerr);
    if (!za) {
        zip.source_free(src);
        *error = refused(QStringLiteral("Skráin er ekki vinnubók"));
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip.get_num_entries(za, 0);
    if (n < 0 || n > kMaxEntries) {
        *error = tooManyParts();
        ok = false;
    }
    // The sizes the directory gives, every one checked before anything is
    // unpacked: a book past the limits is refused at once.
    struct Entry {
        zip_uint64_t index, size;
        QString name;
    };
    std::vector<Entry> files;
    qint64 total = 0;
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        zip.stat_init(&st);
        if (zip.stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            *error = damaged(QString::number(i));
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (st.size > zip_uint64_t(kMaxPartBytes)) {
            *error = partTooLarge(name);
            ok = false;
            break;
        }
        total += qint64(st.size);
        if (total > kMaxTotalBytes) {
            *error = partsTooLarge();
            ok = false;
            break;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            *error = refused(QStringLiteral("Vinnubókin er læst með lykilorði"));
            ok = false;
            break;
        }
        files.push_back({zip_uint64_t(i), st.size, name});
    }
    parts->reserve(files.size());
    for (size_t k = 0; ok && k < files.size(); ++k) {
        const Entry& entry = files[k];
        zip_file_t* f = zip.fopen_index(za, entry.index, 0);
        if (!f) {
            *error = damaged(entry.name);
            ok = false;
            break;
        }
        // Never more than the directory gives (and the limits allow): a
        // part that unpacks longer is damaged, however long it would be.
        QByteArray data(qsizetype(entry.size), Qt::Uninitialized);
        zip_int64_t got = 0;
        while (got < zip_int64_t(entry.size)) {
            const zip_int64_t r = zip.fread(f, data.data() + got, entry.size - zip_uint64_t(got));
            if (r <= 0)
                break;
            got += r;
        }
        // A part longer than it says, or one whose check sum fails, is damage.
        char extra = 0;
        const bool whole = got == zip_int64_t(entry.size) && zip.fread(f, &extra, 1) == 0;
        zip.fclose(f);
        if (!whole) {
            *error = damaged(entry.name);
            ok = false;
            break;
        }
        parts->push_back({entry.name, std::move(data)});
    }
    zip.discard(za);
    return ok;
}

bool zipParts(const QString& path, const std::vector<OutPart>& parts)
{
    const ZipLibrary& zip = zipLibrary();
    if (!zip.loaded)
        return false;
    int zerr = 0;
    zip_t* za = zip.open(QFile::encodeName(path).constData(), ZIP_TRUNCATE | ZIP_CREATE, &zerr);
    if (!za)
        return false;
    bool ok = true;
    // The readers of the parts made in pieces live until the file is closed.
    std::vector<std::unique_ptr<PiecesReader>> readers;
    for (const OutPart& part : parts) {
        zip_source_t* src = nullptr;
        if (part.pieces) {
            readers.push_back(std::make_unique<PiecesReader>(PiecesReader{*part.pieces, part.size, {}}));
            src = zip.source_function(za, &PiecesReader::callback, readers.back().get());
        } else {
            src = zip.source_buffer(za, part.data.constData(), zip_uint64_t(part.data.size()), 0);
        }
        const zip_int64_t at =
            src ? zip.file_add(za, part.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            if (src)
                zip.source_free(src);
            ok = false;
            break;
        }
        // The fastest deflate: the parts are XML, which packs well at any level.
        zip.set_file_compression(za, zip_uint64_t(at), ZIP_CM_DEFLATE, 1);
    }
    if (!ok || zip.close(za) != 0) {
        zip.discard(za);
        return false;
    }
    return true;
}

} // namespace workbook::detail
