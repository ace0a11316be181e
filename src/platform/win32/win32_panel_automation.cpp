/*
 * Serves the text of a Win32RxPanel to UI Automation clients through a provider element and the
 * text ranges it hands out. A request enters by ReturnTo; the client then asks the provider for
 * the document, the selection, the view or a point, and reads, searches and moves the resulting
 * ranges. A range keeps two places and a counted reference to the provider, and looks the panel up
 * through it when called. Disconnect clears that pointer, so it must run before the panel is
 * destroyed; text calls then answer kElementNotAvailable. Places pass through IndexPlace before
 * they index the line store, and back through NumberPlace.
 */
#include "platform/win32/win32_panel_automation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_panel_formats.h"
#include "platform/win32/win32_utf16.h"
#include "text/ascii_case.h"
#include "text/clusters.h"
#include "text/word_rule.h"

namespace platform::win32 {

namespace {

using Place = Win32RxPanel::Place;

// The functions of uiautomationcore.dll the provider uses; the toolchain has no import
// library for it, and a system without it still shows the panel.
struct AutomationCore {
    // These four stay null when the library or the entry point is not found, so callers test a
    // pointer before they call it.
    uia::ReturnRawElementProviderFunction returnProvider = nullptr;
    uia::HostProviderFromHwndFunction hostProvider = nullptr;
    uia::GetReservedNotSupportedValueFunction notSupported = nullptr;
    uia::GetReservedMixedAttributeValueFunction mixed = nullptr;

