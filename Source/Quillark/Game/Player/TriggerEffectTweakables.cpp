// The adaptive triggers' debug values: they live in the tweakables file and the debug menu for
// whoever tunes the pad's effects by hand; the game itself reads none of them.
#include "ZRNTweakable.h"

namespace TriggerEffectTweakables
{
	namespace
	{
		// The registry's range of a switch.
		constexpr float BoolMin = -1000.f;
		// Switches take this wide range, while the numeric values below have ranges of their own.
		constexpr float BoolMax = 1000.f;

		// Each entry gives its key, its default and, last, its lower and upper bound. The key is a
		// separate string from the variable's name, so renaming the variable leaves the key as it
		// is, while changing the string makes it a different entry.
		TZRNTweakable<bool> DebugActive(TEXT("corvain__bond__debug__debug_active"), true, true, BoolMin, BoolMax);
		TZRNTweakable<bool> DebugUpdateEveryTick(TEXT("corvain__bond__debug__debug_update_every_tick"), false, true, BoolMin, BoolMax);
		TZRNTweakable<bool> DebugUpdateNow(TEXT("corvain__bond__debug__debug_update_now"), false, true, BoolMin, BoolMax);
		TZRNTweakable<float> TriggerValueDeadzone(TEXT("corvain__bond__debug__trigger_value_deadzone"), 0.1f, true, 0.f, 1.f);

		// The keys below number their groups 1, 2 and 3, all within this range; the default 0 has
		// no group of its own.
		TZRNTweakable<int32> LeftMode(TEXT("corvain__bond__debug__left__mode"), 0, true, 0.f, 3.f);
		// By default the enter threshold lies 0.1 above the exit threshold. Both have the range 0
		// to 1, so the ranges alone do not keep that order when one is tuned.
		TZRNTweakable<float> LeftEnterThreshold(TEXT("corvain__bond__debug__left__enter_threshold"), 0.8f, true, 0.f, 1.f);
		TZRNTweakable<float> LeftExitThreshold(TEXT("corvain__bond__debug__left__exit_threshold"), 0.7f, true, 0.f, 1.f);
		// The ranges of begin and end are shifted by one, so even the highest begin, 7, leaves
		// room for an end of 8. They do not tie the two together: begin 7 with end 3 is within
		// both.
		TZRNTweakable<int32> LeftWeaponBegin(TEXT("corvain__bond__debug__left__1_weapon_begin"), 2, true, 2.f, 7.f);
		TZRNTweakable<int32> LeftWeaponEnd(TEXT("corvain__bond__debug__left__1_weapon_end"), 3, true, 3.f, 8.f);
		TZRNTweakable<int32> LeftWeaponStrength(TEXT("corvain__bond__debug__left__1_weapon_strength"), 4, true, 0.f, 8.f);
		// Vibration and feedback begin anywhere from 0 to 9, unlike the weapon group, whose begin
		// starts at 2 and stops at 7.
		TZRNTweakable<int32> LeftVibrationBegin(TEXT("corvain__bond__debug__left__2_vibration_begin"), 0, true, 0.f, 9.f);
		TZRNTweakable<int32> LeftVibrationStrength(TEXT("corvain__bond__debug__left__2_vibration_strength"), 4, true, 0.f, 8.f);
		TZRNTweakable<int32> LeftVibrationFrequency(TEXT("corvain__bond__debug__left__2_vibration_frequency"), 16, true, 0.f, 255.f);
		TZRNTweakable<int32> LeftFeedbackBegin(TEXT("corvain__bond__debug__left__3_feedback_begin"), 0, true, 0.f, 9.f);
		TZRNTweakable<int32> LeftFeedbackStrength(TEXT("corvain__bond__debug__left__3_feedback_strength"), 4, true, 0.f, 8.f);
		TZRNTweakable<bool> LeftFeedbackUseTriggerValueActive(TEXT("corvain__bond__debug__left__3_feedback_use_trigger_value_active"), true, true, BoolMin, BoolMax);
		// A single pair of bounds is given for a value of two components; the default, 0 to 1,
		// spans it fully.
		TZRNTweakable<FVector2D> LeftFeedbackUseTriggerValueRange(TEXT("corvain__bond__debug__left__3_feedback_use_trigger_value_range"), FVector2D(0.f, 1.f), true, 0.f, 1.f);

		// The right trigger repeats the left one's defaults and ranges under its own keys, so a
		// change meant for both has to be made twice. The two use_trigger_value entries exist for
		// the left side only.
		TZRNTweakable<int32> RightMode(TEXT("corvain__bond__debug__right__mode"), 0, true, 0.f, 3.f);
		TZRNTweakable<float> RightEnterThreshold(TEXT("corvain__bond__debug__right__enter_threshold"), 0.8f, true, 0.f, 1.f);
		TZRNTweakable<float> RightExitThreshold(TEXT("corvain__bond__debug__right__exit_threshold"), 0.7f, true, 0.f, 1.f);
		TZRNTweakable<int32> RightWeaponBegin(TEXT("corvain__bond__debug__right__1_weapon_begin"), 2, true, 2.f, 7.f);
		TZRNTweakable<int32> RightWeaponEnd(TEXT("corvain__bond__debug__right__1_weapon_end"), 3, true, 3.f, 8.f);
		TZRNTweakable<int32> RightWeaponStrength(TEXT("corvain__bond__debug__right__1_weapon_strength"), 4, true, 0.f, 8.f);
		TZRNTweakable<int32> RightVibrationBegin(TEXT("corvain__bond__debug__right__2_vibration_begin"), 0, true, 0.f, 9.f);
		TZRNTweakable<int32> RightVibrationStrength(TEXT("corvain__bond__debug__right__2_vibration_strength"), 4, true, 0.f, 8.f);
		TZRNTweakable<int32> RightVibrationFrequency(TEXT("corvain__bond__debug__right__2_vibration_frequency"), 16, true, 0.f, 255.f);
		TZRNTweakable<int32> RightFeedbackBegin(TEXT("corvain__bond__debug__right__3_feedback_begin"), 0, true, 0.f, 9.f);
		TZRNTweakable<int32> RightFeedbackStrength(TEXT("corvain__bond__debug__right__3_feedback_strength"), 4, true, 0.f, 8.f);
	}
}
