#include "companions/fldigi_rx_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/latin1_text_encoding.h"
#include "platform/platform.h"

namespace {

// The ANSI code page is Latin-1 here: byte E9 is U+00E9, C3 A9 in UTF-8.
class FldigiRxText : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current().text;
        platform::Current().text = &latin1_;
    }
    void TearDown() override { platform::Current().text = saved_; }

    // The replies one after the other, as the poll cycle hands them over.
    std::string DecodeReplies(const std::vector<std::string>& replies) {
        std::string shown;
        for (const std::string& reply : replies) {
            shown += companions::DecodeFldigiRxText(held_, reply);
        }
        return shown;
    }

    std::string held_;

  private:
    platform::memory::Latin1TextEncoding latin1_;
    platform::TextEncoding* saved_ = nullptr;
};

struct Case {
    const char* name;
    std::string received;
    std::string shown;
};

TEST_F(FldigiRxText, KeepsUtf8AndReadsEveryOtherByteFromTheAnsiCodePage) {
    const Case cases[] = {
        {"ASCII", "CQ CQ DE DL1ABC", "CQ CQ DE DL1ABC"},
        {"two-byte", "Z\xC3\xBCrich", "Z\xC3\xBCrich"},
        {"three-byte", "5 \xE2\x82\xAC", "5 \xE2\x82\xAC"},
        {"four-byte", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
        {"ANSI letters", "Z\xFCrich caf\xE9!", "Z\xC3\xBCrich caf\xC3\xA9!"},
        {"ANSI between UTF-8", "\xC3\xA9\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"lone continuation", "a\x80z", "a\xC2\x80z"},
        {"C0 overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"C1 overlong", "\xC1\xBF", "\xC3\x81\xC2\xBF"},
        {"three-byte overlong", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
        {"four-byte overlong", "\xF0\x80\x80\xAF", "\xC3\xB0\xC2\x80\xC2\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"F5 and up", "\xF5\xFF", "\xC3\xB5\xC3\xBF"},
        {"lead byte before ASCII",
         "\xC3"
         "A",
         "\xC3\x83"
         "A"},
        {"cut inside, not at the end", "\xE2\x82 x", "\xC3\xA2\xC2\x82 x"},
        // Control bytes are the panel's business: they pass through as they came.
        {"controls", std::string("A\x08\r\nB\x00\tC", 9), std::string("A\x08\r\nB\x00\tC", 9)},
        {"backspace after a character", "\xC3\xBC\x08\r\n", "\xC3\xBC\x08\r\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        held_.clear();
        EXPECT_EQ(companions::DecodeFldigiRxText(held_, c.received), c.shown);
        EXPECT_EQ(held_, "");
    }
}

TEST_F(FldigiRxText, HoldsACharacterCutOffAtTheEndOfAReply) {
    EXPECT_EQ(DecodeReplies({"Z\xC3"}), "Z");
    EXPECT_EQ(held_, "\xC3");
    EXPECT_EQ(DecodeReplies({""}), "") << "an empty reply keeps holding";
    EXPECT_EQ(held_, "\xC3");
    EXPECT_EQ(DecodeReplies({"\xBCrich"}), "\xC3\xBCrich");
    EXPECT_EQ(held_, "");

    // What the next reply does not complete is read byte by byte, once.
    EXPECT_EQ(DecodeReplies({"\xF0\x9F", "\x98"}), "");
    EXPECT_EQ(held_, "\xF0\x9F\x98");
    EXPECT_EQ(DecodeReplies({"\r\n"}), "\xC3\xB0\xC2\x9F\xC2\x98\r\n");
    EXPECT_EQ(held_, "");

    // An ANSI letter that could start a character waits for the byte after it, too.
    EXPECT_EQ(DecodeReplies({"caf\xE9"}), "caf");
    EXPECT_EQ(DecodeReplies({" "}), "\xC3\xA9 ");

    // A start that can no longer become a character is not held.
    EXPECT_EQ(DecodeReplies({"\xE0\x80"}), "\xC3\xA0\xC2\x80");
    EXPECT_EQ(held_, "");
}

TEST_F(FldigiRxText, ATextSplitAnywhereDecodesAsInOneReply) {
    const std::string texts[] = {
        "Z\xC3\xBCrich",
        "\xE2\x82\xAC\xF0\x9F\x98\x80",
        "a\xE9\xC3\xBC\x80\xF0\x9F\x98\x08\xE2\x82\r\n\xE2\x82\xAC",
    };
    for (const std::string& text : texts) {
        held_.clear();
        const std::string whole = DecodeReplies({text});
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << text);
            held_.clear();
            const std::string first = DecodeReplies({text.substr(0, cut)});
            // Only whole characters are shown: what is shown is where the whole text starts.
            EXPECT_EQ(whole.substr(0, first.size()), first);
            EXPECT_EQ(first + DecodeReplies({text.substr(cut)}), whole);
            EXPECT_EQ(held_, "");
        }
        // Fldigi hands out its buffer byte by byte at worst.
        held_.clear();
        std::vector<std::string> bytes;
        for (const char b : text) bytes.emplace_back(1, b);
        EXPECT_EQ(DecodeReplies(bytes), whole) << text;
    }
}

}  // namespace
