// The receive panel's UI Automation provider, asked in process as a screen reader would
// ask it: the element's name and kind, the Text pattern's whole text, the rows in view,
// the selection, ranges moved and expanded by unit, a search, and the answer once the
// panel is gone.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "panel/looks.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_uia_text.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;
namespace uia = platform::win32::uia;

namespace {

// Releases a COM object at the end of the scope.
template <class T>
struct Held {
    // Owns one reference and does not add it: whatever is put here must already be counted for the
    // holder. Calls fill it through its address, once per holder, as a second filling would drop
    // the first pointer unreleased. A copied holder would release the same reference twice, so
    // pass the bare pointer on.
    T* p = nullptr;
    ~Held() {
        if (p != nullptr) p->Release();
    }
    T* operator->() const { return p; }
};

// A maxLength of -1 asks for the whole text. A failed call comes back as a text of its own, so the
// comparison in the test fails and shows why.
std::wstring TextOf(uia::ITextRangeProvider* range, int maxLength = -1) {
    BSTR text = nullptr;
    if (FAILED(range->GetText(maxLength, &text))) return L"(failed)";
    std::wstring out(text, SysStringLen(text));
    SysFreeString(text);
    return out;
}

// The one range in a SAFEARRAY of ranges, held by the caller.
uia::ITextRangeProvider* OnlyRange(SAFEARRAY* ranges) {
    // Starts at -1, the upper bound of an empty array, so a failed query counts as no range.
    LONG upper = -1;
    SafeArrayGetUBound(ranges, 1, &upper);
    // With a lower bound of 0, an upper bound of 0 means exactly one element; none or several give
    // null.
    if (upper != 0) return nullptr;
    IUnknown* range = nullptr;
    LONG index = 0;
    // SafeArrayGetElement adds a reference to the interface it copies out, so the range outlives
    // the array destroyed next. QueryInterface then adds the caller's reference, and the one taken
    // here is released.
    SafeArrayGetElement(ranges, &index, &range);
    SafeArrayDestroy(ranges);
    void* provider = nullptr;
    range->QueryInterface(uia::kTextRangeProviderId, &provider);
    range->Release();
    return static_cast<uia::ITextRangeProvider*>(provider);
}

class PanelAutomation : public MainWindowShown {
  protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        // The window knows the panel by its general interface; the automation provider belongs to
        // the Win32 panel alone.
        auto* panel = dynamic_cast<platform::win32::Win32RxPanel*>(w->RxPanel);
        ASSERT_NE(panel, nullptr);
        element.p = panel->AutomationProvider();
        // The holder releases one reference at its end, so it takes one of its own here.
        element->AddRef();
        IUnknown* pattern = nullptr;
        // A provider may answer S_OK with a null pointer for a pattern it lacks, so the result and
        // the pointer are both checked.
        ASSERT_EQ(element->GetPatternProvider(uia::kTextPatternId, &pattern), S_OK);
        ASSERT_NE(pattern, nullptr);
        void* provider = nullptr;
        ASSERT_EQ(pattern->QueryInterface(uia::kTextProviderId, &provider), S_OK);
        pattern->Release();
        text.p = static_cast<uia::ITextProvider*>(provider);
    }
    // Both are released when the fixture is destroyed, which comes after TearDown, so these
    // references can outlast the panel they tell of.
    Held<IRawElementProviderSimple> element;
    Held<uia::ITextProvider> text;
};

