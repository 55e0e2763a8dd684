/*
 * Holds the program's project list, built once at start-up. Position 0 always holds a
 * pseudo-project, and real projects sit at positions 1..Anz(). ClearData, TakeRecords, InsertEmpty
 * and DeleteEntry keep this layout while they release or take ownership of projects. getNrOr0 and
 * ValidNr let pupil numbers that name no project fall back to the pseudo-project. toOverview and
 * getSpaceMinMax read the list without changing it.
 */
#include "data/UProjektData.h"

#include "platform/UExceptions.h"
#include "platform/UStringGrid.h"

#include <algorithm>
#include <climits>
#include <memory>

// Created during static initialization, so the list already holds its pseudo-project before any
// other code runs.
TProjektData* ProjektData = new TProjektData;

TProjektData::TProjektData()
{
    reserve(100);
    add(TProjekt::CreateNull());
}

TProjektData::~TProjektData() = default;

void TProjektData::ClearData()
{
    // The list owns every project, so each is deleted before clearList drops the pointers.
    for (TSchPro* p : std::as_const(FItems))
        delete p;
    clearList();
    add(TProjekt::CreateNull());
    ModSaved(QString());
    // Counts every emptying, including the ones TakeRecords does through ClearData.
    ++FClearCount;
}

void TProjektData::TakeRecords(TData& Source)
{
    // Taking from itself would release the records that are being taken, so that case is refused.
    // A list of another data type is refused as well.
    if (&Source == this || Source.getDataType() != dtPro)
        throw Exception(QStringLiteral("TProjektData.TakeRecords: Listen passen nicht zusammen"));
    ClearData();
    // Source keeps its own pseudo-project; only positions 1.. move. The emptying then uses
    // clearList, unlike ClearData above, so the moved projects are not released, and the
    // pseudo-project is put back at position 0.
    TSchPro* pseudo = Source.items(0);
    for (int pos = 1; pos < Source.count(); ++pos)
        add(Source.items(pos));
    Source.clearList();
    Source.add(pseudo);
}

TProjekt* TProjektData::getNr(int i) const
{
    // Anz() is count()-1, so i may be 1..count()-1; position 0, the pseudo-project, is reached
    // through getNr0 instead.
    if (i < 1 || i > Anz())
        throw Exception(QStringLiteral("UProjektData.getNr: ungueltige Projektnummer: %1").arg(i));
    return static_cast<TProjekt*>(FItems.at(i));
}

TProjekt* TProjektData::getNr0() const
{
    return static_cast<TProjekt*>(items(0));
}

QString TProjektData::MaxAnzText()
{
    return QStringLiteral("Es sind höchstens %1 Projekte möglich.").arg(MaxAnz);
}

TProjekt* TProjektData::getNrOr0(int nr) const
{
    // Example: with 12 projects, nr 40 gives ValidNr 0 and so the pseudo-project; nr 7 gives
    // position 7.
    return static_cast<TProjekt*>(FItems.at(ValidNr(nr)));
}

void TProjektData::InsertEmpty(int Index, TStringGrid& WriteTo)
{
    // Position 0 belongs to the pseudo-project.
    if (Index < 1 || Index > Anz() + 1)
        throw Exception(QStringLiteral("UProjektData.InsertEmpty: ungueltige Projektnummer: %1").arg(Index));
    // The unique_ptr frees the new project if insert throws. Ownership passes to the list only
    // after insert returns. Index Anz()+1 appends at the end.
    auto p = std::make_unique<TProjekt>(Index);
    insert(Index, p.get());   // the list owns it from here
    const TProjekt* added = p.release();
    WriteTo.setRowTexts(Index, added->ToZeile());
}

void TProjektData::DeleteEntry(int Index)
{
    // getNr checks Index and throws before anything is removed; only then is the pointer dropped
    // from the list and deleted.
    TProjekt* p = getNr(Index);
    removeAt(Index);
    delete p;
}

QStringList TProjektData::getRecCaptions() const
{
    return {QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("MinJgSt"), QStringLiteral("MaxJgSt"),
            QStringLiteral("MinTeiln"), QStringLiteral("MaxTeiln"), QStringLiteral("Geschl"), QStringLiteral("gesp")};
}

QStringList TProjektData::getRecCaptionWidthExample() const
{
    return {QStringLiteral("999"), QStringLiteral("123456789012345678901234567890"),
            QStringLiteral("MinJgSt"), QStringLiteral("MaxJgSt"), QStringLiteral("MinTeiln"),
            QStringLiteral("MaxTeiln"), QStringLiteral("Geschl"), QStringLiteral("gesp")};
}

void TProjektData::toOverview(TStringGrid& Grid) const
{
    Grid.setRowCount(Anz() + 2);
    // Row r shows position r-1, so row 1 shows the pseudo-project. Its state column stays empty,
    // as does the state column of any project with no entries.
    for (int r = 1; r <= Anz() + 1; ++r) {
        auto* p = static_cast<TProjekt*>(FItems.at(r - 1));
        QString state;
        // Examples: teilnmax 20 with 23 entries gives "+3"; teilnmin 8 with 5 entries gives "-3";
        // a count within the range gives "ok".
        if (r > 1 && p->eintanz != 0) {
            // 64-bit: the differences cannot overflow.
            if (p->eintanz > p->teilnmax)
                state = QLatin1Char('+') + QString::number(qint64(p->eintanz) - p->teilnmax);
            else if (p->eintanz < p->teilnmin)
                state = QLatin1Char('-') + QString::number(qint64(p->teilnmin) - p->eintanz);
            else
                state = QStringLiteral("ok");
        }
        Grid.setCell(0, r, QString::number(p->nr));
        Grid.setCell(1, r, p->name);
        Grid.setCell(2, r, QString::number(p->eintanz));
        Grid.setCell(3, r, state);
        Grid.setObject(0, r, p);
    }
    Grid.setFixedRows(1);
}

void TProjektData::getSpaceMinMax(int& min, int& max) const
{
    // Summed in 64 bits so that up to MaxAnz projects of up to 20000 participants each cannot
    // overflow before the clamp.
    qint64 lo = 0;
    qint64 hi = 0;
    for (int i = 1; i <= Anz(); ++i) {
        const TProjekt* p = getNr(i);
        lo += p->teilnmin;
        hi += p->teilnmax;
    }
    min = int(std::clamp<qint64>(lo, INT_MIN, INT_MAX));
    max = int(std::clamp<qint64>(hi, INT_MIN, INT_MAX));
}
