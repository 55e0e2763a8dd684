/*
 * Tests the code-page text layer. It covers the Ansi functions that map between bytes and
 * characters and fold letters the code page lacks, and TAnsiLineReader, which reads the program's
 * own files byte for byte and foreign files by their detected encoding. It also covers
 * TAnsiFileWriter, which writes CRLF lines that reach the target only on commit, and the German
 * failure texts. Each test writes its bytes into a QTemporaryDir with writeBytes and reads them
 * back with readAll, or drives the reader and writer directly. Failures are compared as text:
 * inOutErrorOf turns a raised EInOutError into its message, and failureOf does the same for a
 * failed open or commit. Several tests skip where the system cannot provide a full disk, a
 * read-only folder or folder permissions.
 */
#include "platform/UAnsiText.h"
#include "platform/UExceptions.h"
#include "tests/support/UTestFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

class TestAnsiText : public QObject {
    Q_OBJECT

private:
    // Writes the fixture as f.txt in dir and returns its path. A failed open or short write ends
    // the whole run with qFatal rather than letting a test run on wrong data. Later calls in the
    // same folder overwrite the file.
    static QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }
    // Reads every line through open, the path for the program's own files, not openForeign.
    // chunkSize lets a test shrink the reader's buffer. A failed open yields a one-element
    // sentinel list, so it cannot pass for the empty list an empty file gives.
    static QStringList readAll(const QString& path, qsizetype chunkSize = 64 * 1024)
    {
        TAnsiLineReader reader(chunkSize);
        if (!reader.open(path))
            return {QStringLiteral("<not opened>")};
        QStringList lines;
        QString line;
        while (reader.readLine(line))
            lines.append(line);
        return lines;
    }
    // The text of the EInOutError that work raises.
    template <typename Work>
    static QString inOutErrorOf(Work work)
    {
        try {
            work();
        } catch (const EInOutError& e) {
            return e.message();
        }
        return QStringLiteral("<nothing raised>");
    }

    // The message of writing a line into path: of the open when it fails,
    // else of the commit; "<nothing raised>" when both succeed.
    static QString failureOf(const QString& path)
    {
        TAnsiFileWriter writer;
        QString reason;
        // A failed open reports its reason through the out parameter instead of raising. The
        // reason is therefore formatted with FileCreateError, as the program shows it.
        if (!writer.open(path, &reason))
            return FileCreateError(path, reason);
        writer.writeLine(QStringLiteral("neu"));
        // Commit writes out what is buffered and replaces the target, so a failure there surfaces
        // as EInOutError.
        return inOutErrorOf([&] { writer.commit(); });
    }

