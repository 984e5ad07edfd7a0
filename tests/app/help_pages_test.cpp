// What the help pages tell the user, held against the program: the chart
// file example and the advice on comments of the Files page read as the page
// says, and the key texts the Comfort page quotes are those the panel shows.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/main_form.h"
#include "chart/psych_chart.h"
#include "platform/text.h"
#include "tests/app/window_fixture.h"

namespace {

QString HelpPage(const char* name) {
    QFile page(QStringLiteral(HELP_FOLDER "/") + QString::fromLatin1(name));
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

// A page's text as a reader sees it: tags dropped, entities resolved.
QString PlainText(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&deg;"), QStringLiteral("\u00b0"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// The texts of the <code> elements in the part of a page that matches.
QStringList CodesIn(const QString& html, const QString& part) {
    QStringList codes;
    const QRegularExpression around(part, QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = around.match(html);
    if (!found.hasMatch()) return codes;
    const QRegularExpression code(QStringLiteral("<code>(.*?)</code>"));
    for (auto it = code.globalMatch(found.captured(0)); it.hasNext();)
        codes << PlainText(it.next().captured(1)).simplified();
    return codes;
}

class HelpPages : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Create().resize(900, 760);
        ASSERT_TRUE(Show());
        files_ = HelpPage("files.html");
        ASSERT_FALSE(files_.isEmpty()) << HELP_FOLDER "/files.html";
        const QRegularExpressionMatch example =
            QRegularExpression(QStringLiteral("<pre>(.*?)</pre>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(files_);
        ASSERT_TRUE(example.hasMatch()) << "the Files page shows no example file";
        example_ = PlainText(example.captured(1)).toStdString();
    }

    // Opens a chart file of this text as Open... does, and gives what the
    // chart then holds, as a save would write it.
    std::string ReadBack(const std::string& text) {
        const std::string path = config_.filePath(QStringLiteral("chart.hdk")).toStdString();
        std::FILE* out = std::fopen(path.c_str(), "w");
        if (!out) return "not written";
        std::fputs(text.c_str(), out);
        std::fclose(out);
        if (form_->ReadDataFile(path.c_str()) != 1) return "not read";
        char* data = nullptr;
        std::size_t size = 0;
        std::FILE* held = open_memstream(&data, &size);
        Chart.WriteChartData(held);
        std::fclose(held);
        std::string chart(data, size);
        std::free(data);
        return chart;
    }

    QString files_;
    std::string example_;
};

TEST_F(HelpPages, FilesPageExampleIsAChartFileThatReadsAsShown) {
    ReadBack(example_);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 20.0f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 7.34f);
    ASSERT_EQ(Chart.Nodes.Count, 2);
    EXPECT_FLOAT_EQ(Chart.Nodes.GetNode(0).x, 20.0f);
    EXPECT_FLOAT_EQ(Chart.Nodes.GetNode(1).x, 30.0f);
    EXPECT_EQ(form_->TrackBarClothing->value(), 10);
    EXPECT_EQ(form_->TrackBarActivity->value(), 15);
}

// Every keyword the page warns about is obeyed inside a # line, and every
// keyword that is obeyed there is on the page's list.
TEST_F(HelpPages, FilesPageNamesEveryKeywordAReadCommentObeys) {
    const QStringList listed =
        CodesIn(files_, QStringLiteral("looks for its keywords \\(.*?\\) wherever"));
    ASSERT_FALSE(listed.isEmpty()) << "the Files page lists no keywords";
    const std::string plain = ReadBack(example_);

    // The words that begin the lines a save writes: every keyword there is.
    std::set<std::string> written;
    for (const QString& line : QString::fromStdString(plain).split(QLatin1Char('\n'))) {
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        if (word.endsWith(QLatin1Char(':'))) written.insert(word.toStdString());
    }
    for (const QString& keyword : listed)
        written.insert(keyword.toStdString());

    for (const std::string& keyword : written) {
        const std::string note = "# note: " + keyword + " 7 9 7 9 7 9\n";
        const bool obeyed = ReadBack(example_ + note) != plain;
        EXPECT_EQ(obeyed, listed.contains(QString::fromStdString(keyword))) << note;
    }
}

TEST_F(HelpPages, FilesPageCommentAdviceHoldsForTheReader) {
    const std::string plain = ReadBack(example_);
    const int nodes = Chart.Nodes.Count;

    // The page's warning: its note adds the node it says.
    const QStringList warning =
        CodesIn(files_, QStringLiteral("a\\s+note such as <code>[^<]*</code>"));
    ASSERT_EQ(warning.size(), 1) << "the Files page shows no note that adds a node";
    const QRegularExpressionMatch point =
        QRegularExpression(QStringLiteral("DataPnt: (\\S+) (\\S+)")).match(warning[0]);
    ASSERT_TRUE(point.hasMatch()) << warning[0].toStdString();
    ReadBack(example_ + warning[0].toStdString() + "\n");
    ASSERT_EQ(Chart.Nodes.Count, nodes + 1);
    EXPECT_FLOAT_EQ(Chart.Nodes.GetNode(nodes).x, point.captured(1).toFloat());
    EXPECT_FLOAT_EQ(Chart.Nodes.GetNode(nodes).y, point.captured(2).toFloat());

    // What it calls safe changes nothing.
    const QStringList safe = CodesIn(files_, QStringLiteral("\\(<code>[^)]*is safe\\)"));
    ASSERT_FALSE(safe.isEmpty()) << "the Files page names nothing safe to write";
    for (const QString& word : safe) {
        const std::string note = "# note: " + word.toStdString() + " 5 5\n";
        EXPECT_EQ(ReadBack(example_ + note), plain) << note;
    }
}

// "1.0 met is "Sedentary activity"": each value the Comfort page quotes a
// key text for, set on its slider, shows that text under it.
TEST_F(HelpPages, ComfortPageQuotesTheKeyTextsThePanelShows) {
    const QString page = PlainText(HelpPage("comfort.html"));
    ASSERT_FALSE(page.isEmpty());
    struct Input {
        QSlider* slider;
        QLabel* key;
    };
    const std::map<QString, Input> inputs = {
        {QStringLiteral("clo"), {form_->TrackBarClothing, form_->LabelClothingKey}},
        {QStringLiteral("met"), {form_->TrackBarActivity, form_->LabelActivityKey}},
        {QStringLiteral("m/s"), {form_->TrackBarAir, form_->LabelAirKey}},
    };
    std::set<QString> quoted;
    const QRegularExpression claim(QStringLiteral("(\\d+\\.\\d) (clo|met|m/s) is \"([^\"]+)\""));
    for (auto it = claim.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const Input& input = inputs.at(m.captured(2));
        input.slider->setValue(static_cast<int>(std::lround(m.captured(1).toDouble() * 10)));
        EXPECT_EQ(ToWin1252(input.key->text()), m.captured(3).toStdString())
            << m.captured(0).toStdString();
        quoted.insert(m.captured(2));
    }
    EXPECT_EQ(quoted.size(), inputs.size()) << "the page quotes no key text for some slider";
}

} // namespace
