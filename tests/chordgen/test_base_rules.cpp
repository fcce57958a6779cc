// The checker catches each kind of broken line and names its number.
#include "chordgen/base_rules.h"
#include "chords/chord_record.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// A base line from a tablature written string 6 first; the mask follows the
// tablature unless a mask is given.
QString line(const char *head, const char *tab61, const char *variant, const char *fingers)
{
    // The tablature must parse on the standard guitar, since it is dereferenced. baseTab() gives
    // the token order the base line uses.
    const QString tab = Fingering::fromTablature(QString::fromUtf8(tab61), standardGuitar())->baseTab();
    // The mask holds 96 characters, 16 fret places for each of six strings, all '0' to start.
    QString mask(96, u'0');
    const QStringList tokens = tab.split(u' ');
    for (int s = 0; s < tokens.size() && s < 6; ++s)
        if (tokens[s] != "X")
            mask[s * 16 + tokens[s].toInt()] = u'1';
    // The head already holds three '@'-separated fields, so the line reads head, tab, variant,
    // fingers and mask, with the mask last.
    return QStringLiteral("%1@%2@%3@%4@").arg(QString::fromUtf8(head), tab, QString::fromUtf8(variant),
                                             QString::fromUtf8(fingers))
           + mask;
}

// Variant "1.1" reads as one variant in all, this being number 1, as the count and number cases
// below rely on.
const QString goodAm = line("9@m@9", "X 0 2 2 1 0", "1.1", "013200");

// Problems with a line number; the checker also lists every chord missing
// from such a tiny base, which these cases do not look at.
std::vector<RuleProblem> lineProblems(const QStringList &lines)
{
    std::vector<RuleProblem> problems;
    for (const RuleProblem &problem : checkChordBaseLines(lines))
        if (problem.lineNumber > 0)
            problems.push_back(problem);
    return problems;
}

} // namespace

TEST(BaseRules, AGoodLinePassesAndMissingChordsAreListed)
{
    EXPECT_TRUE(lineProblems({goodAm}).empty());
    const auto all = checkChordBaseLines({goodAm});
    // The only line covers A minor, so each other selectable chord gives exactly one problem.
    EXPECT_EQ(all.size(), theory::selectableChords().size() - 1); // every selectable chord but A minor
    // The whole-base problems come first, with line number 0.
    EXPECT_EQ(all.front().lineNumber, 0);
    EXPECT_TRUE(all.front().reason.contains(QStringLiteral("нет аккорда")));
}

TEST(BaseRules, CatchesEachBrokenRuleOnItsLine)
{
    QString shiftedMask = goodAm;
    // The mask is the last 96 characters, so index size - 95 is the first string block's fret 1.
    shiftedMask.replace(shiftedMask.size() - 96 + 1, 1, u'1'); // string 1 also at fret 1
    struct Case {
        const char *what;
        QStringList lines;
        int lineNumber;
        const char *reasonPart;
    } cases[] = {
        {"too few fields", {goodAm, QStringLiteral("9@m@9@0 1 2 2 0 X@1.1@013200")}, 2, "полей"},
        {"a mask that disagrees with the tablature", {shiftedMask}, 1, "маска"},
        {"a note outside the chord", {line("9@m@9", "X 0 2 2 1 1", "1.1", "113200")}, 1, "не из аккорда"},
        {"a missing chord tone", {line("9@m@9", "X 0 2 2 X 0", "1.1", "003200")}, 1, "не звучит нужная"},
        {"the bass not lowest", {line("9@m@9", "0 0 2 2 1 0", "1.1", "013200")}, 1, "нижняя нота"},
        {"a slash bass on a kind without one", {line("9@sus4@4", "0 0 2 2 3 0", "1.1", "032100")}, 1, "бас должен"},
        {"a lower finger above a higher one", {line("9@m@9", "X 0 2 2 1 0", "1.1", "031200")}, 1, "выше по грифу"},
        {"one finger on two frets", {line("9@m@9", "X 0 2 2 1 0", "1.1", "011200")}, 1, "разных ладах"},
        {"a finger on a muted string", {line("9@m@9", "X 0 2 2 1 0", "1.1", "013201")}, 1, "стоит палец"},
        {"a barre over an open string", {line("2@\xD0\x9C@6", "2 X 0 2 3 2", "1.1", "241001")}, 1, "баррэ"},
        {"two inner muted strings", {line("9@m@9", "X 0 X X 1 0", "1.1", "010000")}, 1, "внутренней"},
        {"a stretch of four frets", {line("7@\xD0\x9C@7", "3 2 0 0 0 7", "1.1", "400012")}, 1, "растяжка"},
        {"a count that disagrees with the lines", {line("9@m@9", "X 0 2 2 1 0", "2.1", "013200")}, 1, "число вариантов"},
        {"a variant number outside the count", {line("9@m@9", "X 0 2 2 1 0", "1.2", "013200")}, 1, "номер варианта"},
        {"the same shape twice", {line("9@m@9", "X 0 2 2 1 0", "2.1", "013200"), line("9@m@9", "X 0 2 2 1 0", "2.2", "013200")}, 2, "уже есть"},
        {"a power chord over a skipped string", {line("4@5@4", "X 7 X 4 0 0", "1.1", "001040")}, 1, "через струну"},
        {"an open string under a hand up the neck", {line("11@m7b5@11", "7 X 0 4 6 5", "1.1", "231004")}, 1, "открытая струна под рукой"},
        {"a ring finger behind a little-finger barre", {line("11@\xD0\x9C@11", "X 2 1 4 4 2", "1.1", "344120")}, 1, "под баррэ"},
        {"a shorter form before its full shape",
         {line("5@\xD0\x9C@5", "X X 3 2 1 1", "2.1", "112300"), line("5@\xD0\x9C@5", "1 3 3 2 1 1", "2.2", "112431")}, 1, "стоит раньше"},
        {"a shorter form that is no easier",
         {line("5@\xD0\x9C@5", "1 3 3 2 1 1", "2.1", "112431"), line("5@\xD0\x9C@5", "1 3 3 2 1 X", "2.2", "012431")}, 2, "не легче"},
        {"a variant number used twice", {line("9@m@9", "X 0 2 2 1 0", "2.1", "013200"), line("9@m@9", "5 7 7 5 5 5", "2.1", "111431")}, 2, "повторяется"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = lineProblems(c.lines);
        bool found = false;
        // A case passes if any reported problem matches both line and reason; other problems may
        // be reported beside it.
        for (const RuleProblem &problem : problems)
            found = found || (problem.lineNumber == c.lineNumber && problem.reason.contains(QString::fromUtf8(c.reasonPart)));
        // The streamed message is built only on failure, showing the first reason or saying none
        // came.
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem reported")
                                                : problems.front().reason.toStdString());
    }
}

// The small F after its barre is a book's short form and passes.
TEST(BaseRules, ABooksShortFormAfterItsFullShapePasses)
{
    // The same two F lines as the "shorter form before its full shape" case, in the opposite
    // order.
    const QStringList lines{line("5@\xD0\x9C@5", "1 3 3 2 1 1", "2.1", "112431"),
                            line("5@\xD0\x9C@5", "X X 3 2 1 1", "2.2", "112300")};
    const auto problems = lineProblems(lines);
    // front() is reached only when the expectation fails, so problems is then non-empty.
    EXPECT_TRUE(problems.empty()) << problems.front().reason.toStdString();
}
