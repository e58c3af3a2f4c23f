/*
 * Seals and opens stored e-mail passwords with libsodium's secretbox under a base64 key of exactly
 * crypto_secretbox_KEYBYTES bytes. forsegl produces Merke followed by base64 of a random nonce and
 * the authenticated ciphertext. apne reverses this and returns text without Merke unchanged apart
 * from trimming, so passwords stored in clear still read. Every function that calls into libsodium
 * first calls klar to initialise the library.
 */
#include "epostpassord.h"

#include <QByteArray>

#include <sodium.h>

namespace Epostpassord {

namespace {

std::optional<QByteArray> nokkelBytes(const QString &nokkel)
{
    // Strict decoding: any character outside base64, or a decoded length other than the key size,
    // rejects the key.
    const auto dekodet = QByteArray::fromBase64Encoding(nokkel.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodet || dekodet.decoded.size() != int(crypto_secretbox_KEYBYTES))
        return std::nullopt;
    return dekodet.decoded;
}

bool klar()
{
    // sodium_init returns 1 when already initialised and -1 on failure, so repeated calls are
    // harmless.
    return sodium_init() >= 0;
}

}

QString nyNokkel()
{
    if (!klar())
        return {};
    QByteArray nokkel(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(nokkel.data()));
    const QString tekst = QString::fromLatin1(nokkel.toBase64());
    // The raw key bytes are wiped once their base64 text exists; only the text leaves the
    // function.
    sodium_memzero(nokkel.data(), size_t(nokkel.size()));
    return tekst;
}

bool gyldigNokkel(const QString &nokkel)
{
    return nokkelBytes(nokkel).has_value();
}

bool erForseglet(const QString &lagret)
{
    return lagret.startsWith(Merke);
}

std::optional<QString> forsegl(const QString &klartekst, const QString &nokkel)
{
    const std::optional<QByteArray> n = nokkelBytes(nokkel);
    if (!n || !klar())
        return std::nullopt;
    const QByteArray data = klartekst.toUtf8();
    // Layout: nonce first, then MAC and ciphertext as crypto_secretbox_easy writes them, so the
    // output is NONCEBYTES + MACBYTES longer than the UTF-8 text.
    QByteArray ut(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + data.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(ut.data());
    // A fresh random nonce per call means sealing the same password twice gives different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(data.constData()),
                          quint64(data.size()), nonce, reinterpret_cast<const unsigned char *>(n->constData()));
    return Merke + QString::fromLatin1(ut.toBase64());
}

std::optional<QString> apne(const QString &lagret, const QString &nokkel)
{
    // Text without Merke is taken as a password stored in clear.
    if (!erForseglet(lagret))
        return lagret.trimmed();
    const std::optional<QByteArray> n = nokkelBytes(nokkel);
    if (!n || !klar())
        return std::nullopt;
    const auto dekodet = QByteArray::fromBase64Encoding(lagret.mid(Merke.size()).trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype hode = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Anything shorter than nonce plus MAC cannot be a sealed value.
    if (!dekodet || dekodet.decoded.size() < hode)
        return std::nullopt;
    const QByteArray &inn = dekodet.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(inn.constData());
    // The plaintext is the decoded length minus nonce and MAC.
    QByteArray klartekst(inn.size() - hode, Qt::Uninitialized);
    // A wrong key or any altered byte fails the MAC check and gives nullopt.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(klartekst.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(inn.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(n->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(klartekst);
}

}