private slots:
    // All 256 bytes decode to 256 characters, one each, and encode back unchanged. The mapping is
    // therefore one-to-one over the whole byte range, and every decoded character counts as
    // encodable.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Ansi::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Ansi::encode(text), all);
        QVERIFY(Ansi::isEncodable(text));
    }

    void knownCharacters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // Bytes the code page leaves undefined map to the code point of the same value, 0x81 to
        // U+0081, which keeps the byte round trip complete.
        QTest::newRow("undefined 81") << 0x81 << 0x81;
        QTest::newRow("low quote") << 0x84 << 0x201E;
        QTest::newRow("undefined 8D") << 0x8D << 0x8D;
        QTest::newRow("Z caron") << 0x8E << 0x017D;
        QTest::newRow("undefined 8F 90") << 0x8F << 0x8F;
        QTest::newRow("undefined 90") << 0x90 << 0x90;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("undefined 9D") << 0x9D << 0x9D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("a umlaut") << 0xE4 << 0xE4;
        QTest::newRow("sharp s") << 0xDF << 0xDF;
    }
    // Checks both directions: the byte decodes to the code point, and that single character
    // encodes back to the one byte.
    void knownCharacters()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        QCOMPARE(int(Ansi::decodeByte(uchar(byte)).unicode()), unicode);
        QCOMPARE(Ansi::encode(QString(QChar(char16_t(unicode)))), QByteArray(1, char(byte)));
    }

    void charactersOutsideBecomeQuestionMarks()
    {
        const QString text = QStringLiteral("a\u0100b\u4E2D") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c");
        QCOMPARE(Ansi::encode(text), QByteArray("a?b??c"));
        QVERIFY(!Ansi::isEncodable(text));
        QVERIFY(!Ansi::isEncodable(QChar(0x0100)));
    }

    void foldLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // The input text itself names the row.
        const auto row = [](const char* text, const char* folded) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(folded);
        };
        // Without their marks.
        row("Şahin Jülide", "Sahin Jülide");
        row("Ayşe Çelik", "Ayse Çelik");
        row("Popović Mikołaj", "Popovic Mikolaj");
        row("Dvořák Jiří", "Dvorák Jirí");
        row("İlkay Ağaoğlu", "Ilkay Agaoglu");
        row("Ștefănescu Țurcan", "Stefanescu Turcan");
        row("Kővári Űrsula", "Kovári Ursula");
        row("Nguyễn Thị Ơn", "Nguyen Thi On");
        row("Ųla Ėglė", "Ula Egle");
        // The letters that do not decompose.
        row("Yılmaz", "Yilmaz");
        row("Łukaszewicz Małgorzata", "Lukaszewicz Malgorzata");
        row("Đorđe Đurić", "Dorde Duric");
        row("Ħamrun Ħaġar ħ", "Hamrun Hagar h");
        row("Ŧŧ", "Tt");
        row("Ŀŀ ĸ ſ", "Ll k s");
        // The capital sharp s has no byte, so it folds to the small sharp s, which has one.
        row("STRAUẞ", "STRAUß");
        // A letter and a combining mark that the code page has as one
        // letter becomes it; a mark left alone goes.
        row("Mu\u0308ller", "Müller");
        row("S\u0327ahin", "Sahin");
        row("x\u0301y", "xy");
        // What has no base letter in the code page stays.
        row("李明", "李明");
        row("Ωmega Şen", "Ωmega Sen");
        row("Ǆemal", "Ǆemal");
        row("Anna 😀", "Anna 😀");
        row("", "");
    }

    void foldLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(Ansi::foldLetters(text), folded);
    }

    void foldKeepsEveryCharacterWithAByte_data()
    {
        QTest::addColumn<int>("byte");
        // One row per byte, named by its two-digit hex value.
        for (int b = 0; b < 256; ++b)
            QTest::newRow(qPrintable(QStringLiteral("0x%1").arg(b, 2, 16, QLatin1Char('0')))) << b;
    }

    // Folding touches only characters without a byte, so every decodable character must pass
    // unchanged.
    void foldKeepsEveryCharacterWithAByte()
    {
        QFETCH(int, byte);
        const QChar c = Ansi::decodeByte(uchar(byte));
        QCOMPARE(Ansi::foldLetters(QString(c)), QString(c));
        // Also among letters that are folded.
        QCOMPARE(Ansi::foldLetters(QStringLiteral("Ş") + c + QStringLiteral("ł")), QStringLiteral("S") + c + QStringLiteral("l"));
    }

    // CR, LF and CRLF each end a line. CRLF is one end, but LF followed by CR is two. A last line
    // without an end is still returned, and an empty file gives no line.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        // a, CRLF, LF gives an empty second line, and b, CR, CR gives an empty fourth line before
        // c.
        QTest::newRow("mixed") << QByteArray("a\r\n\nb\r\rc") << QStringList{"a", "", "b", "", "c"};
        QTest::newRow("no last end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        // The explicit length keeps the NUL byte in the array, and the reader keeps it as an
        // ordinary character of the line.
        QTest::newRow("nul byte kept") << QByteArray("a\0b\n", 4) << QStringList{QString::fromLatin1("a\0b", 3)};
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, bytes);
        QCOMPARE(readAll(path), lines);
        // Wherever a read chunk ends, the lines are the same.
        for (qsizetype chunk : {1, 2, 3})
            QCOMPARE(readAll(path, chunk), lines);
    }

    void crLfAcrossChunkBoundary()
    {
        // The reader works in 64 KiB chunks; a CR LF split by the boundary is one line end.
        QByteArray bytes(64 * 1024 - 1, 'x');
        // 65 535 x's put the CR on the last byte of the first chunk and the LF on the first byte
        // of the next. A reader that ended the line at the CR without looking on would turn the LF
        // into an extra empty line and return three lines.
        bytes += "\r\nsecond\r\n";
        QTemporaryDir dir;
        const QStringList lines = readAll(writeBytes(dir, bytes));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).size(), 64 * 1024 - 1);
        QCOMPARE(lines.at(1), QStringLiteral("second"));
    }

    // peek returns raw bytes from the current read position without moving it, whether they are
    // already buffered or still in the file. At the end of the file it returns an empty array.
    void peekTakesNothing()
    {
        QTemporaryDir dir;
        TAnsiLineReader reader;
        QVERIFY(reader.open(writeBytes(dir, QByteArray("first\r\nsecond\r\nthird"))));
        QCOMPARE(reader.peek(3), QByteArray("fir"));
        QString line;
        QVERIFY(reader.readLine(line));
        QCOMPARE(line, QStringLiteral("first"));
        // From where reading stands, what is buffered and what is not.
        QCOMPARE(reader.peek(100), QByteArray("second\r\nthird"));
        QVERIFY(reader.readLine(line));
        QCOMPARE(line, QStringLiteral("second"));
        QVERIFY(reader.readLine(line));
        QCOMPARE(line, QStringLiteral("third"));
        QCOMPARE(reader.peek(10), QByteArray());
    }

    // 3 MiB without a line end must come back as one line of exactly that many characters, so a
    // line may span many chunks.
    void longLine()
    {
        QByteArray bytes(3 * 1024 * 1024, 'y');
        QTemporaryDir dir;
        const QStringList lines = readAll(writeBytes(dir, bytes));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).size(), bytes.size());
    }

    // Every byte except CR and LF goes through the writer and the reader unchanged. The raw
    // contents show that the writer ends each line with CR LF.
    void bytesRoundTripThroughFiles()
    {
        QByteArray line;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                line.append(char(b));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.txt"));
        TAnsiFileWriter writer;
        QVERIFY(writer.open(path));
        writer.writeLine(Ansi::decode(line));
        writer.writeLine(QStringLiteral("zwei"));
        writer.commit();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), line + "\r\nzwei\r\n");
        QCOMPARE(readAll(path), (QStringList{Ansi::decode(line), QStringLiteral("zwei")}));
    }

    void readErrorRaises()
    {
        // Opens, but every read fails.
        const QString path = QStringLiteral("/proc/self/mem");
        TAnsiLineReader reader;
        QVERIFY(reader.open(path));
        QString line;
        // A failed read raises EInOutError, with the read message and the path, instead of
        // returning false.
        QCOMPARE(inOutErrorOf([&] { reader.readLine(line); }), QStringLiteral("Fehler beim Lesen der Datei ") + path);
    }

    // utf16 says which encoding openForeign should report. Rows without a UTF-16 mark expect
    // line-by-line decoding: each line is UTF-8 if it is valid UTF-8, and Windows-1252 otherwise.
    void foreignFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf16");
        QTest::addColumn<QStringList>("lines");
        const QByteArray bom("\xEF\xBB\xBF");
        const QStringList umlauts{QStringLiteral("Müller"), QStringLiteral("Weiß")};
        QTest::newRow("BOM") << bom + QByteArray("M\xC3\xBCller\r\nWei\xC3\x9F") << false << umlauts;
        QTest::newRow("BOM, ASCII") << bom + QByteArray("Meier\nBerg") << false
                                    << QStringList{QStringLiteral("Meier"), QStringLiteral("Berg")};
        QTest::newRow("BOM alone") << bom << false << QStringList();
        // A line that is no UTF-8 is Windows-1252, after a BOM too.
        QTest::newRow("BOM, a 1252 line") << bom + QByteArray("Wei\xDF") << false << QStringList{QStringLiteral("Weiß")};
        QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller\rWei\xC3\x9F\n") << false << umlauts;
        // Umlauts written as a letter and a combining diaeresis come in as
        // the one character the data files hold.
        QTest::newRow("UTF-8, combining marks") << QByteArray("Mu\xCC\x88ller\nWei\xC3\x9F") << false << umlauts;
        QTest::newRow("UTF-8, four bytes") << QByteArray("a\xF0\x9F\x98\x80") << false
                                           << QStringList{QStringLiteral("a\U0001F600")};
        QTest::newRow("ASCII") << QByteArray("Meier\r\n") << false << QStringList{QStringLiteral("Meier")};
        QTest::newRow("Windows-1252") << QByteArray("M\xFCller\r\nWei\xDF") << false << umlauts;
        // Lines added in another editor: each line as its bytes say.
        QTest::newRow("UTF-8, then a 1252 line") << QByteArray("M\xC3\xBCller\r\nWei\xDF") << false << umlauts;
        QTest::newRow("1252, then UTF-8 lines")
            << QByteArray("Wei\xDF\nM\xC3\xBCller\nGro\xC3\x9F") << false
            << QStringList{QStringLiteral("Weiß"), QStringLiteral("Müller"), QStringLiteral("Groß")};
        // A line holding both valid UTF-8 and a lone 1252 byte is not valid UTF-8, so the whole
        // line is read as 1252. The two UTF-8 bytes become two characters.
        QTest::newRow("UTF-8 and 1252 in one line") << QByteArray("M\xC3\xBCller Wei\xDF") << false
                                                    << QStringList{QStringLiteral("MÃ¼ller Weiß")};
        QTest::newRow("cut off at the end") << QByteArray("M\xC3\xBCller\n\xC3") << false
                                            << QStringList{QStringLiteral("Müller"), QStringLiteral("Ã")};
        // Overlong forms, encoded surrogates and values above U+10FFFF are not valid UTF-8, so
        // these lines also fall back to 1252 byte by byte.
        QTest::newRow("overlong") << QByteArray("a\xC0\xAF") << false << QStringList{QStringLiteral("aÀ¯")};
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false
                                   << QStringList{QStringLiteral("í\u00A0€")};
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false
                                        << QStringList{QStringLiteral("ô\u0090€€")};
        // UTF-16 after its byte order mark, in either order.
        const QString wide = QStringLiteral("Müller\tJürgen\r\nWeiß\nDvořák\r\U0001F600\r\n");
        const QStringList wideLines{QStringLiteral("Müller\tJürgen"), QStringLiteral("Weiß"), QStringLiteral("Dvořák"),
                                    QStringLiteral("\U0001F600")};
        QByteArray little("\xFF\xFE");
        QByteArray big("\xFE\xFF");
        for (QChar c : wide) {
            little += char(c.unicode() & 0xFF);
            little += char(c.unicode() >> 8);
            big += char(c.unicode() >> 8);
            big += char(c.unicode() & 0xFF);
        }
        QTest::newRow("UTF-16 LE") << little << true << wideLines;
        QTest::newRow("UTF-16 BE") << big << true << wideLines;
        // A mark with nothing after it is still taken as UTF-16 and has no lines.
        QTest::newRow("UTF-16 LE, BOM alone") << QByteArray("\xFF\xFE") << true << QStringList();
        // u followed by the combining diaeresis U+0308 comes in composed, as it does for UTF-8.
        QTest::newRow("UTF-16 LE, combining marks") << QByteArray("\xFF\xFEu\0\x08\x03", 6) << true
                                                    << QStringList{QStringLiteral("ü")};
        // A surrogate without its partner and an odd last byte: U+FFFD.
        QTest::newRow("UTF-16 LE, lone surrogates")
            << QByteArray("\xFF\xFE\x00\xD8" "a\0\x00\xDC\n\0\x3D\xD8", 12) << true
            << QStringList{QStringLiteral("\uFFFDa\uFFFD"), QStringLiteral("\uFFFD")};
        // After a and its zero byte, the lone b cannot form a code unit.
        QTest::newRow("UTF-16 LE, odd last byte") << QByteArray("\xFF\xFE" "a\0b", 5) << true
                                                  << QStringList{QStringLiteral("a\uFFFD")};
    }

    // Reads each file with three chunk sizes, checking the reported encoding, that the file is not
    // taken as binary, and the lines. Then it reads the file again with open, which must ignore
    // marks and UTF-8 and decode every byte by the code page, splitting lines at CR LF, CR and LF.
    void foreignFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf16);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, bytes);
        // Chunks of one byte: every sequence is cut somewhere.
        for (qsizetype chunk : {qsizetype(1), qsizetype(3), qsizetype(64 * 1024)}) {
            TAnsiLineReader reader(chunk);
            QVERIFY(reader.openForeign(path));
            QCOMPARE(reader.encoding(), utf16 ? TTextEncoding::Utf16 : TTextEncoding::LineByLine);
            QVERIFY(!reader.foreignBinary());
            QStringList got;
            QString line;
            while (reader.readLine(line))
                got.append(line);
            QCOMPARE(got, lines);
        }
        // The program's own files stay Windows-1252, byte for byte.
        QString text = Ansi::decode(bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList own = text.split(QLatin1Char('\n'));
        // A final line end adds no line, so the empty piece after it is dropped.
        if (own.last().isEmpty())
            own.removeLast();
        QCOMPARE(readAll(path), own);
    }

    // The rows set out the binary guess of openForeign. A NUL in the first 64 KiB makes a file
    // binary, and one after it does not. Without a NUL, control bytes decide: the limit lies
    // between one and two per hundred bytes, DEL counts, and TAB, FF and 0x1A do not. Controls
    // past 64 KiB are ignored.
    void foreignBinary_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("binary");
        const QByteArray text = QByteArray("Meier;Hans;10a;m\r\n").repeated(1000);   // 18 000 bytes
        QByteArray pdf = "%PDF-1.4\n" + QByteArray("1 0 obj << /Type /Page >> endobj\n").repeated(200);
        // Truncation puts the NUL at byte 6180, beyond the first 4 KiB, so looking at only 4 KiB
        // would miss it.
        pdf.truncate(6180);
        pdf += QByteArray("\0\x01\x02stream", 9);
        QByteArray noise;
        // 20 000 bytes from 1 to 255, with no NUL and many of them controls, so only the share of
        // controls can make them binary.
        for (int i = 0; i < 20000; ++i)
            noise += char(1 + (i * 7919 + i / 13) % 255);
        QTest::newRow("text") << text << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("NUL at the start") << QByteArray("\0abc", 4) << true;
        QTest::newRow("NUL after 4 KiB") << pdf << true;
        // The NUL here is byte 65 536 and lies in the first 64 KiB; in the next row it is byte 65
        // 537 and outside.
        QTest::newRow("NUL within 64 KiB") << text.repeated(3).left(64 * 1024 - 1) + QByteArray(1, '\0') << true;
        QTest::newRow("NUL after 64 KiB") << text.repeated(4).left(64 * 1024) + QByteArray(1, '\0') << false;
        QTest::newRow("bytes without NUL") << noise << true;
        QTest::newRow("TAB, FF and 0x1A") << QByteArray("a\tb\fc\x1A").repeated(100) << false;
        QTest::newRow("one control in a hundred") << QByteArray(99, 'x') + '\x0B' << false;
        QTest::newRow("two in a hundred") << QByteArray(98, 'x') + "\x01\x7F" << true;
        QTest::newRow("controls after 64 KiB") << text.repeated(4).left(64 * 1024) + QByteArray(5000, '\x02') << false;
        // A UTF-8 mark does not exempt the bytes after it from the NUL check.
        QTest::newRow("UTF-8 BOM, then NUL") << QByteArray("\xEF\xBB\xBF\0", 4) << true;
        // After a UTF-16 mark, zero bytes within characters are no NUL.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEM\0\xFC\0", 6) << false;
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0M\0\xFC", 6) << false;
        // After a UTF-16 byte order mark the characters count as the bytes
        // do.
        const auto utf16 = [](const QString& text, bool bigEndian) {
            QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                                   QStringConverter::Flag::WriteBom);
            return QByteArray(encoder(text));
        };
        const QString line = QStringLiteral("Meier;Hans;10a;m\r\n");
        // Read as UTF-16, the little-endian UTF-32 mark is a UTF-16 mark followed by a NUL
        // character, and the big-endian one starts with NUL bytes. Both are binary.
        QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0M\0\0\0\xFC\0\0\0", 12) << true;
        QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0M\0\0\0\xFC", 12) << true;
        QTest::newRow("UTF-16 LE, a NUL character") << utf16(line + QChar(0) + line, false) << true;
        QTest::newRow("UTF-16 BE, a NUL character") << utf16(line + QChar(0) + line, true) << true;
        // U+0100 and U+0A00 hold a NUL byte, and are text.
        QTest::newRow("UTF-16 LE, NUL bytes only") << utf16(QString(QChar(0x100)) + QChar(0xA00), false) << false;
        QTest::newRow("UTF-16 LE, one control in a hundred") << utf16(QString(99, 'x') + QChar(0x0B), false) << false;
        QTest::newRow("UTF-16 BE, two in a hundred") << utf16(QString(98, 'x') + QChar(1) + QChar(0x7F), true) << true;
        QTest::newRow("UTF-16 LE, TAB, FF and 0x1A") << utf16(QStringLiteral("a\tb\fc\x1A").repeated(100), false)
                                                    << false;
        // The window after a UTF-16 mark is 32 768 characters, that is 64 KiB. The NUL character
        // is character 32 769 here and 32 768 in the next row.
        QTest::newRow("UTF-16 LE, NUL after 64 KiB")
            << utf16(line.repeated(2000).left(32 * 1024), false) + QByteArray(2, '\0') << false;
        QTest::newRow("UTF-16 LE, NUL within 64 KiB")
            << utf16(line.repeated(2000).left(32 * 1024 - 1), false) + QByteArray(2, '\0') << true;
    }

    void foreignBinary()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, binary);
        QTemporaryDir dir;
        TAnsiLineReader reader;
        QVERIFY(reader.openForeign(writeBytes(dir, bytes)));
        QCOMPARE(reader.foreignBinary(), binary);
        // Looking took nothing: the first line is whole.
        QString line;
        // Only the text rows begin with Meier, and only they have a known first line to check.
        if (bytes.startsWith("Meier")) {
            QVERIFY(reader.readLine(line));
            QCOMPARE(line, QStringLiteral("Meier;Hans;10a;m"));
        }
    }

    // openForeign reads the file to detect the encoding and binary content, so the failed read
    // raises there already, where open alone succeeded.
    void foreignReadErrorRaises()
    {
        const QString path = QStringLiteral("/proc/self/mem");
        TAnsiLineReader reader;
        QCOMPARE(inOutErrorOf([&] { reader.openForeign(path); }), QStringLiteral("Fehler beim Lesen der Datei ") + path);
    }

    // A missing file or a folder makes open return false without raising. The writer refuses a
    // folder, and also a path through folders that do not exist.
    void missingFileAndFolderDoNotOpen()
    {
        QTemporaryDir dir;
        TAnsiLineReader reader;
        QVERIFY(!reader.open(dir.filePath(QStringLiteral("missing.txt"))));
        QVERIFY(!reader.open(dir.path()));
        TAnsiFileWriter writer;
        QVERIFY(!writer.open(dir.path()));
        QVERIFY(!writer.open(dir.filePath(QStringLiteral("no/such/folder/x.txt"))));
    }

    // Until commit, the target keeps its old content, and a writer destroyed without commit leaves
    // it that way.
    void cancelledWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = writeBytes(dir, "old\r\n");
        {
            TAnsiFileWriter writer;
            QVERIFY(writer.open(path));
            writer.writeLine(QStringLiteral("new"));
            // destroyed without commit: an error part way through a save
        }
        QCOMPARE(readAll(path), QStringList{QStringLiteral("old")});
    }

    void failedFlushRaisesAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = writeBytes(dir, "old\r\n");
        TAnsiFileWriter writer;
        QVERIFY(writer.open(path));
        // Enough lines to exceed the 1000-byte size limit set below.
        for (int i = 0; i < 10000; ++i)
            writer.writeLine(QStringLiteral("Zeile %1 mit etwas Text darin").arg(i));
        // Files may grow to 1000 bytes only: the buffered rest fails.
        QString raised;
        withFileSizeLimit(1000, [&] { raised = inOutErrorOf([&] { writer.commit(); }); });
        // The message names EFBIG as the reason, in the text becauseOf builds for that code.
        QCOMPARE(raised, QStringLiteral("Fehler beim Schreiben der Datei ") + path + becauseOf(EFBIG));
        QCOMPARE(readAll(path), QStringList{QStringLiteral("old")});
        // Only the original file remains: the failed commit leaves no other file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
    }

    void aFullDiskIsNamedAsTheReason_data()
    {
        // One line stays in the buffer until commit, while 10 000 lines make the writer write
        // before commit. In both cases the error must come from commit and name ENOSPC.
        QTest::addColumn<int>("lines");
        QTest::newRow("all still in the buffer") << 1;
        QTest::newRow("more than the buffer holds") << 10000;
    }
    void aFullDiskIsNamedAsTheReason()
    {
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString path = writeBytes(dir, "old\r\n");
        TAnsiFileWriter writer;
        QVERIFY(writer.open(path));
        // When fillDiskUnder returns 0, the redirection could not be made and the test skips.
        if (fillDiskUnder(dir.path()) == 0)
            QSKIP("the file being written cannot be put on /dev/full");
        for (int i = 0; i < lines; ++i)
            writer.writeLine(QStringLiteral("Zeile %1 mit etwas Text darin").arg(i));
        QCOMPARE(inOutErrorOf([&] { writer.commit(); }),
                 QStringLiteral("Fehler beim Schreiben der Datei ") + path + becauseOf(ENOSPC));
        QCOMPARE(readAll(path), QStringList{QStringLiteral("old")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
    }

    // A failure names its reason in German, also where the system says it
    // only in English.
    void failuresNameTheirReasonInGerman_data()
    {
        // Each name is relative to the test's folder, which holds a file named datei and a folder
        // named nurlesen.
        QTest::addColumn<QString>("name");   // in the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "fehlt/x.txt" << "Die Datei oder das Verzeichnis konnte nicht gefunden werden";
        QTest::newRow("under a file") << "datei/x.txt" << "Ein Teil des Pfades ist kein Verzeichnis";
        // 300 characters exceed the limit on name length.
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << "Der Dateiname ist zu lang";
        // 128 characters of U+00E4 are 256 bytes in UTF-8, so a limit counted in bytes rejects the
        // name although its character count is within it.
        QTest::newRow("too long in bytes") << QString(128, QChar(0xE4)) << "Der Dateiname ist zu lang";
        QTest::newRow("read-only folder") << "nurlesen/x.txt" << "Zugriff verweigert";
    }
    void failuresNameTheirReasonInGerman()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // datei is a plain file, so a path through it fails as not a folder.
        QFile(dir.filePath(QStringLiteral("datei"))).open(QIODevice::WriteOnly);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("nurlesen")));
        // nurlesen gets only read and search rights, so creating a file in it is refused.
        QFile::setPermissions(dir.filePath(QStringLiteral("nurlesen")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Where the process can still write there, as with superuser rights, the row cannot fail,
        // so it skips.
        if (name.startsWith(QLatin1String("nurlesen")) && QFileInfo(dir.filePath(QStringLiteral("nurlesen"))).isWritable())
            QSKIP("running with rights that ignore folder permissions");
        const QString path = dir.filePath(name);
        const QString failure = failureOf(path);
        QVERIFY2(failure.endsWith(QStringLiteral(": ") + reason), qPrintable(failure));
        QVERIFY2(failure.contains(path), qPrintable(failure));
        // No failed open may leave a file behind; datei must be the only file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("datei")});
    }

    // inReadOnlyFolder returns a null string when it cannot make the folder read-only, and the
    // test then skips. A new file and an existing one must both fail with the German read-only
    // reason.
    void aReadOnlyFileSystemIsNamedInGerman()
    {
        QTemporaryDir dir;
        const QString old = writeBytes(dir, "old\r\n");
        const QString fresh = dir.filePath(QStringLiteral("neu.txt"));
        const QString failures = inReadOnlyFolder(dir.path(), [&] {
            return failureOf(fresh) + QLatin1Char('\n') + failureOf(old);
        });
        if (failures.isNull())
            QSKIP("no read-only folder can be made here");
        const QStringList shown = failures.split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], FileCreateError(fresh, QStringLiteral("Das Dateisystem ist schreibgeschützt")));
        // Also where Qt refuses a file that is there in words of its own.
        QCOMPARE(shown[1], FileCreateError(old, QStringLiteral("Das Dateisystem ist schreibgeschützt")));
        // The existing file keeps its content.
        QCOMPARE(readAll(old), QStringList{QStringLiteral("old")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
    }

    // Maps errno codes to German reasons. A code outside the table falls back to the system text
    // from qt_error_string, as EXDEV shows.
    void reasonsOfTheTable_data()
    {
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no permission") << EACCES << "Zugriff verweigert";
        QTest::newRow("not permitted") << EPERM << "Der Vorgang ist nicht erlaubt";
        QTest::newRow("read-only") << EROFS << "Das Dateisystem ist schreibgeschützt";
        QTest::newRow("no space") << ENOSPC << "Kein freier Speicherplatz auf dem Gerät vorhanden";
        QTest::newRow("quota") << EDQUOT << "Das Speicherkontingent ist erschöpft";
        QTest::newRow("too large") << EFBIG << "Die Datei ist zu groß";
        QTest::newRow("not found") << ENOENT << "Die Datei oder das Verzeichnis konnte nicht gefunden werden";
        QTest::newRow("not a folder") << ENOTDIR << "Ein Teil des Pfades ist kein Verzeichnis";
        QTest::newRow("a folder") << EISDIR << "Der Name bezeichnet ein Verzeichnis";
        QTest::newRow("name too long") << ENAMETOOLONG << "Der Dateiname ist zu lang";
        QTest::newRow("disk failing") << EIO << "Ein- oder Ausgabefehler";
        QTest::newRow("another one") << EXDEV << qt_error_string(EXDEV);
    }
    void reasonsOfTheTable()
    {
        QFETCH(int, errorCode);
        QFETCH(QString, reason);
        QCOMPARE(SystemErrorReason(errorCode), reason);
    }

    // Puts the target in its own subfolder so that write rights can be taken from that folder
    // after open. The commit then cannot replace the file: it raises with the EACCES reason and
    // leaves the old content.
    void failedCommitRaisesAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString sub = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkdir(sub));
        const QString path = sub + QStringLiteral("/f.txt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();
        TAnsiFileWriter writer;
        QVERIFY(writer.open(path));
        writer.writeLine(QStringLiteral("new"));
        // The folder goes away before the commit: the rename cannot happen.
        QVERIFY(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(sub).isWritable())
            QSKIP("running with rights that ignore folder permissions");
        QCOMPARE(inOutErrorOf([&] { writer.commit(); }),
                 QStringLiteral("Fehler beim Schreiben der Datei ") + path + becauseOf(EACCES));
        // Write rights come back so that QTemporaryDir can delete the subfolder and its file.
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(readAll(path), QStringList{QStringLiteral("old")});
    }
};

QTEST_GUILESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"