    // The static local is filled on the first call and initialised once even if threads race for
    // it. A failed load is remembered too: it is not tried again while the process runs.
    static const AutomationCore& Get() {
        static const AutomationCore core = [] {
            AutomationCore c;
            // The module handle is not released, because the pointers taken from it are used for
            // the rest of the process.
            if (HMODULE dll = LoadLibraryW(L"uiautomationcore.dll")) {
                c.returnProvider = reinterpret_cast<decltype(c.returnProvider)>(
                    reinterpret_cast<void*>(GetProcAddress(dll, "UiaReturnRawElementProvider")));
                c.hostProvider = reinterpret_cast<decltype(c.hostProvider)>(
                    reinterpret_cast<void*>(GetProcAddress(dll, "UiaHostProviderFromHwnd")));
                c.notSupported = reinterpret_cast<decltype(c.notSupported)>(reinterpret_cast<void*>(
                    GetProcAddress(dll, "UiaGetReservedNotSupportedValue")));
                c.mixed = reinterpret_cast<decltype(c.mixed)>(reinterpret_cast<void*>(
                    GetProcAddress(dll, "UiaGetReservedMixedAttributeValue")));
            }
            return c;
        }();
        return core;
    }
};

// Identifies a range of this panel among the ranges a reader hands back.
constexpr IID kPanelRangeId = {
    0x6b0c4f1e, 0x2d6a, 0x4e5b, {0x9b, 0x71, 0x3a, 0x52, 0x0e, 0x8c, 0x44, 0x17}};

// A column at or past the line's end is no word character, which lets the word loops below test a
// line's end without a bounds check of their own. The cast keeps bytes from 0x80 up from arriving
// as negative values.
bool IsWordAt(const std::string& line, std::size_t column) {
    return column < line.size() && text::IsWordChar(static_cast<unsigned char>(line[column]));
}

// A stretch of the panel's text from start_ up to, but not including, end_; when the two are equal
// it is a bare position, which UI Automation calls a degenerate range. It is created with one
// reference, which belongs to whoever called new, and deletes itself when the last one is
// released.
class PanelTextRange : public uia::ITextRangeProvider {
  public:
    // The two places may come in either order, as a selection's anchor and caret do; they are
    // sorted here so that start_ <= end_ holds from the beginning.
    PanelTextRange(PanelAutomation* owner, Place start, Place end)
        : owner_(owner), start_(std::min(start, end)), end_(std::max(start, end)) {
        // Keeps the provider alive as long as the range, so that Live() can still ask it for the
        // panel after the panel has gone. The destructor gives this reference back.
        owner_->AddRef();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        // Besides the two public interfaces the range answers to kPanelRangeId, which is how
        // Ours() tells its own class from another implementation of ITextRangeProvider.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, uia::kTextRangeProviderId) ||
            IsEqualIID(iid, kPanelRangeId)) {
            *object = static_cast<uia::ITextRangeProvider*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied before the delete, since references_ can't be read once the object
        // is gone.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider** result) override {
        if (result == nullptr) return E_POINTER;
        *result = new PanelTextRange(owner_, start_, end_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider* range, BOOL* result) override {
        // Comparing needs the other range's private places, so a range of another class, or null,
        // is refused with E_INVALIDARG. The panel itself is not asked, so this still works after
        // Disconnect.
        PanelTextRange* other = Ours(range);
        if (result == nullptr || other == nullptr) return E_INVALIDARG;
        *result = other->start_ == start_ && other->end_ == end_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint endpoint,
                                               uia::ITextRangeProvider* target,
                                               uia::TextPatternRangeEndpoint targetEndpoint,
                                               int* result) override {
        PanelTextRange* other = Ours(target);
        if (result == nullptr || other == nullptr) return E_INVALIDARG;
        // The result is the order of this range's endpoint relative to the target's: -1 before, 0
        // at the same place, 1 after.
        const Place a = Endpoint(endpoint), b = other->Endpoint(targetEndpoint);
        *result = a < b ? -1 : a == b ? 0 : 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit unit) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        // Only the start decides which unit is taken; the old end is dropped. In a text of one
        // line "foo bar", a range starting at column 1 becomes 0 to 4 for a word, as a word unit
        // runs up to the next word's start and so takes the space with it. Clamped comes first
        // because the stored place may be older than the present text.
        start_ = UnitStart(*panel, panel->Clamped(start_), unit);
        end_ = Step(*panel, start_, unit, 1);
        return S_OK;
    }
    // The first stretch of the range (the last, backward) whose formats give the attribute
    // the value.
    HRESULT STDMETHODCALLTYPE FindAttribute(uia::TEXTATTRIBUTEID attribute, VARIANT value,
                                            BOOL backward,
                                            uia::ITextRangeProvider** result) override {
        if (result == nullptr) return E_POINTER;
        *result = nullptr;
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        // The attributes offered through FormatAttribute have VT_I4 values, so a value of another
        // type can't match. No match is not an error: the result stays null with S_OK.
        if (value.vt != VT_I4 || start_ == end_) return S_OK;
        std::vector<FormatSpan> spans = FormatsBetween(*panel, start_, end_);
        if (backward) std::reverse(spans.begin(), spans.end());
        std::optional<Place> from, to;
        for (const FormatSpan& span : spans) {
            // FormatAttribute gives an empty optional for an attribute it does not know, and that
            // compares unequal to a number, so such a search finds nothing.
            const bool matches = FormatAttribute(span.run, attribute) == value.lVal;
            if (!from) {
                if (!matches) continue;
                from = span.from;
                to = span.to;
                continue;
            }
            // Adjoining spans with the same value are joined into one result. Take spans 0-4 and
            // 4-9 that match and 9-12 that does not: forward, 0-4 grows to 0-9; backward, 9-12 is
            // skipped, 4-9 is taken and grows at its front to 0-9.
            const bool adjoins = backward ? span.to == *from : span.from == *to;
            if (!matches || !adjoins) break;
            if (backward) {
                from = span.from;
            } else {
                to = span.to;
            }
        }
        if (from) *result = new PanelTextRange(owner_, *from, *to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindText(BSTR wanted, BOOL backward, BOOL ignoreCase,
                                       uia::ITextRangeProvider** result) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        if (result == nullptr || wanted == nullptr) return E_INVALIDARG;
        *result = nullptr;
        // The search runs on the range's own text as UTF-8 bytes, so a hit can't reach beyond the
        // range.
        std::string haystack = panel->TextBetween(start_, end_);
        std::string needle = Utf16ToUtf8(wanted);
        // An empty needle would match at once in find and rfind; it is reported as not found
        // instead.
        if (needle.empty()) return S_OK;
        if (ignoreCase) {
            // Both sides are folded alike, for ASCII letters. The offset found in the folded copy
            // is applied to the stored text below, so folding must not change the number of bytes.
            haystack = text::AsciiUpper(haystack);
            needle = text::AsciiUpper(needle);
        }
        const std::size_t at = backward ? haystack.rfind(needle) : haystack.find(needle);
        if (at == std::string::npos) return S_OK;
        const text::LineStore& lines = panel->Lines();
        // Turns the hit into places by way of offsets into the whole store. With the range
        // starting at offset 100, a hit at 7 and a needle of 3 bytes, the result runs from the
        // place of 107 to the place of 110. This relies on TextBetween and OffsetOf counting line
        // breaks alike.
        const std::size_t base = lines.OffsetOf(panel->IndexPlace(start_));
        const Place from = panel->NumberPlace(lines.PlaceOf(base + at));
        const Place to = panel->NumberPlace(lines.PlaceOf(base + at + needle.size()));
        *result = new PanelTextRange(owner_, from, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAttributeValue(uia::TEXTATTRIBUTEID attribute,
                                                VARIANT* result) override {
        if (result == nullptr) return E_POINTER;
        VariantInit(result);
        // Answered before the panel is looked up, since it does not depend on the text; it holds
        // even for a range whose panel is gone.
        if (attribute == uia::kIsReadOnlyAttributeId) {
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
            return S_OK;
        }
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        // The plain format serves as a probe: if FormatAttribute has a value for it, the attribute
        // is one the panel offers. The test is on the optional, so a value of 0, such as black,
        // still counts.
        if (FormatAttribute(PlainFormat(panel->Palette()), attribute)) {
            std::optional<long> value;
            bool mixed = false;
            for (const FormatSpan& span : FormatsBetween(*panel, start_, end_)) {
                const std::optional<long> own = FormatAttribute(span.run, attribute);
                // Comparing neighbours is enough, because mixed stays set once two differ: for the
                // values 1, 2, 2 it is set at the second span and the equal third does not clear
                // it.
                mixed = mixed || (value && own != value);
                value = own;
            }
            // No span came back, as with an empty text; the plain format's value is given, so the
            // client still gets an answer.
            if (!value) value = FormatAttribute(PlainFormat(panel->Palette()), attribute);
            if (!mixed) {
                result->vt = VT_I4;
                result->lVal = *value;
                return S_OK;
            }
            const auto mixedValue = AutomationCore::Get().mixed;
            // UI Automation marks differing values by a reserved object, not by a number. The type
            // is set after the call succeeds, so a failure leaves VT_EMPTY and no stray pointer
            // for the client to release.
            if (mixedValue != nullptr && SUCCEEDED(mixedValue(&result->punkVal))) {
                result->vt = VT_UNKNOWN;
            }
            return S_OK;
        }
        const auto notSupported = AutomationCore::Get().notSupported;
        // Tells the client that the attribute is unsupported, which is different from the empty
        // variant left when the function can't be had.
        if (notSupported != nullptr && SUCCEEDED(notSupported(&result->punkVal))) {
            result->vt = VT_UNKNOWN;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** result) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        if (result == nullptr) return E_POINTER;
        std::vector<double> boxes;
        RECT client{};
        GetClientRect(panel->Hwnd(), &client);
        const PanelLayout& layout = panel->Layout();
        const text::LinePlace from = panel->IndexPlace(start_), to = panel->IndexPlace(end_);
        for (std::size_t line = from.line; !panel->Lines().Empty() && line <= to.line; ++line) {
            for (std::size_t row = 0; row < layout.RowsOf(line); ++row) {
                const std::size_t begin = layout.RowStart(line, row);
                const std::size_t end = layout.RowEnd(line, row);
                // The range cuts into the rows of its first and last line only; rows between are
                // taken whole. With a row of columns 0-80 and a range from column 10 to 30 on that
                // line, a is 10 and b is 30.
                const std::size_t a = line == from.line ? std::max(begin, from.column) : begin;
                const std::size_t b = line == to.line ? std::min(end, to.column) : end;
                // a > b means that the row lies outside the range. A row touched without any width
                // is dropped too, unless the range itself is a bare position: that one keeps a box
                // of zero width, which shows where it is.
                if (a > b || (a == b && !(start_ == end_))) continue;
                RECT box = panel->RowRect(line, row);
                // Rows scrolled out of view above or below get no box.
                if (box.bottom <= client.top || box.top >= client.bottom) continue;
                const POINT left = panel->ClientPointOf(panel->NumberPlace({line, a}));
                box.left = left.x;
                // The width is the difference of two x positions within the row, so it holds for
                // characters of unequal width and does not depend on where the row starts.
                box.right = left.x + layout.XOf(line, row, b) - layout.XOf(line, row, a);
                // A RECT is two POINTs in memory, hence the count of 2. UI Automation expects
                // screen coordinates, four doubles for a box: left, top, width and height.
                MapWindowPoints(panel->Hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&box), 2);
                boxes.insert(boxes.end(),
                             {static_cast<double>(box.left), static_cast<double>(box.top),
                              static_cast<double>(box.right - box.left),
                              static_cast<double>(box.bottom - box.top)});
            }
        }
        *result = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(boxes.size()));
        for (LONG i = 0; i < static_cast<LONG>(boxes.size()); ++i) {
            SafeArrayPutElement(*result, &i, &boxes[static_cast<std::size_t>(i)]);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** result) override {
        if (result == nullptr) return E_POINTER;
        // The pointer returned is a reference the caller owns, so it is counted here.
        owner_->AddRef();
        *result = owner_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* result) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        if (result == nullptr) return E_POINTER;
        std::wstring text = Utf8ToUtf16(panel->TextBetween(start_, end_));
        // A negative maxLength means no limit. The length is measured after the conversion, so it
        // counts UTF-16 units and not the bytes of the stored text.
        if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength)) {
            text.resize(static_cast<std::size_t>(maxLength));
        }
        *result = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Move(uia::TextUnit unit, int count, int* result) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        if (result == nullptr) return E_POINTER;
        // A bare position moves from exactly where it stands and stays bare. Another range is
        // first brought to the start of its unit, and spans one whole unit after the move.
        const bool degenerate = start_ == end_;
        const Place from = degenerate ? panel->Clamped(start_) : UnitStart(*panel, start_, unit);
        Place at = from;
        *result = StepBy(*panel, at, unit, count);
        // A range of a unit has no unit to hold at the text's end: it stops at the last one.
        if (!degenerate && *result > 0 && at == panel->EndPlace() && !panel->Lines().Empty()) {
            // Example: three lines, the last with text, and a range on the first moved by 5 lines.
            // StepBy reaches the second line, the third and then the text's end, which makes 3.
            // The move is repeated from the beginning with 2, so the range lands on the third line
            // and 2 is reported.
            at = from;
            *result = StepBy(*panel, at, unit, *result - 1);
        }
        start_ = at;
        end_ = degenerate ? at : Step(*panel, at, unit, 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint,
                                                 uia::TextUnit unit, int count,
                                                 int* result) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        if (result == nullptr) return E_POINTER;
        // The endpoint moves from where it is, without going to a unit's start first, so the first
        // step may cover just the rest of a unit.
        Place at = panel->Clamped(Endpoint(endpoint));
        *result = StepBy(*panel, at, unit, count);
        SetEndpoint(endpoint, at);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                        uia::TextPatternRangeEndpoint targetEndpoint) override {
        PanelTextRange* other = Ours(target);
        if (other == nullptr) return E_INVALIDARG;
        // The place is copied from the other range as it stands, without asking the panel.
        SetEndpoint(endpoint, other->Endpoint(targetEndpoint));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Select() override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        // The range's start is passed first and its end second; start_ <= end_ makes that the
        // order of the text.
        panel->Select(start_, end_, true);
        return S_OK;
    }
    // The panel has one selection, as get_SupportedTextSelection says, so it can't be extended by
    // a second stretch or lose one.
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return uia::kInvalidOperation; }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return uia::kInvalidOperation; }
    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override {
        Win32RxPanel* panel = Live();
        if (panel == nullptr) return uia::kElementNotAvailable;
        // The place brought into view is the one at the edge asked for: the start when aligning to
        // the top, the end otherwise.
        panel->ScrollPlaceIntoView(alignToTop ? start_ : end_, alignToTop != FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** result) override {
        // The text holds no embedded elements, so the answer is an empty array and not null.
        if (result == nullptr) return E_POINTER;
        *result = SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
        return S_OK;
    }

  private:
    // Private, so that a range can't be put on the stack or deleted from outside; Release is the
    // way to end it.
    virtual ~PanelTextRange() { owner_->Release(); }

    // To be asked anew in each call and tested for null: a client may keep the range longer than
    // the panel exists.
    Win32RxPanel* Live() const { return owner_->Panel(); }
    // Gives the range as this class, or null if it is another's. The pointer is borrowed: the
    // count added by QueryInterface is given back at once. The cast goes through
    // ITextRangeProvider because that is the type QueryInterface stored behind the void pointer.
    static PanelTextRange* Ours(uia::ITextRangeProvider* range) {
        void* ours = nullptr;
        if (range == nullptr || FAILED(range->QueryInterface(kPanelRangeId, &ours))) return nullptr;
        range->Release();  // the range is held by the caller
        return static_cast<PanelTextRange*>(static_cast<uia::ITextRangeProvider*>(ours));
    }
    Place Endpoint(uia::TextPatternRangeEndpoint endpoint) const {
        return endpoint == uia::TextPatternRangeEndpoint_Start ? start_ : end_;
    }
    // An endpoint moved past the other one takes it along, which keeps start_ <= end_. In a range
    // 2-5, setting the start to 8 gives 8-8, and setting the end to 1 gives 1-1.
    void SetEndpoint(uia::TextPatternRangeEndpoint endpoint, Place at) {
        if (endpoint == uia::TextPatternRangeEndpoint_Start) {
            start_ = at;
            if (end_ < start_) end_ = start_;
        } else {
            end_ = at;
            if (end_ < start_) start_ = end_;
        }
    }

    // The start of the unit that holds the place.
    static Place UnitStart(const Win32RxPanel& panel, Place at, uia::TextUnit unit) {
        const text::LinePlace place = panel.IndexPlace(at);
        if (panel.Lines().Empty()) return at;
        const std::string& line = panel.Lines().Text(place.line);
        switch (unit) {
            case uia::TextUnit_Character:
                // A character is a cluster, which may be several bytes long, so a column inside
                // one goes back to its first byte.
                return panel.NumberPlace({place.line, text::clusters::Start(line, place.column)});
            case uia::TextUnit_Word: {
                // Inside a word the column goes back to the word's first character: in "foo bar",
                // 5 becomes 4. On the space at 3 there is no word to go back through, and the
                // place stays at that character's start.
                std::size_t column = place.column;
                while (column > 0 && IsWordAt(line, column - 1) && IsWordAt(line, column)) --column;
                if (IsWordAt(line, column)) {
                    while (column > 0 && IsWordAt(line, column - 1)) --column;
                    return panel.NumberPlace({place.line, column});
                }
                return panel.NumberPlace({place.line, text::clusters::Start(line, column)});
            }
            case uia::TextUnit_Format:
                return FormatStart(panel, at);
            case uia::TextUnit_Page:
            case uia::TextUnit_Document:
                return panel.StartPlace();
            default:  // a line and a paragraph are a line
                return panel.NumberPlace({place.line, 0});
        }
    }
    // One unit on (direction 1) or back (-1); the same place at the text's edge.
    static Place Step(const Win32RxPanel& panel, Place at, uia::TextUnit unit, int direction) {
        // For the units handled here, the place is returned unchanged when there is nowhere to go.
        // StepBy takes that as its sign to stop.
        const text::LineStore& lines = panel.Lines();
        if (lines.Empty()) return at;
        const text::LinePlace place = panel.IndexPlace(at);
        const std::string& line = lines.Text(place.line);
        switch (unit) {
            case uia::TextUnit_Character:
                return panel.NumberPlace(lines.StepCharacter(place, direction));
            case uia::TextUnit_Word: {
                // To the next word's start, or the text's edge.
                text::LinePlace p = place;
                // Walks character by character until it stands on a word character with none
                // before it in the line. In "foo bar", a step on from 0 stops at 4, and a step
                // back from 6 passes 5 and stops at 4 too. StepCharacter returning the same place
                // means the text's edge, which ends the loop.
                for (;;) {
                    const text::LinePlace next = lines.StepCharacter(p, direction);
                    if (next == p) return panel.NumberPlace(p);
                    p = next;
                    const std::string& text = lines.Text(p.line);
                    const bool wordStart = IsWordAt(text, p.column) &&
                                           (p.column == 0 || !IsWordAt(text, p.column - 1));
                    if (wordStart) return panel.NumberPlace(p);
                }
            }
            case uia::TextUnit_Format:
                return FormatStep(panel, at, direction);
            case uia::TextUnit_Page:
            case uia::TextUnit_Document:
                return direction > 0 ? panel.EndPlace() : panel.StartPlace();
            default:
                if (direction > 0) {
                    if (place.line + 1 < lines.Count())
                        return panel.NumberPlace({place.line + 1, 0});
                    return panel.NumberPlace({place.line, line.size()});
                }
                if (place.column > 0) return panel.NumberPlace({place.line, 0});
                if (place.line > 0) return panel.NumberPlace({place.line - 1, 0});
                return at;
        }
    }
    // Moves the place by count units; gives how many it moved.
    static int StepBy(const Win32RxPanel& panel, Place& at, uia::TextUnit unit, int count) {
        // The count moved carries the sign of the direction. Asked for -3 with room for one step,
        // it gives -1; asked for 0, the loop does not run and the place stays.
        int moved = 0;
        const int direction = count > 0 ? 1 : -1;
        for (; moved != count; moved += direction) {
            const Place next = Step(panel, at, unit, direction);
            if (next == at) break;
            at = next;
        }
        return moved;
    }

    PanelAutomation* owner_;
    // start_ <= end_ is kept by the constructor and SetEndpoint; code that writes the two directly
    // has to keep it as well. The text may change after they are stored, so they are not indexes
    // into the line store.
    Place start_;
    Place end_;
    std::atomic<ULONG> references_{1};
};