TEST_F(PanelAutomation, IsANamedReadOnlyEditWithTheTextPattern) {
    VARIANT value;
    ASSERT_EQ(element->GetPropertyValue(uia::kNamePropertyId, &value), S_OK);
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_STREQ(value.bstrVal, L"Received text");
    // Frees the name's string before the same VARIANT takes the next answer.
    VariantClear(&value);
    ASSERT_EQ(element->GetPropertyValue(uia::kControlTypePropertyId, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, uia::kEditControlTypeId);
    // The window hands it to readers that ask through WM_GETOBJECT.
    EXPECT_NE(SendMessageW(Hwnd(w->RxPanel), WM_GETOBJECT, 0, uia::kRootObjectId), 0);
}

TEST_F(PanelAutomation, TheDocumentTheRowsInViewAndTheSelection) {
    // A hundred lines, so that the rows in view are only a part of the document.
    for (int i = 0; i < 100; ++i) {
        w->RxPanel->AppendLine("LINE " + std::to_string(i) + " QTH BERLIN");
    }
    Held<uia::ITextRangeProvider> document;
    ASSERT_EQ(text->get_DocumentRange(&document.p), S_OK);
    EXPECT_EQ(TextOf(document.p), platform::win32::Utf8ToUtf16(w->RxPanel->Text()));
    EXPECT_EQ(TextOf(document.p, 6), L"LINE 0");

    SendMessageW(Hwnd(w->RxPanel), WM_VSCROLL, SB_TOP, 0);
    for (int i = 0; i < 10; ++i) SendMessageW(Hwnd(w->RxPanel), WM_VSCROLL, SB_LINEDOWN, 0);
    SAFEARRAY* visible = nullptr;
    ASSERT_EQ(text->GetVisibleRanges(&visible), S_OK);
    Held<uia::ITextRangeProvider> inView{OnlyRange(visible)};
    ASSERT_NE(inView.p, nullptr);
    const std::wstring shown = TextOf(inView.p);
    // Searching backward from position 0 can match only at the start, so this tests a prefix; how
    // many rows follow depends on the panel's height.
    EXPECT_EQ(shown.rfind(L"LINE 10 QTH BERLIN\r\nLINE 11", 0), 0u)
        << platform::win32::Utf16ToUtf8(shown);
    SAFEARRAY* boxes = nullptr;
    ASSERT_EQ(inView->GetBoundingRectangles(&boxes), S_OK);
    LONG upper = -1;
    SafeArrayGetUBound(boxes, 1, &upper);
    SafeArrayDestroy(boxes);
    // Each rectangle is four numbers: left, top, width and height. Three rows give 12 numbers and
    // an upper bound of 11.
    EXPECT_GE(upper + 1, 4 * 3) << "a rectangle for each row in view";

    const std::string all = w->RxPanel->Text();
    SendMessageW(Hwnd(w->RxPanel), EM_SETSEL, all.find("BERLIN"), all.find("BERLIN") + 6);
    SAFEARRAY* selection = nullptr;
    ASSERT_EQ(text->GetSelection(&selection), S_OK);
    Held<uia::ITextRangeProvider> selected{OnlyRange(selection)};
    ASSERT_NE(selected.p, nullptr);
    EXPECT_EQ(TextOf(selected.p), L"BERLIN");
}

TEST_F(PanelAutomation, RangesMoveByUnitsSearchAndSelect) {
    w->RxPanel->AppendLine("CQ DE DL1ABC");
    w->RxPanel->AppendLine("NAME HANS QTH BERLIN");
    Held<uia::ITextRangeProvider> range;
    ASSERT_EQ(text->get_DocumentRange(&range.p), S_OK);
    int moved = 0;
    // To the document's start, then the first word, then two words on.
    range->MoveEndpointByRange(uia::TextPatternRangeEndpoint_End, range.p,
                               uia::TextPatternRangeEndpoint_Start);
    range->ExpandToEnclosingUnit(uia::TextUnit_Word);
    EXPECT_EQ(TextOf(range.p), L"CQ ");
    range->Move(uia::TextUnit_Word, 2, &moved);
    EXPECT_EQ(moved, 2);
    // Two words on from CQ, past DE. A word carries what follows it up to the next word, here the
    // line break, as CQ carried its blank.
    EXPECT_EQ(TextOf(range.p), L"DL1ABC\r\n");
    range->Move(uia::TextUnit_Line, 1, &moved);
    EXPECT_EQ(TextOf(range.p), L"NAME HANS QTH BERLIN");
    range->Move(uia::TextUnit_Character, -3, &moved);
    EXPECT_EQ(moved, -3);
    // The line starts at position 14. Three steps back reach 12, 11 and 10, the B of DL1ABC,
    // because the line break counts as one character; counted as two, it would end on the C.
    EXPECT_EQ(TextOf(range.p), L"B");

    Held<uia::ITextRangeProvider> document, found;
    text->get_DocumentRange(&document.p);
    BSTR berlin = SysAllocString(L"berlin");
    // The flags are backward, then ignore case: a forward search in which the lower-case word
    // finds the capitals.
    ASSERT_EQ(document->FindText(berlin, FALSE, TRUE, &found.p), S_OK);
    SysFreeString(berlin);
    ASSERT_NE(found.p, nullptr);
    EXPECT_EQ(TextOf(found.p), L"BERLIN");
    found->Select();
    EXPECT_EQ(w->RxPanel->SelText(), "BERLIN");
}

TEST_F(PanelAutomation, OnceThePanelIsGoneItsRangesSaySo) {
    w->RxPanel->AppendLine("CQ");
    Held<uia::ITextRangeProvider> range;
    ASSERT_EQ(text->get_DocumentRange(&range.p), S_OK);
    // The held references keep the provider objects alive while the window and the toolkit go.
    // Both must then answer that the element is not available instead of reaching for the panel.
    DestroyWindow(Hwnd(w->frmMain));
    toolkit.reset();
    BSTR out = nullptr;
    EXPECT_EQ(range->GetText(-1, &out), uia::kElementNotAvailable);
    VARIANT value;
    EXPECT_EQ(element->GetPropertyValue(uia::kNamePropertyId, &value), uia::kElementNotAvailable);
}

}  // namespace

