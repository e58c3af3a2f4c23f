#pragma once

#include <QDateTime>
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws a document's text objects (Tekstobjekt). On a page the number is
// that of the page drawn: fixed while a header or footer is drawn, from the
// object's place for the body. Where there are no pages (the editor) each
// object shows its name in brackets.
class Tekstobjekttegner : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The drawer of `dokument`'s layout, registered (and owned by the
    // document) the first time.
    static Tekstobjekttegner &for_(QTextDocument &dokument);

    // Pages: `antall` of them, each `sidehoyde` high in the layout (0: no pages).
    void settSider(int antall, double sidehoyde);
    // The page a header or footer is drawn on (from 1); 0 lets the place decide.
    void settFastSide(int side) { m_fastSide = side; }
    void settTidspunkt(const QDateTime &naa) { m_naa = naa; }
    // The text an object shows at `y` in the layout.
    QString tekst(const QTextFormat &format, double y) const;

    QSizeF intrinsicSize(QTextDocument *dokument, int posisjon, const QTextFormat &format) override;
    void drawObject(QPainter *maler, const QRectF &rute, QTextDocument *dokument, int posisjon,
                    const QTextFormat &format) override;

private:
    explicit Tekstobjekttegner(QObject *eier);

    int m_antall = 0;
    double m_sidehoyde = 0;
    int m_fastSide = 0;
    QDateTime m_naa;
};
