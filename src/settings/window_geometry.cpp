#include "settings/window_geometry.h"

#include <charconv>
#include <exception>
#include <memory>

#include "platform/platform.h"
#include "settings/xml_tree.h"

namespace settings {
namespace {

constexpr std::string_view kRoot = "CONFIG";
constexpr std::string_view kWindow = "frmMain";

std::optional<int> WholeNumber(const XmlNode& element, std::string_view name) {
    const XmlAttribute* attribute = FirstAttribute(element, name);
    if (!attribute) return std::nullopt;
    std::string_view text = ValueOf(*attribute);
    int value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string WindowGeometryPath(const std::string& executablePath) {
    std::size_t folderEnd = executablePath.find_last_of("\\/");
    std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
    std::size_t dot = executablePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return executablePath + ".xml";
    return executablePath.substr(0, dot) + ".xml";
}

std::optional<WindowGeometry> LoadWindowGeometry(const std::string& path) {
    try {
        platform::FileSystem& files = platform::Files();
        if (!files.FileExists(path)) return std::nullopt;
        std::string error;
        std::optional<std::string> bytes = files.ReadFile(path, error);
        if (!bytes) return std::nullopt;
        std::unique_ptr<XmlTree> tree = XmlTree::Parse(std::move(*bytes), kRoot);
        const XmlNode* window = FirstChildElement(tree->Root(), kWindow);
        if (!window) return std::nullopt;
        std::optional<int> left = WholeNumber(*window, "Left");
        std::optional<int> top = WholeNumber(*window, "Top");
        std::optional<int> height = WholeNumber(*window, "Height");
        std::optional<int> width = WholeNumber(*window, "Width");
        if (!left || !top || !height || !width) return std::nullopt;
        return WindowGeometry{*left, *top, *height, *width};
    } catch (const std::exception&) {
        // Not our document, or too big to hold: the design position stays.
        return std::nullopt;
    }
}

bool SaveWindowGeometry(const std::string& path, const WindowGeometry& geometry,
                        std::string& error) {
    XmlTree tree(kRoot);
    XmlNode& window = tree.AppendElement(tree.Root(), kWindow);
    tree.SetAttribute(window, "Left", std::to_string(geometry.Left));
    tree.SetAttribute(window, "Top", std::to_string(geometry.Top));
    tree.SetAttribute(window, "Height", std::to_string(geometry.Height));
    tree.SetAttribute(window, "Width", std::to_string(geometry.Width));
    std::string reason;
    if (platform::Files().WriteFileAtomic(path, tree.Serialize(), reason)) return true;
    error = "Unable to write " + path + ": " + reason;
    return false;
}

}  // namespace settings
