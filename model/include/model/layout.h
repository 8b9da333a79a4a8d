#pragma once

// A window described as data: one row per control, in twips. Every front end
// draws these tables; none keeps a copy of them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::model {

// A stored colour: top bit set means a system colour by index in the lowest
// byte, otherwise a fixed 0x00BBGGRR value.
using colour = std::uint32_t;

inline constexpr colour no_colour = 0xFFFFFFFF;  // the platform's default
inline constexpr colour inactive_caption = 0x80000003;
inline constexpr colour window_text = 0x80000008;
inline constexpr colour active_border = 0x8000000A;
inline constexpr colour inactive_caption_text = 0x80000013;
inline constexpr colour three_d_light = 0x80000016;
inline constexpr colour red = 0x000000FF;

enum class font_kind { platform, badge };

// The badge's font: the platform's nearest match to this face and size.
inline constexpr const char* badge_face = "MS Sans Serif";
inline constexpr int badge_points = 18;

// The last column of a row: colours and font.
struct look {
    colour back = no_colour;
    colour text = no_colour;
    font_kind font = font_kind::platform;
};

inline constexpr look plain{};
constexpr look background(colour c) { return {c, no_colour, font_kind::platform}; }
constexpr look text(colour c) { return {no_colour, c, font_kind::platform}; }
constexpr look text_in_badge_font(colour c) { return {no_colour, c, font_kind::badge}; }

enum class control_kind {
    frame,           // a group box that holds other controls
    command_button,  // a push button
    input_field,     // a single-line edit
    caption_label,   // a label with a fixed caption
    result_label,    // a label whose caption a calculation sets
    badge,           // the red "FreeWare"
};

// The parent column: a frame's name, or this for the window itself.
inline constexpr const char* window = nullptr;

struct control {
    int tab;
    const char* name;
    control_kind kind;
    const char* parent;
    const char* caption;
    int left, top, width, height;  // twips, within the parent
    look colours_font = plain;
    const char* opens = nullptr;  // the window a start-window button opens, by its layout name
    bool selectable = false;      // a fixed caption the user can select and copy
};

// A prompt label and the field it names.
struct prompt {
    const char* label;
    const char* field;
};

// A result label and the caption label beside it that names it.
struct result {
    const char* label;
    const char* named_by;
};

struct window_layout {
    const char* name;
    const char* caption;
    int width, height;  // client area, twips
    std::span<const control> controls;
    std::span<const prompt> prompts = {};
    std::span<const result> results = {};  // in the order a calculation writes them
};

// Every window: no maximise box, a sizable border, placed by the system,
// shown modeless and with no owner.

inline constexpr int twips_per_inch = 1440;
inline constexpr int twips_per_pixel = 15;  // at 96 pixels per inch
constexpr int to_pixels(int twips) { return twips / twips_per_pixel; }
constexpr int to_pixels(int twips, int dpi) { return twips * dpi / twips_per_inch; }

struct box {
    int left, top, width, height;
    bool operator==(const box&) const = default;
};

// The three windows.
const window_layout& start_layout();         // Форма3
const window_layout& powers_layout();        // form1
const window_layout& progressions_layout();  // form2
std::span<const window_layout* const> layouts();

const window_layout* find_layout(std::string_view name);
const control* find_control(const window_layout& layout, std::string_view name);

// A control's box in twips within the window's client area, its frame's
// offset added.
box box_in_window(const window_layout& layout, const control& c);

// What is wrong with a table, one sentence each; empty when it is sound:
// names unique, every parent a frame of the window, every prompt a label
// naming a field, every result a result label named by a label, tab
// indices unique.
std::vector<std::string> layout_problems(const window_layout& layout);

// The order controls are made in: frames first, so that every other control
// finds its parent, each group by tab index.
std::vector<const control*> creation_order(const window_layout& layout);

// The controls that take the keyboard focus, in tab order: buttons and
// fields; frames and labels are passed over. The first one has the focus
// when the window opens.
std::vector<const control*> focus_chain(const window_layout& layout);

// Fixed captions whose boxes have one size and colour, such as a column of
// formula names, share one fitted font, so the column stays alike. Each
// group in creation order; buttons are fitted each on its own.
std::vector<std::vector<const control*>> caption_groups(const window_layout& layout);

// One row of a window laid out as a single column, where its boxes do not
// fit the screen: a caption beside the control it names (a prompt and its
// field, a result's caption and the result), or one control alone across
// the column (a button, a heading, the badge).
struct column_row {
    const control* frame;    // the frame it stands in; nullptr on the window
    const control* caption;  // nullptr in a row of one control
    const control* value;
};

// A window's rows in one column: its frames one under the other in tab
// order, then what stands on the window itself. In each: the prompts with
// their fields as the layout lists them, the buttons and other fields, the
// other captions, each by tab index, then the results beside their
// captions in the order a calculation writes them. Every control but the
// frames stands in one row.
std::vector<column_row> column_rows(const window_layout& layout);

// The caption a control shows, its leading and trailing blanks dropped:
// " x2" names its result "x2".
std::string trimmed(std::string_view caption);

}  // namespace kvamel::model