// Packs pairs of places into the array of ranges that ITextProvider's methods return. The caller
// owns the array, and destroying it releases the ranges.
SAFEARRAY* RangesOf(PanelAutomation* owner, const std::vector<std::pair<Place, Place>>& ranges) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(ranges.size()));
    for (LONG i = 0; i < static_cast<LONG>(ranges.size()); ++i) {
        auto* range = new PanelTextRange(owner, ranges[static_cast<std::size_t>(i)].first,
                                         ranges[static_cast<std::size_t>(i)].second);
        SafeArrayPutElement(array, &i, static_cast<IUnknown*>(range));  // takes its own count
        // Drops the creator's reference: the count went from 1 to 2 in SafeArrayPutElement and is
        // 1 again here, held by the array.
        range->Release();
    }
    return array;
}

}  // namespace

// After the first call panel_ is null, so a second one does nothing. The object itself may live on
// for as long as clients hold references to it or to its ranges.
void PanelAutomation::Disconnect() {
    if (panel_ == nullptr) return;
    speech_.Disconnect();
    const auto returnProvider = AutomationCore::Get().returnProvider;
    if (returnedTo_ != nullptr && returnProvider != nullptr) {
        // A call with a null provider is UI Automation's way of being told that the window's
        // provider is finished with. It is made only if the window had handed one out.
        returnProvider(returnedTo_, 0, 0, nullptr);  // readers let go of it
    }
    returnedTo_ = nullptr;
    panel_ = nullptr;
}