namespace {

// A COLORREF of a palette colour, as UI Automation reports colours.
long ColorRefOf(panel::Rgb c) { return static_cast<long>(RGB(c.r, c.g, c.b)); }

// Gives -2 for a failed call and -1 for an answer that is no number. Neither can be mistaken for a
// colour, since a COLORREF made by RGB is never negative. VariantClear releases the object that
// may come in place of a number.
long AttributeOf(uia::ITextRangeProvider* range, int attribute) {
    VARIANT value;
    VariantInit(&value);
    if (FAILED(range->GetAttributeValue(attribute, &value))) return -2;
    const long out = value.vt == VT_I4 ? value.lVal : -1;  // -1: mixed, or none
    VariantClear(&value);
    return out;
}

TEST_F(PanelAutomation, EachRunTellsItsColoursAndCueAndTheFormatUnitStepsByLook) {
    using panel::CallLook;
    using platform::ui::TextSource;
    // Expected colours come from the palette by source and look, so a changed palette needs no
    // change here.
    const auto colours = [](TextSource source, CallLook call) {
        return panel::ColoursOf({source, call}, panel::kStandardPalette);
    };
    w->RxPanel->SetStrongCall("DL1ABC");
    w->RxPanel->SetCallStanding([](const std::string& call) {
        using platform::ui::CallStanding;
        return call == "G4XYZ" ? std::optional<CallStanding>(
                                     CallStanding{platform::ui::CallStatus::kWorked, "England"})
                               : std::nullopt;
    });
    w->RxPanel->AppendLine("CQ DE DL1ABC G4XYZ K");
    // Set between the two lines: the first must keep the look of its own source after the switch,
    // which the table below checks with DE and TEST.
    w->RxPanel->SetTextSource(TextSource::kMrp40);
    w->RxPanel->AppendLine("TEST");
    // Selected, the call still tells its own colours: the selection's are not the text's.
    SendMessageW(Hwnd(w->RxPanel), EM_SETSEL, 6, 12);

    Held<uia::ITextRangeProvider> document;
    ASSERT_EQ(text->get_DocumentRange(&document.p), S_OK);
    EXPECT_EQ(AttributeOf(document.p, uia::kBackgroundColorAttributeId), -1) << "mixed";
    const struct {
        const wchar_t* word;
        TextSource source;
        CallLook call;
    } words[] = {
        {L"DE", TextSource::kFldigi, CallLook::kNone},
        {L"DL1ABC", TextSource::kFldigi, CallLook::kFldigiCall},
        {L"G4XYZ", TextSource::kFldigi, CallLook::kWorkedBefore},
        {L"TEST", TextSource::kMrp40, CallLook::kNone},
    };
    for (const auto& word : words) {
        Held<uia::ITextRangeProvider> found;
        BSTR wanted = SysAllocString(word.word);
        ASSERT_EQ(document->FindText(wanted, FALSE, FALSE, &found.p), S_OK);
        SysFreeString(wanted);
        ASSERT_NE(found.p, nullptr);
        const panel::Colours own = colours(word.source, word.call);
        const std::string what = platform::win32::Utf16ToUtf8(word.word);
        EXPECT_EQ(AttributeOf(found.p, uia::kForegroundColorAttributeId), ColorRefOf(own.text))
            << what;
        EXPECT_EQ(AttributeOf(found.p, uia::kBackgroundColorAttributeId), ColorRefOf(own.back))
            << what;
        // Both sides are yes or no: underlined or not against call or not, so a plain word with an
        // underline fails as well.
        EXPECT_EQ(AttributeOf(found.p, uia::kUnderlineStyleAttributeId) != uia::kUnderlineNone,
                  word.call != CallLook::kNone)
            << what << ": a call is underlined, the rest not";
    }

    // The worked-before call found by its colour, forward; the page's last stretch backward.
    VARIANT worked;
    worked.vt = VT_I4;
    worked.lVal = ColorRefOf(colours(TextSource::kFldigi, CallLook::kWorkedBefore).back);
    Held<uia::ITextRangeProvider> byColour;
    ASSERT_EQ(document->FindAttribute(uia::kBackgroundColorAttributeId, worked, FALSE, &byColour.p),
              S_OK);
    ASSERT_NE(byColour.p, nullptr);
    EXPECT_EQ(TextOf(byColour.p), L"G4XYZ");
    VARIANT blue;
    blue.vt = VT_I4;
    blue.lVal = ColorRefOf(panel::kStandardPalette.mrp40Text);
    Held<uia::ITextRangeProvider> mrp40;
    // Backward this time, so the search begins at the document's end.
    ASSERT_EQ(document->FindAttribute(uia::kForegroundColorAttributeId, blue, TRUE, &mrp40.p),
              S_OK);
    ASSERT_NE(mrp40.p, nullptr);
    EXPECT_EQ(TextOf(mrp40.p), L"TEST");

    // The Format unit: a run of one look at a time, the line break one of its own.
    Held<uia::ITextRangeProvider> range;
    // A clone, because the steps below move the range's ends and the document range should stay
    // whole.
    ASSERT_EQ(document->Clone(&range.p), S_OK);
    range->MoveEndpointByRange(uia::TextPatternRangeEndpoint_End, range.p,
                               uia::TextPatternRangeEndpoint_Start);
    range->ExpandToEnclosingUnit(uia::TextUnit_Format);
    std::vector<std::wstring> formats{TextOf(range.p)};
    int moved = 1;
    // Move reports 0 at the end of the text, which ends the loop. The limit of 20 stops it if a
    // provider keeps reporting a step.
    while (moved == 1 && formats.size() < 20) {
        range->Move(uia::TextUnit_Format, 1, &moved);
        if (moved == 1) formats.push_back(TextOf(range.p));
    }
    // The blank between the two calls is a run of its own, as it shares the look of neither.
    // Joined, the runs give back the whole text.
    EXPECT_EQ(formats, (std::vector<std::wstring>{L"CQ DE ", L"DL1ABC", L" ", L"G4XYZ", L" K",
                                                  L"\r\n", L"TEST"}));
}

}  // namespace
