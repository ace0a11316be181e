// What the panel gives back of received text: each decoder's text on lines of its own,
// so no word is made of both decoders' letters, and a copy of what was sent, where a
// break the wrap made at a space is that space again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "main/rx_text.h"

namespace {

using app_testing::AppTest;
using platform::ui::TextSource;

class RxTextCopy : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }
};

TEST_F(RxTextCopy, EachDecodersTextBeginsALineOfItsOwn) {
    const TextSource f = TextSource::kFldigi, m = TextSource::kMrp40;
    struct Batch {
        TextSource source;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<Batch> batches;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the other decoder mid-line",
         {{f, "TEST0 T"}, {m, "DL1ABC DE"}},
         {"TEST0 T", "DL1ABC DE"}},
        {"and back", {{f, "A"}, {m, "B"}, {f, "C"}}, {"A", "B", "C"}},
        {"the same decoder goes on in its line", {{f, "CQ "}, {f, "DE"}}, {"CQ DE"}},
        {"an empty open line is taken as it is", {{f, "CQ\r\n"}, {m, "DE"}}, {"CQ", "DE"}},
        {"the decoder's own break right after is the same break",
         {{f, "CQ"}, {m, "\r\nDE"}},
         {"CQ", "DE"}},
    };
    for (const Case& c : cases) {
        Panel().Clear();
        for (const Batch& b : c.batches) app::AddTextFrom(Panel(), b.source, b.text);
        EXPECT_EQ(Panel().Lines(), c.lines) << c.what;
    }
    // The lines keep their decoders.
    Panel().Clear();
    app::AddTextFrom(Panel(), f, "TEST0 T");
    app::AddTextFrom(Panel(), m, "DL1ABC");
    EXPECT_EQ(Panel().SourceAt(0), f);
    EXPECT_EQ(Panel().SourceAt(Panel().Text().find("DL1ABC")), m);
}

TEST_F(RxTextCopy, ABreakTheWrapMadeIsCopiedAsTheSpaceItTookTheSentOnesAsCrLf) {
    const std::string filler = "TNX FER THE CALL UR RST 599 599 HR IN BERLIN OP IS NAME HANS";
    ASSERT_EQ(filler.size(), 60u);
    app::AddText(Panel(), filler + "S HANS QTH\r\nBK");
    ASSERT_EQ(Panel().Lines(), (std::vector<std::string>{filler + "S", "HANS QTH", "BK"}));
    Panel().SetSelection(0, Panel().TextLength());
    EXPECT_EQ(Panel().SelText(), filler + "S HANS QTH\r\nBK");
    // A selection across the wrap alone.
    const std::size_t hans = Panel().Text().find("HANS QTH");
    Panel().SetSelection(hans - 6, 10);
    EXPECT_EQ(Panel().SelText(), "ANSS HANS");
    // The whole text and its positions keep the break the panel shows.
    EXPECT_EQ(Panel().Text(), filler + "S\r\nHANS QTH\r\nBK");
}

}  // namespace