LRESULT PanelAutomation::ReturnTo(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const auto returnProvider = AutomationCore::Get().returnProvider;
    if (returnProvider == nullptr || panel_ == nullptr) return 0;
    // Remembered for Disconnect, which has to name the same window when it withdraws the provider.
    returnedTo_ = hwnd;
    return returnProvider(hwnd, wParam, lParam, this);
}

HRESULT PanelAutomation::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // The object has an IUnknown in each of its two bases. COM demands one and the same pointer
    // for IUnknown on each request, so it is taken from the IRawElementProviderSimple side.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IRawElementProviderSimple)) {
        *object = static_cast<IRawElementProviderSimple*>(this);
    } else if (IsEqualIID(iid, uia::kTextProviderId)) {
        *object = static_cast<uia::ITextProvider*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG PanelAutomation::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT PanelAutomation::get_ProviderOptions(ProviderOptions* result) {
    if (result == nullptr) return E_POINTER;
    *result = ProviderOptions_ServerSideProvider;
    return S_OK;
}

HRESULT PanelAutomation::GetPatternProvider(PATTERNID pattern, IUnknown** result) {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    // The provider implements the Text pattern itself, so it returns itself with a new reference.
    // For another pattern, null with S_OK means that it is not supported.
    if (pattern == uia::kTextPatternId) {
        *result = static_cast<uia::ITextProvider*>(this);
        AddRef();
    }
    return S_OK;
}

HRESULT PanelAutomation::GetPropertyValue(PROPERTYID property, VARIANT* result) {
    if (result == nullptr) return E_POINTER;
    VariantInit(result);
    if (panel_ == nullptr) return uia::kElementNotAvailable;
    switch (property) {
        case uia::kControlTypePropertyId:
            result->vt = VT_I4;
            result->lVal = uia::kEditControlTypeId;
            break;
        case uia::kNamePropertyId:
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(L"Received text");
            break;
        case uia::kAutomationIdPropertyId:
            // The string is allocated with SysAllocString because the client frees it when it
            // clears the variant.
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(Utf8ToUtf16(panel_->Spec().name).c_str());
            break;
        case uia::kIsKeyboardFocusablePropertyId:
        case uia::kIsTextPatternAvailablePropertyId:
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
            break;
        case uia::kHasKeyboardFocusPropertyId:
            result->vt = VT_BOOL;
            result->boolVal = GetFocus() == panel_->Hwnd() ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        default:
            break;  // VT_EMPTY: the host window's own value
    }
    return S_OK;
}

HRESULT PanelAutomation::get_HostRawElementProvider(IRawElementProviderSimple** result) {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    const auto hostProvider = AutomationCore::Get().hostProvider;
    // Without the panel or the library function the result stays null, and the call still
    // succeeds.
    if (panel_ == nullptr || hostProvider == nullptr) return S_OK;
    return hostProvider(panel_->Hwnd(), result);
}

HRESULT PanelAutomation::GetSelection(SAFEARRAY** result) {
    if (result == nullptr) return E_POINTER;
    if (panel_ == nullptr) return uia::kElementNotAvailable;
    *result = RangesOf(this, {{panel_->Anchor(), panel_->Caret()}});
    return S_OK;
}

HRESULT PanelAutomation::GetVisibleRanges(SAFEARRAY** result) {
    if (result == nullptr) return E_POINTER;
    if (panel_ == nullptr) return uia::kElementNotAvailable;
    *result = RangesOf(this, {{panel_->FirstVisiblePlace(), panel_->VisibleEndPlace()}});
    return S_OK;
}

HRESULT PanelAutomation::RangeFromChild(IRawElementProviderSimple*,
                                        uia::ITextRangeProvider** result) {
    if (result != nullptr) *result = nullptr;
    return E_INVALIDARG;  // the panel has no children
}

HRESULT PanelAutomation::RangeFromPoint(uia::UiaPoint point, uia::ITextRangeProvider** result) {
    if (result == nullptr) return E_POINTER;
    if (panel_ == nullptr) return uia::kElementNotAvailable;
    // The point comes in screen coordinates as doubles; the fraction is cut off before it is
    // converted to the panel's client area.
    POINT at{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
    ScreenToClient(panel_->Hwnd(), &at);
    const Place place = panel_->PlaceAt(at, false);
    *result = new PanelTextRange(this, place, place);
    return S_OK;
}

HRESULT PanelAutomation::get_DocumentRange(uia::ITextRangeProvider** result) {
    if (result == nullptr) return E_POINTER;
    // The ends are taken at the time of the call, so text that arrives later is not part of a
    // range already handed out.
    if (panel_ == nullptr) return uia::kElementNotAvailable;
    *result = new PanelTextRange(this, panel_->StartPlace(), panel_->EndPlace());
    return S_OK;
}

HRESULT PanelAutomation::get_SupportedTextSelection(uia::SupportedTextSelection* result) {
    if (result == nullptr) return E_POINTER;
    *result = uia::SupportedTextSelection_Single;
    return S_OK;
}

}  // namespace platform::win32
