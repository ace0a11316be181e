// UI Automation's Text pattern as uiautomationcore.h declares it (the cross toolchain's
// headers lack it): the text provider of a control and its text ranges, with the same
// interface identifiers and methods in the same order.
#pragma once

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>
// clang-format on

namespace platform::win32::uia {

// The values cross the COM boundary as plain integers and must not be renumbered. They grow with
// the size of the unit: a provider without one unit uses the next larger, so a request for
// TextUnit_Format (1) may be served as TextUnit_Word (2).
enum TextUnit {
    TextUnit_Character = 0,
    TextUnit_Format = 1,
    TextUnit_Word = 2,
    TextUnit_Line = 3,
    TextUnit_Paragraph = 4,
    TextUnit_Page = 5,
    TextUnit_Document = 6,
};

// The start is inside the range and the end just past it. Equal endpoints make an empty range,
// which is how a bare caret is expressed.
enum TextPatternRangeEndpoint {
    TextPatternRangeEndpoint_Start = 0,
    TextPatternRangeEndpoint_End = 1,
};

enum SupportedTextSelection {
    SupportedTextSelection_None = 0,
    SupportedTextSelection_Single = 1,
    SupportedTextSelection_Multiple = 2,
};

// Passed by value to RangeFromPoint, so the two doubles and their order are part of the binary
// interface. The point is in screen coordinates.
struct UiaPoint {
    double x;
    double y;
};

using TEXTATTRIBUTEID = int;

// uiautomationcore.dll's functions (looked up at run time) and answers.
using ReturnRawElementProviderFunction = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM,
                                                          IRawElementProviderSimple*);
using HostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using GetReservedNotSupportedValueFunction = HRESULT(WINAPI*)(IUnknown**);
using GetReservedMixedAttributeValueFunction = HRESULT(WINAPI*)(IUnknown**);
// The cast is needed because the constant does not fit a signed 32-bit value. Its top bit makes
// the result negative, which FAILED tests for.
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);
inline constexpr long kRootObjectId = -25;

// Clients ask for an interface by these bytes through QueryInterface; with one byte changed it
// would not be found.
inline constexpr IID kTextRangeProviderId = {
    0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};
inline constexpr IID kTextProviderId = {
    0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};

// Asked for through GetPatternProvider, whereas the property identifiers after it go to
// GetPropertyValue.
inline constexpr int kTextPatternId = 10014;
inline constexpr int kControlTypePropertyId = 30003;
inline constexpr int kNamePropertyId = 30005;
inline constexpr int kHasKeyboardFocusPropertyId = 30008;
inline constexpr int kIsKeyboardFocusablePropertyId = 30009;
inline constexpr int kAutomationIdPropertyId = 30011;
inline constexpr int kIsTextPatternAvailablePropertyId = 30040;
// A value that answers kControlTypePropertyId, not a property itself.
inline constexpr int kEditControlTypeId = 50004;
// Text attributes are asked of a range, through GetAttributeValue and FindAttribute, not of the
// element.
inline constexpr int kBackgroundColorAttributeId = 40001;
inline constexpr int kFontWeightAttributeId = 40007;
inline constexpr int kForegroundColorAttributeId = 40008;
inline constexpr int kIsReadOnlyAttributeId = 40015;
inline constexpr int kUnderlineStyleAttributeId = 40030;
// TextDecorationLineStyle and FontWeight values.
inline constexpr long kUnderlineNone = 0;
inline constexpr long kUnderlineSingle = 1;
inline constexpr long kUnderlineDot = 4;
inline constexpr long kWeightNormal = 400;
inline constexpr long kWeightBold = 700;

// Callers reach the methods by their position in the virtual table. IUnknown takes slots 0 to 2,
// so Clone is slot 3 and Compare slot 4. Adding, removing or reordering a method, or adding a
// virtual destructor, would send calls to the wrong one.
struct ITextRangeProvider : public IUnknown {
    // The copy carries a reference that the caller releases, as does each interface pointer handed
    // out through a result here.
    virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* result) = 0;
    // Only the sign of the result counts: negative if this endpoint comes first, zero if both are
    // at the same place.
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint,
                                                       ITextRangeProvider* targetRange,
                                                       TextPatternRangeEndpoint targetEndpoint,
                                                       int* result) = 0;
    // Changes this range in place, so a caller that needs the old one clones it first.
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value,
                                                    BOOL backward, ITextRangeProvider** result) = 0;
    // Finding nothing is not an error: the call succeeds with a null result.
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                               ITextRangeProvider** result) = 0;
    // An attribute that varies within the range is answered with the reserved mixed value, and one
    // that is not supported with the reserved not-supported value.
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute,
                                                        VARIANT* result) = 0;
    // An array of doubles, four for each rectangle: left, top, width and height. Text over two
    // lines thus gives eight.
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** result) = 0;
    // A maxLength of -1 means no limit.
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* result) = 0;
    // The result is the number of units really moved, with its sign. Asked for -5 with only 3
    // units before the range, it is -3.
    virtual HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* result) = 0;
    // An endpoint that passes the other one takes it along, so the start never lies after the end.
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint,
                                                         TextUnit unit, int count, int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(TextPatternRangeEndpoint endpoint, ITextRangeProvider* targetRange,
                        TextPatternRangeEndpoint targetEndpoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** result) = 0;
};

// The way from a control to its ranges. The order of the methods is fixed here too, with
// GetSelection in slot 3.
struct ITextProvider : public IUnknown {
    // The array holds range providers; with a caret and no selected text, that is one empty range
    // at the caret.
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                                     ITextRangeProvider** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint point,
                                                     ITextRangeProvider** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(SupportedTextSelection* result) = 0;
};

}  // namespace platform::win32::uia
