// The look of the window that edits tweakables: registered with the registry at load so the
// window (not part of this module) and the tweakables file find them; nothing here reads them.
#include "ZRNTweakable.h"

namespace
{
// The string is the key an entry is found by, so renaming it cuts the entry off from values stored
// under the old name, while the variable's own name can change freely. The value after the key is
// the default and the last two numbers are the range, here 0.5 to 3 around 1.
TZRNTweakable<float> FontScale(TEXT("corvain__debug__tweakables__font_scale"), 1.f, true, 0.5f, 3.f);
TZRNTweakable<float> ButtonAreaWidth(TEXT("corvain__debug__tweakables__layout_button_area_width"), 132.f, true, 50.f, 250.f);
TZRNTweakable<float> InputFieldWidth(TEXT("corvain__debug__tweakables__layout_input_field_width"), 90.f, true, 25.f, 150.f);
TZRNTweakable<float> LabelMinWidth(TEXT("corvain__debug__tweakables__layout_label_min_width"), 250.f, true, 50.f, 500.f);
TZRNTweakable<float> LabelSpacing(TEXT("corvain__debug__tweakables__layout_label_spacing"), 8.f, true, 0.f, 50.f);
// The 0 to 1 has no effect when the console command sets this switch: it parses true or false and
// writes the result without clamping.
TZRNTweakable<bool> ShowIntFieldButtons(TEXT("corvain__debug__tweakables__layout_show_int_field_buttons"), false, true, 0.f, 1.f);
// The colours share one range, 0 to 1, and the channels of their defaults lie inside it. The
// console command refuses them, as it sets only switches and numbers.
TZRNTweakable<FLinearColor> NameChanged(TEXT("corvain__debug__tweakables__txt_name_changed"), FLinearColor(1.f, 0.4f, 0.4f, 1.f), true, 0.f, 1.f);
TZRNTweakable<FLinearColor> NameNormal(TEXT("corvain__debug__tweakables__txt_name_normal"), FLinearColor(1.f, 1.f, 1.f, 1.f), true, 0.f, 1.f);
TZRNTweakable<FLinearColor> NameSelected(TEXT("corvain__debug__tweakables__txt_name_selected"), FLinearColor(0.f, 1.f, 0.f, 1.f), true, 0.f, 1.f);
TZRNTweakable<FLinearColor> ValueOutOfRange(TEXT("corvain__debug__tweakables__txt_value_out_of_range"), FLinearColor(1.f, 0.3f, 0.3f, 1.f), true, 0.f, 1.f);
TZRNTweakable<FLinearColor> ValueSelected(TEXT("corvain__debug__tweakables__txt_value_selected"), FLinearColor(0.f, 1.f, 0.f, 1.f), true, 0.f, 1.f);
TZRNTweakable<FLinearColor> ValueSelectedBackground(TEXT("corvain__debug__tweakables__txt_value_selected_bg"), FLinearColor(0.f, 0.f, 0.1f, 1.f), true, 0.f, 1.f);
}
